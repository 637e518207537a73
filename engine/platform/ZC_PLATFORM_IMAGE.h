#pragma once
#include <cstddef>
#include <cstdint>

namespace ZOR
{
// How the bytes of a decoded picture are laid out, top row first.
enum ZE_IMAGE_LAYOUT
{
    IMAGE_RGBA,       // R, G, B, A
    IMAGE_GREY,       // one grey byte, opaque
    IMAGE_GREY_ALPHA, // grey, alpha
    IMAGE_ALPHA       // one alpha byte over white
};

// The most pixels a picture may have. The game's screens are 1024 x 768 and so are its largest
// pictures; 2048 x 2048 leaves five times that. Decoding holds several times the picture's
// area, so a header that claims more is refused before any pixel memory is taken.
const uint64_t IMAGE_MAX_PIXELS = 2048ull * 2048ull;
// The most bytes a picture file read by its path may hold: a picture at the pixel limit with
// its pixels stored uncompressed, and a megabyte of chunks besides.
const uint64_t IMAGE_MAX_FILE_BYTES = IMAGE_MAX_PIXELS * 4 + (1u << 20);

// Pictures are PNG: the one format the data set uses and the one whose work is bounded here.
// Bytes of any other format (JPEG, BMP, TGA, GIF, PSD, HDR, PIC, PNM) are no picture, whatever
// the file is called, and never reach the decoder.

// A picture's width and height from its header alone; false when the bytes are no picture.
bool fReadImageSize(const void* bytes, size_t count, int* width, int* height);
// The same from a file's first bytes. Only a regular file is read, opened so that a pipe or a
// device in its place cannot hold the caller: anything else is no picture.
bool fReadImageFileSize(const char* path, int* width, int* height);
// True when a picture of that size may be decoded: both sides positive and at most maxSide,
// and no more than IMAGE_MAX_PIXELS.
bool fIsImageSizeAllowed(int width, int height, int maxSide);

// Decoding a PNG into 32-bit R, G, B, A bytes, top row first.
// Null when the bytes are no image that can be read, when its size is not allowed
// (fIsImageSizeAllowed, checked from the header, before any pixel memory is taken), or when a
// PNG chunk states more bytes than the picture holds or its pixel data inflates far past its size.
// With a layout to fill, a picture stored grey keeps its fewer bytes: grey stays one byte a
// pixel, grey with alpha two, and grey with alpha that is white all over one byte of alpha;
// every other picture comes as R, G, B, A.
unsigned char* fDecodeImageMemory(const void* bytes, size_t count, int maxSide, int* width, int* height,
                                  ZE_IMAGE_LAYOUT* layout = nullptr);
// The same from a regular file of at most IMAGE_MAX_FILE_BYTES, read as fReadImageFileSize reads.
unsigned char* fDecodeImageFile(const char* path, int maxSide, int* width, int* height, ZE_IMAGE_LAYOUT* layout = nullptr);
void fFreeImage(unsigned char* pixels);
// Bytes per pixel of a layout.
int fImageLayoutBytes(ZE_IMAGE_LAYOUT layout);
}

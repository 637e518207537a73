#include "engine/platform/ZC_PLATFORM_IMAGE.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <string>

#include <zlib.h>

#include <stb_image.h>

#include "engine/platform/ZC_PLATFORM_FILES.h"

namespace ZOR
{
namespace
{
// Deflate expands at most about 1032 times; below this many compressed bytes a picture's data
// cannot grow past what a picture at the pixel limit holds anyway, and is not inflated twice.
const uint64_t INFLATE_CHECK_BYTES = IMAGE_MAX_PIXELS * 4 / 1032;

// The data set ships PNG only, and PNG alone has its bounds on work checked here: stb_image never
// sees any other format (a progressive JPEG of a few hundred kilobytes can repeat its scans
// for seconds of decoding; BMP, TGA, GIF, PSD, HDR, PIC and PNM are no picture of the game).
const stbi_uc PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool fIsPng(const void* bytes, size_t count)
{
    return bytes && count >= sizeof PNG_SIGNATURE && std::memcmp(bytes, PNG_SIGNATURE, sizeof PNG_SIGNATURE) == 0;
}

uint32_t fReadBig32(const stbi_uc* at)
{
    return uint32_t(at[0]) << 24 | uint32_t(at[1]) << 16 | uint32_t(at[2]) << 8 | uint32_t(at[3]);
}

// A chunk's type, at the four bytes after its length.
bool fChunkIs(const stbi_uc* chunk, const char* type)
{
    return std::memcmp(chunk + 4, type, 4) == 0;
}

// The bytes a PNG's pixel data inflates to, from its header: a filter byte a row, and for an
// interlaced picture the seven passes' rows as well (twice the plain size bounds both).
uint64_t fPngRawBytes(const stbi_uc* header)
{
    const uint64_t width = fReadBig32(header);
    const uint64_t height = fReadBig32(header + 4);
    const uint64_t depth = header[8];
    static const int channelsOf[7] = {1, 0, 3, 1, 2, 0, 4};
    const uint64_t channels = header[9] < 7 && channelsOf[header[9]] ? uint64_t(channelsOf[header[9]]) : 4;
    const uint64_t row = 1 + (width * channels * std::min<uint64_t>(depth, 16) + 7) / 8;
    return 2 * height * row + 1024;
}

// stb_image grows its buffer for as long as the pixel data inflates: a small file whose data
// inflates far past its picture's size (a "zlib bomb") would take gigabytes. The data is inflated
// once into a small buffer and counted first; stb_image decides on anything else (a broken stream).
template <typename WALK>
bool fPngDataFits(const WALK& walk, bool rawDeflate, uint64_t limit)
{
    z_stream stream{};
    if (inflateInit2(&stream, rawDeflate ? -15 : 15) != Z_OK)
        return true;
    unsigned char scratch[32768];
    uint64_t produced = 0;
    bool ended = false;
    walk([&](const stbi_uc* chunk, uint32_t length) {
        if (ended || produced > limit || !fChunkIs(chunk, "IDAT") || length == 0)
            return;
        stream.next_in = const_cast<stbi_uc*>(chunk + 8);
        stream.avail_in = uInt(length);
        // Until this chunk is used up and nothing more is waiting to come out.
        do
        {
            stream.next_out = scratch;
            stream.avail_out = sizeof scratch;
            const int status = inflate(&stream, Z_NO_FLUSH);
            produced += sizeof scratch - stream.avail_out;
            if (status != Z_OK)
            {
                // The stream's end, a chunk used up (Z_BUF_ERROR) or a broken stream.
                ended = status != Z_BUF_ERROR;
                break;
            }
        } while ((stream.avail_in > 0 || stream.avail_out == 0) && produced <= limit);
    });
    inflateEnd(&stream);
    return produced <= limit;
}

// stb_image takes memory for a PNG chunk as its length states before it reads the chunk (up to
// 1 GiB each): a chunk that claims more bytes than the picture holds is damage, refused here,
// as is pixel data that inflates far past what the picture's size needs. The walk holds
// nothing per chunk, so a flood of tiny chunks costs only the time to step over them.
bool fPngChunksFit(const stbi_uc* data, size_t count)
{
    const stbi_uc* header = nullptr;
    bool rawDeflate = false;
    uint64_t compressed = 0;
    // Every chunk whose header is whole must fit; the few bytes of a header cut short make no
    // chunk that stb_image knows, and it fails on them without taking memory.
    const auto walk = [&](const std::function<void(const stbi_uc*, uint32_t)>& visit) {
        for (uint64_t at = sizeof PNG_SIGNATURE; count - at >= 8;)
        {
            const uint64_t length = fReadBig32(data + at);
            if (length > count - at - 8)
                return false;
            if (fChunkIs(data + at, "IEND"))
                break;
            visit(data + at, uint32_t(length));
            at += 8 + length + 4;
            if (at > count)
                break;
        }
        return true;
    };
    const bool whole = walk([&](const stbi_uc* chunk, uint32_t length) {
        if (fChunkIs(chunk, "IHDR") && length >= 13)
            header = chunk + 8;
        else if (fChunkIs(chunk, "CgBI"))
            rawDeflate = true;
        else if (fChunkIs(chunk, "IDAT"))
            compressed += length;
    });
    if (!whole)
        return false;
    if (!header || compressed <= INFLATE_CHECK_BYTES)
        return true;
    return fPngDataFits(walk, rawDeflate, fPngRawBytes(header));
}

// The channels to decode into: the picture's own for grey ones when the caller takes them.
int fWantedChannels(int stored, const ZE_IMAGE_LAYOUT* layout)
{
    return layout && (stored == 1 || stored == 2) ? stored : 4;
}

// Grey with alpha whose grey is white everywhere (a glyph sheet) keeps only its alpha, in place:
// white is what the texture answers for the colour then. Every texel counts, the clear ones too,
// since filtering blends their colour into the edges.
ZE_IMAGE_LAYOUT fCompact(unsigned char* pixels, int channels, int width, int height)
{
    if (channels == 1)
        return IMAGE_GREY;
    if (channels != 2)
        return IMAGE_RGBA;
    const size_t count = size_t(width) * size_t(height);
    for (size_t i = 0; i < count; ++i)
        if (pixels[2 * i] != 255)
            return IMAGE_GREY_ALPHA;
    for (size_t i = 0; i < count; ++i)
        pixels[i] = pixels[2 * i + 1];
    return IMAGE_ALPHA;
}

unsigned char* fFinish(unsigned char* pixels, int w, int h, int channels, int* width, int* height, ZE_IMAGE_LAYOUT* layout)
{
    if (!pixels)
        return nullptr;
    *width = w;
    *height = h;
    if (layout)
        *layout = fCompact(pixels, channels, w, h);
    return pixels;
}
}

bool fReadImageSize(const void* bytes, size_t count, int* width, int* height)
{
    int channels = 0;
    return fIsPng(bytes, count) && count <= size_t(INT_MAX) && width && height &&
           stbi_info_from_memory(static_cast<const stbi_uc*>(bytes), int(count), width, height, &channels);
}

bool fReadImageFileSize(const char* path, int* width, int* height)
{
    // The signature and the header chunk: all a PNG's size needs.
    std::string head;
    return path && width && height && fPlatformReadFileHead(path, head, 64) &&
           fReadImageSize(head.data(), head.size(), width, height);
}

bool fIsImageSizeAllowed(int width, int height, int maxSide)
{
    return width > 0 && height > 0 && width <= maxSide && height <= maxSide &&
           uint64_t(width) * uint64_t(height) <= IMAGE_MAX_PIXELS;
}

unsigned char* fDecodeImageMemory(const void* bytes, size_t count, int maxSide, int* width, int* height, ZE_IMAGE_LAYOUT* layout)
{
    if (!fIsPng(bytes, count) || count > size_t(INT_MAX) || !width || !height)
        return nullptr;
    const stbi_uc* data = static_cast<const stbi_uc*>(bytes);
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, int(count), &w, &h, &channels) || !fIsImageSizeAllowed(w, h, maxSide) ||
        !fPngChunksFit(data, count))
        return nullptr;
    const int wanted = fWantedChannels(channels, layout);
    return fFinish(stbi_load_from_memory(data, int(count), &w, &h, &channels, wanted), w, h, wanted, width, height, layout);
}

unsigned char* fDecodeImageFile(const char* path, int maxSide, int* width, int* height, ZE_IMAGE_LAYOUT* layout)
{
    if (!path || !width || !height)
        return nullptr;
    int w = 0, h = 0;
    if (!fReadImageFileSize(path, &w, &h) || !fIsImageSizeAllowed(w, h, maxSide))
        return nullptr;
    // Read whole, so that what the picture's chunks state is checked against its real bytes;
    // read as every data file is, never so that a pipe could hold the open.
    std::string bytes;
    if (!fPlatformReadFile(path, bytes, IMAGE_MAX_FILE_BYTES, nullptr, true))
        return nullptr;
    return fDecodeImageMemory(bytes.data(), bytes.size(), maxSide, width, height, layout);
}

void fFreeImage(unsigned char* pixels)
{
    stbi_image_free(pixels);
}

int fImageLayoutBytes(ZE_IMAGE_LAYOUT layout)
{
    switch (layout)
    {
    case IMAGE_GREY:
    case IMAGE_ALPHA: return 1;
    case IMAGE_GREY_ALPHA: return 2;
    default: return 4;
    }
}
}

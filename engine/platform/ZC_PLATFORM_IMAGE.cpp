#include "engine/platform/ZC_PLATFORM_IMAGE.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>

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

uint32_t fReadBig32(const stbi_uc* at)
{
    return uint32_t(at[0]) << 24 | uint32_t(at[1]) << 16 | uint32_t(at[2]) << 8 | uint32_t(at[3]);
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
bool fPngDataFits(const stbi_uc* data, const std::vector<std::pair<size_t, size_t>>& chunks, bool rawDeflate,
                  uint64_t limit)
{
    z_stream stream{};
    if (inflateInit2(&stream, rawDeflate ? -15 : 15) != Z_OK)
        return true;
    unsigned char scratch[32768];
    uint64_t produced = 0;
    bool ended = false;
    for (size_t i = 0; i < chunks.size() && !ended && produced <= limit; ++i)
    {
        stream.next_in = const_cast<stbi_uc*>(data + chunks[i].first);
        stream.avail_in = uInt(chunks[i].second);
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
    }
    inflateEnd(&stream);
    return produced <= limit;
}

// stb_image takes memory for a PNG chunk as its length states before it reads the chunk (up to
// 1 GiB each): a chunk that claims more bytes than the picture holds is damage, refused here,
// as is pixel data that inflates far past what the picture's size needs.
bool fPngChunksFit(const stbi_uc* data, size_t count)
{
    static const stbi_uc signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (count < sizeof signature || std::memcmp(data, signature, sizeof signature) != 0)
        return true;
    const stbi_uc* header = nullptr;
    bool rawDeflate = false;
    uint64_t compressed = 0;
    std::vector<std::pair<size_t, size_t>> pixelData;
    // Every chunk whose header is whole must fit; the few bytes of a header cut short make no
    // chunk that stb_image knows, and it fails on them without taking memory.
    for (uint64_t at = sizeof signature; count - at >= 8;)
    {
        const uint64_t length = fReadBig32(data + at);
        if (length > count - at - 8)
            return false;
        const stbi_uc* type = data + at + 4;
        if (std::memcmp(type, "IEND", 4) == 0)
            break;
        if (std::memcmp(type, "IHDR", 4) == 0 && length >= 13)
            header = data + at + 8;
        else if (std::memcmp(type, "CgBI", 4) == 0)
            rawDeflate = true;
        else if (std::memcmp(type, "IDAT", 4) == 0 && length > 0)
        {
            pixelData.emplace_back(size_t(at + 8), size_t(length));
            compressed += length;
        }
        at += 8 + length + 4;
        if (at > count)
            break;
    }
    if (!header || compressed <= INFLATE_CHECK_BYTES)
        return true;
    return fPngDataFits(data, pixelData, rawDeflate, fPngRawBytes(header));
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
    return bytes && count > 0 && count <= size_t(INT_MAX) && width && height &&
           stbi_info_from_memory(static_cast<const stbi_uc*>(bytes), int(count), width, height, &channels);
}

bool fReadImageFileSize(const char* path, int* width, int* height)
{
    int channels = 0;
    return path && width && height && stbi_info(path, width, height, &channels);
}

bool fIsImageSizeAllowed(int width, int height, int maxSide)
{
    return width > 0 && height > 0 && width <= maxSide && height <= maxSide &&
           uint64_t(width) * uint64_t(height) <= IMAGE_MAX_PIXELS;
}

unsigned char* fDecodeImageMemory(const void* bytes, size_t count, int maxSide, int* width, int* height, ZE_IMAGE_LAYOUT* layout)
{
    if (!bytes || count == 0 || count > size_t(INT_MAX) || !width || !height)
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
    int w = 0, h = 0, channels = 0;
    if (!stbi_info(path, &w, &h, &channels) || !fIsImageSizeAllowed(w, h, maxSide))
        return nullptr;
    // Read whole, so that what the picture's chunks state is checked against its real bytes.
    uint64_t length = 0;
    if (!fPlatformGetFileSize(path, length) || length == 0 || length > uint64_t(INT_MAX))
        return nullptr;
    std::unique_ptr<stbi_uc[]> bytes(new (std::nothrow) stbi_uc[size_t(length)]);
    FILE* file = bytes ? std::fopen(path, "rb") : nullptr;
    if (!file)
        return nullptr;
    const size_t got = std::fread(bytes.get(), 1, size_t(length), file);
    std::fclose(file);
    return got == length ? fDecodeImageMemory(bytes.get(), got, maxSide, width, height, layout) : nullptr;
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

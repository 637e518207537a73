// Pictures are decoded only when their header states an area the game can use: the header is
// read alone first, and a picture beyond IMAGE_MAX_PIXELS is refused before its pixels are.
#include <gtest/gtest.h>

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/platform/ZC_PLATFORM_IMAGE.h"
#include "files/ZT_FILE_FIXTURES.h"
#include "support/ZT_PIPE.h"

using namespace ZOR;
using namespace ZT_TEST;

namespace
{
// Far above any device's side, so that the area alone decides.
const int kAnySide = 1 << 24;

// A GIF of one white pixel.
const unsigned char kGif[] = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0, ',', 0, 0,
                              0, 0, 1, 0, 1, 0, 0, 2, 2, 'D', 1, 0, ';'};

// A 16 x 16 picture as stb_image_write writes it in one of its formats.
std::string fWritten(int (*write)(stbi_write_func*, void*, int, int, int, const void*))
{
    std::string bytes;
    const std::string pixels(16 * 16 * 3, char(0x80));
    write([](void* into, void* data, int size) { static_cast<std::string*>(into)->append(static_cast<char*>(data), size); },
          &bytes, 16, 16, 3, pixels.data());
    return bytes;
}
}

// The data set ships PNG only, and PNG alone has its work bounded: bytes of any other format are
// no picture, whatever the file is called, and never reach the decoder (a progressive JPEG of a
// few hundred kilobytes repeating its scans took seconds each time).
TEST(PictureFormat, OnlyAPngIsDecodedWhateverTheFileIsCalled)
{
    const struct
    {
        const char* format;
        std::string bytes;
    } cases[] = {
        {"JPEG", fWritten([](stbi_write_func* f, void* c, int w, int h, int n, const void* d) {
             return stbi_write_jpg_to_func(f, c, w, h, n, d, 90);
         })},
        {"BMP", fWritten(stbi_write_bmp_to_func)},
        {"TGA", fWritten(stbi_write_tga_to_func)},
        {"GIF", fBytes(kGif, sizeof kGif)},
        {"PNM", "P5\n2 2\n255\n\x80\x80\x80\x80"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.format);
        int w = 0, h = 0, n = 0;
        ASSERT_EQ(1, stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(c.bytes.data()), int(c.bytes.size()), &w, &h, &n))
            << "a picture the decoder itself would read";
        EXPECT_FALSE(fReadImageSize(c.bytes.data(), c.bytes.size(), &w, &h));
        unsigned char* pixels = fDecodeImageMemory(c.bytes.data(), c.bytes.size(), kAnySide, &w, &h);
        EXPECT_EQ(nullptr, pixels);
        fFreeImage(pixels);
        fPutFile("named.png", c.bytes);
        EXPECT_FALSE(fReadImageFileSize("named.png", &w, &h));
        pixels = fDecodeImageFile("named.png", kAnySide, &w, &h);
        EXPECT_EQ(nullptr, pixels);
        fFreeImage(pixels);
    }
    const std::string png = fGreyPng(16, 16);
    int w = 0, h = 0;
    fPutFile("named.png", png);
    unsigned char* pixels = fDecodeImageFile("named.png", kAnySide, &w, &h);
    EXPECT_NE(nullptr, pixels);
    fFreeImage(pixels);
}

// A picture read by its path is read only when it is a regular file: a pipe in its place is
// no picture, answered at once rather than waited on for a writer that never comes.
TEST(PictureFormat, APipeInAPicturesPlaceIsNoPictureAndIsNotWaitedOn)
{
    ZT_PIPE pipe("pipe.png");
    ASSERT_TRUE(pipe.made);
    bool sized = true;
    unsigned char* pixels = nullptr;
    EXPECT_TRUE(pipe.fEndsWithin(
        [&] {
            int w = 0, h = 0;
            sized = fReadImageFileSize(pipe.path.c_str(), &w, &h);
            pixels = fDecodeImageFile(pipe.path.c_str(), kAnySide, &w, &h);
        },
        5.0));
    EXPECT_FALSE(sized);
    EXPECT_EQ(nullptr, pixels);
    fFreeImage(pixels);
    int w = 0, h = 0;
    EXPECT_FALSE(fReadImageFileSize(".", &w, &h)) << "a folder";
}

TEST(PictureArea, APictureBeyondThePixelLimitIsRefusedFromItsHeader)
{
    ASSERT_EQ(2048ull * 2048ull, IMAGE_MAX_PIXELS);
    struct Case
    {
        uint32_t width, height;
        uint32_t rows; // pixel rows the file holds
        bool decodes;
        const char* why;
    };
    const Case cases[] = {
        {2048, 2048, UINT32_MAX, true, "square, at the limit"},
        {4096, 1024, UINT32_MAX, true, "wide, at the limit"},
        {2049, 2048, UINT32_MAX, false, "one column over"},
        {4194305, 1, UINT32_MAX, false, "one row one pixel over"},
        {16384, 16384, 4, false, "the header of 16384 x 16384 over a few rows"},
    };
    for (const Case& c : cases)
    {
        const std::string png = fGreyPng(c.width, c.height, 0x80, c.rows);
        int w = -1, h = -1;
        ASSERT_TRUE(fReadImageSize(png.data(), png.size(), &w, &h)) << c.why;
        EXPECT_EQ(int(c.width), w) << c.why;
        EXPECT_EQ(int(c.height), h) << c.why;
        EXPECT_EQ(c.decodes, fIsImageSizeAllowed(w, h, kAnySide)) << c.why;

        fPutFile("picture.png", png);
        for (bool fromFile : {false, true})
        {
            w = h = -1;
            ZE_IMAGE_LAYOUT layout = IMAGE_RGBA;
            unsigned char* pixels = fromFile ? fDecodeImageFile("picture.png", kAnySide, &w, &h, &layout)
                                             : fDecodeImageMemory(png.data(), png.size(), kAnySide, &w, &h, &layout);
            EXPECT_EQ(c.decodes, pixels != nullptr) << c.why << (fromFile ? " (file)" : "");
            if (pixels)
            {
                EXPECT_EQ(int(c.width), w);
                EXPECT_EQ(int(c.height), h);
                EXPECT_EQ(IMAGE_GREY, layout);
                EXPECT_EQ(0x80, pixels[size_t(w) * size_t(h) - 1]);
            }
            else
                EXPECT_EQ(-1, w) << "a refused picture reports no size";
            fFreeImage(pixels);
        }
    }
    // The device's side still counts as well.
    const std::string png = fGreyPng(300, 20);
    int w = 0, h = 0;
    EXPECT_EQ(nullptr, fDecodeImageMemory(png.data(), png.size(), 256, &w, &h));
    EXPECT_FALSE(fIsImageSizeAllowed(0, 10, kAnySide));
    EXPECT_FALSE(fReadImageSize("no picture", 10, &w, &h));
    EXPECT_FALSE(fReadImageFileSize("no such file.png", &w, &h));
}

// stb_image takes memory for a PNG chunk as its length states, before it reads the chunk: a
// chunk that claims more bytes than the picture holds is refused before the decoder runs.
TEST(PictureArea, APngChunkClaimingMoreThanThePictureHoldsIsRefusedBeforeDecoding)
{
    const std::string png = fGreyPng(16, 16);
    const size_t idat = png.find("IDAT") - 4;
    const auto claiming = [&](uint32_t length, size_t keep) {
        std::string bytes = png.substr(0, keep);
        for (int i = 0; i < 4; ++i)
            bytes[idat + i] = char(length >> (24 - 8 * i));
        return bytes;
    };
    struct Case
    {
        std::string bytes;
        bool decodes;
        const char* why;
    };
    const Case cases[] = {
        {png, true, "as written"},
        {claiming(1u << 30, png.size()), false, "IDAT claims 1 GiB"},
        {claiming(1u << 30, idat + 8), false, "IDAT claims 1 GiB and the file ends after its type"},
        {claiming(uint32_t(png.size()), png.size()), false, "IDAT runs one chunk past the end"},
    };
    for (const Case& c : cases)
    {
        // The decoder keeps its last failure until it fails again. Reading the header alone leaves
        // one; when decoding leaves the same, the decoder never ran.
        int w = 0, h = 0, n = 0;
        ASSERT_EQ(1, stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(c.bytes.data()), int(c.bytes.size()), &w, &h, &n));
        const std::string header = stbi_failure_reason() ? stbi_failure_reason() : "";
        unsigned char* pixels = fDecodeImageMemory(c.bytes.data(), c.bytes.size(), kAnySide, &w, &h);
        const std::string afterMemory = stbi_failure_reason() ? stbi_failure_reason() : "";
        fPutFile("chunks.png", c.bytes);
        unsigned char* fromFile = fDecodeImageFile("chunks.png", kAnySide, &w, &h);
        const std::string afterFile = stbi_failure_reason() ? stbi_failure_reason() : "";
        EXPECT_EQ(c.decodes, pixels != nullptr) << c.why;
        EXPECT_EQ(c.decodes, fromFile != nullptr) << c.why << " (file)";
        if (!c.decodes)
        {
            EXPECT_EQ(header, afterMemory) << c.why << ": the decoder ran";
            EXPECT_EQ(header, afterFile) << c.why << ": the decoder ran (file)";
        }
        fFreeImage(pixels);
        fFreeImage(fromFile);
    }
}

// stb_image grows its buffer for as long as a PNG's pixel data inflates: data that inflates far
// past the size its header states (a zlib bomb) is refused before the decoder runs; data that
// fits, large or small, decodes.
TEST(PictureArea, PixelDataInflatingPastItsPictureIsRefusedBeforeDecoding)
{
    // A header's height, written over the one a picture was made with.
    const auto withHeight = [](std::string png, uint32_t height) {
        for (int i = 0; i < 4; ++i)
            png[20 + i] = char(height >> (24 - 8 * i));
        return png;
    };
    struct Case
    {
        std::string bytes;
        bool decodes;
        const char* why;
    };
    const Case cases[] = {
        {fGreyPng(2048, 2048), true, "at the pixel limit: inflated once to count, then decoded"},
        {withHeight(fGreyPng(2048, 2048 * 16), 2048), false, "64 MiB of rows behind a 2048 x 2048 header"},
        {withHeight(fGreyPng(2048, 2048 * 2), 2048), true, "twice its rows: within what interlacing may add"},
        {withHeight(fGreyPng(64, 4096), 1), true,
         "4096 rows behind a header of one: too few compressed bytes to inflate past a picture at the limit"},
    };
    for (const Case& c : cases)
    {
        int w = 0, h = 0, n = 0;
        ASSERT_EQ(1, stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(c.bytes.data()), int(c.bytes.size()), &w, &h, &n));
        const std::string header = stbi_failure_reason() ? stbi_failure_reason() : "";
        unsigned char* pixels = fDecodeImageMemory(c.bytes.data(), c.bytes.size(), kAnySide, &w, &h);
        const std::string after = stbi_failure_reason() ? stbi_failure_reason() : "";
        EXPECT_EQ(c.decodes, pixels != nullptr) << c.why;
        if (!c.decodes)
        {
            EXPECT_EQ(header, after) << c.why << ": the decoder ran";
        }
        fFreeImage(pixels);
    }
}

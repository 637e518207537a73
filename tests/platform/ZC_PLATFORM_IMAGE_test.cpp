// Pictures are decoded only when their header states an area the game can use: the header is
// read alone first, and a picture beyond IMAGE_MAX_PIXELS is refused before its pixels are.
#include <gtest/gtest.h>

#include "engine/platform/ZC_PLATFORM_IMAGE.h"
#include "files/ZT_FILE_FIXTURES.h"

using namespace ZOR;
using namespace ZT_TEST;

namespace
{
// Far above any device's side, so that the area alone decides.
const int kAnySide = 1 << 24;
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

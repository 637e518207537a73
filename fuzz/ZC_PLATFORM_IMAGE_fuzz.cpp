// Any bytes as a picture: its header read alone, then decoded as the renderer decodes textures
// (grey pictures kept grey) and as the data check does (R, G, B, A). A picture that decodes has
// the size its header states, within the pixel limit, and every byte of it can be read; the
// run's memory limit catches a header whose area is taken on trust.
#include <cstddef>
#include <cstdint>

#include "engine/platform/ZC_PLATFORM_IMAGE.h"

using namespace ZOR;

namespace
{
// Sides as large as a device's largest texture: only the area limit stands in the way.
const int kSide = 16384;

void fCheck(unsigned char* pixels, int width, int height, int headerWidth, int headerHeight, int bytesPerPixel)
{
    if (!pixels)
        return;
    if (width != headerWidth || height != headerHeight || !fIsImageSizeAllowed(width, height, kSide))
        __builtin_trap();
    volatile unsigned char sum = 0;
    const size_t count = size_t(width) * size_t(height) * size_t(bytesPerPixel);
    for (size_t i = 0; i < count; ++i)
        sum = sum + pixels[i];
    (void)sum;
    fFreeImage(pixels);
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    int headerWidth = 0, headerHeight = 0;
    if (!fReadImageSize(data, size, &headerWidth, &headerHeight))
        return 0;
    int width = 0, height = 0;
    ZE_IMAGE_LAYOUT layout = IMAGE_RGBA;
    unsigned char* pixels = fDecodeImageMemory(data, size, kSide, &width, &height, &layout);
    fCheck(pixels, width, height, headerWidth, headerHeight, fImageLayoutBytes(layout));
    pixels = fDecodeImageMemory(data, size, kSide, &width, &height);
    fCheck(pixels, width, height, headerWidth, headerHeight, 4);
    return 0;
}

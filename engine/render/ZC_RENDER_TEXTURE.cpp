// Textures and render targets of the renderer.
#include <cstdio>
#include <cstring>
#include <new>

#include "engine/files/ZC_FILE_LIMITS.h"
#include "engine/platform/ZC_PLATFORM_DEVICE.h"
#include "engine/platform/ZC_PLATFORM_FILES.h"
#include "engine/platform/ZC_PLATFORM_IMAGE.h"
#include "engine/platform/ZC_PLATFORM_SYSTEM.h"
#include "engine/render/ZC_CAMERA.h"
#include "engine/render/ZC_RENDER.h"

namespace ZOR
{
namespace
{
using DEV = ZC_PLATFORM_DEVICE;

// The same field and half-angle tangent as the screen camera, so a render target's view also puts
// one unit on one target pixel.
const float kTanHalfFov = 0.41421357f;
const float kFov = 0.7853982f;

DEV::ZE_PIXELS fOrder(const ZS_TEXTURE* t)
{
    // Textures made blank by fCreateTexture are BGRA, and those made from pictures are RGBA. Lock
    // and unlock read and write in the order the texture was made with.
    return t->rgba ? DEV::PIXELS_RGBA : DEV::PIXELS_BGRA;
}

// Decoding a picture larger than any screen would take memory out of all proportion to its
// bytes (a few kilobytes can claim gigabytes of pixels): it is left out like a missing one.
// Empty when it is allowed, else why not.
std::string fPictureTooLarge(int width, int height, int maxSide)
{
    // A size within the limits gives the empty string, which lets the load go on.
    if (fIsImageSizeAllowed(width, height, maxSide))
        return std::string();
    return std::to_string(width) + " x " + std::to_string(height) + " pixels, more than any screen needs (at most " +
           std::to_string(IMAGE_MAX_PIXELS) + " pixels, " + std::to_string(maxSide) + " a side)";
}

const char* const kNoPicture = "no PNG picture the game can read";
}

bool ZS_TEXTURE::fSetPixels(const uint32_t* source)
{
    // Goes through the global renderer; with none, nothing is written and false is returned.
    return zcRENDER ? zcRENDER->fSetTexturePixels(this, source) : false;
}

ZS_TEXTURE* ZC_RENDER::fAddTexture(uint32_t deviceTexture, int width, int height, bool rgba)
{
    ZS_TEXTURE* t = new ZS_TEXTURE;
    t->texture = deviceTexture;
    t->size = ZS_POINT(width, height);
    t->rgba = rgba;
    // Keyed by the device's texture id, which fReleaseTexture looks up to check that the renderer
    // holds the handle.
    textures.emplace(deviceTexture, t);
    return t;
}

ZS_TEXTURE* ZC_RENDER::fCreateTexture(int width, int height)
{
    if (!device)
        return nullptr;
    // A blank BGRA texture with no initial pixels; a zero id from the device means failure.
    uint32_t id = device->fCreateTexture(width, height, DEV::PIXELS_BGRA, nullptr);
    return id ? fAddTexture(id, width, height, false) : nullptr;
}

ZS_TEXTURE* ZC_RENDER::fMakeImageTexture(unsigned char* pixels, int width, int height, int layout)
{
    if (!pixels)
    {
        if (!defaultTexture)
        {
            // Neither the image nor the stand-in exists: say so, and answer nothing.
            fShowMessageBox(nullptr, "error", "defaultTexture not exist!!!");
            return nullptr;
        }
        return defaultTexture;
    }
    // Any layout not named here is uploaded as RGBA.
    const DEV::ZE_PIXELS order = layout == IMAGE_ALPHA ? DEV::PIXELS_ALPHA
                                 : layout == IMAGE_GREY ? DEV::PIXELS_GREY
                                 : layout == IMAGE_GREY_ALPHA ? DEV::PIXELS_GREY_ALPHA
                                                              : DEV::PIXELS_RGBA;
    uint32_t id = device->fCreateTexture(width, height, order, pixels);
    // The decoded pixels are freed right after the upload, whether or not it worked.
    fFreeImage(pixels);
    if (!id)
        return fMakeImageTexture(nullptr, 0, 0, IMAGE_RGBA);
    return fAddTexture(id, width, height, true);
}

ZS_TEXTURE* ZC_RENDER::fLoadTextureFile(const char* path)
{
    // Read as the file system reads a picture of the data: within the limit of its kind, and
    // only a regular file, never so that a pipe could hold the open.
    uint8_t* bytes = nullptr;
    uint64_t size = 0;
    const std::string name = path ? path : "";
    // Each refusal sets lastRefusal and answers the default texture, or null when even that is
    // missing.
    switch (fPlatformReadRegularFile(path, fGetFileLimit(FILE_KIND_PICTURE), bytes, size))
    {
    case REGULAR_FILE_READ:
        break;
    case REGULAR_FILE_TOO_LARGE:
        lastRefusal = fDescribeTooLarge(".png", size);
        return fMakeImageTexture(nullptr, 0, 0, IMAGE_RGBA);
    case REGULAR_FILE_NOT_REGULAR:
        lastRefusal = "no regular file (a pipe or a device)";
        return fMakeImageTexture(nullptr, 0, 0, IMAGE_RGBA);
    default:
        lastRefusal = "it cannot be read";
        return fMakeImageTexture(nullptr, 0, 0, IMAGE_RGBA);
    }
    ZS_TEXTURE* texture = fLoadTextureMemory(bytes, uint32_t(size));
    delete[] bytes;
    return texture;
}

ZS_TEXTURE* ZC_RENDER::fLoadTextureMemory(const void* bytes, uint32_t count)
{
    // Cleared first, so that only this call's refusal is reported.
    lastRefusal.clear();
    int w = 0, h = 0;
    if (!device)
        return fMakeImageTexture(nullptr, 0, 0, IMAGE_RGBA);
    // The size is read from the header before decoding, so an oversized picture is refused before
    // its pixels are decoded. If the size cannot be read, decoding goes ahead with the device's
    // maximum texture side as its limit.
    if (fReadImageSize(bytes, count, &w, &h))
        lastRefusal = fPictureTooLarge(w, h, device->fGetMaxTextureSize());
    if (!lastRefusal.empty())
        return fMakeImageTexture(nullptr, 0, 0, IMAGE_RGBA);
    ZE_IMAGE_LAYOUT layout = IMAGE_RGBA;
    unsigned char* pixels = fDecodeImageMemory(bytes, count, device->fGetMaxTextureSize(), &w, &h, &layout);
    // A failed decode still reaches fMakeImageTexture, which answers the default texture.
    if (!pixels)
        lastRefusal = kNoPicture;
    return fMakeImageTexture(pixels, w, h, layout);
}

int ZC_RENDER::fReleaseTexture(ZS_TEXTURE* texture)
{
    if (!texture || texture == defaultTexture)
        return -1;
    // Only a texture this renderer made and still holds is released, and only once.
    auto it = textures.find(texture->texture);
    // The entry must point at this very object, so a handle whose id maps to another texture
    // object is refused.
    if (it == textures.end() || it->second != texture)
        return -1;
    if (currentTexture == texture)
    {
        // A batch bound to this texture is drawn before the texture goes.
        fFlush();
        currentTexture = nullptr;
    }
    if (device)
        device->fReleaseTexture(texture->texture);
    textures.erase(it);
    delete texture;
    return 1;
}

uint32_t* ZC_RENDER::fLockTexture(ZS_TEXTURE* t)
{
    if (!t || !device || !t->texture || t->size.x <= 0 || t->size.y <= 0)
        return nullptr;
    // The first lock reads the device texture into a copy kept on the texture. Later locks reuse
    // that copy without reading again.
    if (!t->pixels)
    {
        // Width and height are multiplied as size_t, so the pixel count of a large texture does
        // not overflow int.
        uint32_t* copy = new (std::nothrow) uint32_t[size_t(t->size.x) * size_t(t->size.y)];
        if (!copy)
            return nullptr;
        if (!device->fReadTexture(t->texture, t->size.x, t->size.y, fOrder(t), copy))
        {
            delete[] copy;
            return nullptr;
        }
        t->pixels = copy;
    }
    return t->pixels;
}

bool ZC_RENDER::fUnlockTexture(ZS_TEXTURE* t)
{
    if (!t || !t->pixels || !device)
        return false;
    // A batch that still draws the old texels is drawn before they change.
    if (currentTexture == t)
        fFlush();
    // The whole copy is uploaded again. The copy stays on the texture, so the next lock hands back
    // the same pixels.
    return device->fUploadTexture(t->texture, t->size.x, t->size.y, fOrder(t), t->pixels);
}

bool ZC_RENDER::fSetTexturePixels(ZS_TEXTURE* t, const uint32_t* pixels)
{
    if (!pixels)
        return false;
    uint32_t* dst = fLockTexture(t);
    if (!dst)
        return false;
    // Four bytes per pixel: a 16 x 16 texture copies 1024 bytes, and the source must hold that
    // many.
    std::memcpy(dst, pixels, size_t(t->size.x) * size_t(t->size.y) * 4);
    return fUnlockTexture(t);
}

ZS_RENDER_TARGET* ZC_RENDER::fCreateRenderTarget(int width, int height)
{
    if (!device || width <= 0 || height <= 0)
        return nullptr;
    uint32_t texture = 0;
    uint32_t target = device->fCreateTarget(width, height, &texture);
    if (!target)
        return nullptr;
    ZS_RENDER_TARGET* rt = new ZS_RENDER_TARGET;
    // Ids count up; a released one leaves a gap that is simply never reused before the counter wraps.
    while (targets.count(nextTargetId))
        ++nextTargetId;
    rt->id = nextTargetId++;
    rt->width = width;
    rt->height = height;
    rt->target = target;
    rt->texture.texture = texture;
    rt->texture.size = ZS_POINT(width, height);
    rt->projection = new ZS_MATRIX;
    rt->view = new ZS_MATRIX;
    float w = float(width), h = float(height);
    // The projection takes the renderer's near and far planes as they are at creation; a later
    // far-plane change does not reach it.
    fMatrixPerspectiveFovLH(*rt->projection, kFov, w / h, nearPlane, farPlane);
    // The eye sits (h / 2) / tan(22.5 degrees) in front of the centre. Example: a target 256 high
    // gives 128 / 0.41421357, about 309.
    fMatrixLookAtLH(*rt->view, w / 2, -h / 2, -(h / 2) / kTanHalfFov, w / 2, -h / 2, 0.0f, 0.0f, 1.0f, 0.0f);
    targets[rt->id] = rt;
    return rt;
}

void ZC_RENDER::fReleaseRenderTarget(ZS_RENDER_TARGET* rt)
{
    if (!rt)
        return;
    auto it = targets.find(rt->id);
    // The map entry goes only when it is this object; the device target and the matrices are freed
    // either way.
    if (it != targets.end() && it->second == rt)
        targets.erase(it);
    // A render target's texture is not in the textures map, so the bound texture is matched by
    // device id.
    if (currentTexture && currentTexture->texture == rt->texture.texture)
    {
        fFlush();
        currentTexture = nullptr;
    }
    if (device)
        device->fReleaseTarget(rt->target);
    delete rt->view;
    delete rt->projection;
    delete rt;
}

int ZC_RENDER::fBeginTargetFrame(ZS_RENDER_TARGET* rt)
{
    // Starts only from idle, so a screen frame and a target frame cannot nest.
    if (!device || !rt || framePhase != 1)
        return -1;
    if (!device->fSetTarget(rt->target))
        return -1;
    device->fSetTransform(DEV::TS_PROJECTION, rt->projection->m);
    device->fSetTransform(DEV::TS_VIEW, rt->view->m);
    batchWorld.fSetIdentity();
    if (!device->fBeginScene())
    {
        // Drawing is pointed back at the screen when no scene began.
        device->fSetTarget(0);
        return 0;
    }
    // Target frames clear to colour 0, not to clearColor.
    if (!device->fClear(true, true, false, 0, 1.0f, 0))
    {
        device->fEndScene();
        device->fSetTarget(0);
        return -1;
    }
    framePhase = 2;
    return 1;
}

int ZC_RENDER::fEndTargetFrame()
{
    if (framePhase != 2)
        return -1;
    // The batch is drawn into the target before the device switches back to the screen.
    fFlush();
    device->fSetTarget(0);
    device->fSetTransform(DEV::TS_PROJECTION, screenProjection.m);
    // The view returns to the set camera's view, or to the screen view when no camera is set.
    device->fSetTransform(DEV::TS_VIEW, currentCamera ? currentCamera->view.m : screenView.m);
    device->fEndScene();
    framePhase = 1;
    return 0;
}
}

/*
 * Sets up and drives the one rendering device. fInit picks a first mode; fSetMode works out the
 * game, screen and back-buffer sizes; fResetDevice creates or resets the device, remakes the batch
 * buffers and sets the fixed blend states. fSetupScreen then builds the screen matrices so that
 * one unit is one game pixel, and fUpdateLetterbox scales the projection when the desktop size
 * differs from the game size. A frame runs fBeginFrame, then drawing, then fEndFrame, with
 * framePhase keeping that order. fRelease frees the device and everything the renderer made.
 */
#include "engine/render/ZC_RENDER.h"

#include <algorithm>
#include <new>

#include "engine/core/ZC_NUMBERS.h"
#include "engine/core/ZC_SYSTEM_WINDOW.h"
#include "engine/platform/ZC_PLATFORM_DEVICE.h"

namespace ZOR
{
// Set by the constructor to the newest renderer, and cleared only by that renderer's destructor.
ZC_RENDER* zcRENDER = nullptr;

namespace
{
using DEV = ZC_PLATFORM_DEVICE;

const float kPi = 3.1415927f;
// tan(22.5 degrees) as the float the screen camera has always used.
const float kTanHalfFov = 0.41421357f;
// The 45-degree vertical field: twice the angle whose tangent is kTanHalfFov.
const float kFov = 0.7853982f;
const float kScreenNear = 0.1f;

// The device kinds tried in turn: 1 accelerated, 2 software allowed. The flags are the vertex
// processing of the attempt, kept for what the renderer reports; a context has no such choice.
struct ZS_ATTEMPT
{
    int type;
    uint32_t flags;
};
// Tried in order by fCreateDevice; the first attempt that creates a device wins.
const ZS_ATTEMPT kAttempts[7] = {{1, 0x44}, {1, 0x44}, {2, 0x44}, {1, 0x84}, {2, 0x84}, {1, 0x24}, {2, 0x24}};
}

ZC_RENDER::ZC_RENDER()
{
    zcRENDER = this;
}

ZC_RENDER::~ZC_RENDER()
{
    fRelease();
    // A renderer made later may own the global, so only the one it points to clears it.
    if (zcRENDER == this)
        zcRENDER = nullptr;
}

int ZC_RENDER::fInit(void* awindow, float anearPlane, float afarPlane)
{
    window = awindow;
    nearPlane = anearPlane;
    farPlane = afarPlane;
    windowed = true;
    // Zeroing the back-buffer size makes the 1024 x 768 request below differ from the current
    // state. fSetMode therefore cannot take its nothing-changed return and reaches fResetDevice.
    backBufferWidth = backBufferHeight = 0;
    // Its result is not looked at here. With no device, the default texture below cannot be made,
    // and fInit answers -1.
    fSetMode(1024, 768, false, false);
    // Made only once, so a repeated fInit keeps the existing default texture.
    if (!defaultTexture)
        defaultTexture = fCreateTexture(16, 16);
    if (!defaultTexture)
        return -1;
    // The device never culls, so mirrored drawables show on both sides of every mode switch.
    fUseScreenMatrices();
    return 1;
}

int ZC_RENDER::fSetMode(int width, int height, bool afullScreen, bool auseDesktopSize)
{
    if (width == backBufferWidth && height == backBufferHeight && windowed == !afullScreen &&
        useDesktopSize == auseDesktopSize)
        return 0;
    useDesktopSize = auseDesktopSize;
    fullScreen = afullScreen;
    windowed = !afullScreen;
    // The game size is always the requested size. Only full screen with the desktop flag gives the
    // back buffer the desktop size instead.
    backBufferWidth = gameWidth = width;
    backBufferHeight = gameHeight = height;
    if (fullScreen)
    {
        if (useDesktopSize)
        {
            int w = 0, h = 0;
            fGetDesktopSizeWH(&w, &h);
            backBufferWidth = screenWidth = w;
            backBufferHeight = screenHeight = h;
        }
    }
    else
    {
        screenWidth = width;
        screenHeight = height;
    }
    return fResetDevice();
}

bool ZC_RENDER::fCreateDevice()
{
    for (const ZS_ATTEMPT& a : kAttempts)
    {
        // Each attempt gets a fresh device object, which is deleted when creation fails.
        DEV* d = new DEV;
        if (!d->fCreate(window, a.type == 1, backBufferWidth, backBufferHeight))
        {
            delete d;
            continue;
        }
        device = d;
        deviceType = a.type;
        behaviourFlags = a.flags;
        maxAnisotropy = device->fGetMaxAnisotropy();
        anisotropicFilter = device->fHasAnisotropicFilter();
        return true;
    }
    return false;
}

void ZC_RENDER::fReleaseBuffers()
{
    delete[] vertexBuffer;
    delete[] indexBuffer;
    delete[] pointBuffer;
    vertexBuffer = nullptr;
    indexBuffer = nullptr;
    pointBuffer = nullptr;
    batchedVertices = batchedIndices = 0;
    pointPosition = pointsInChunk = 0;
}

int ZC_RENDER::fResetDevice()
{
    // A batch open across the reset is dropped with the buffers.
    fReleaseBuffers();
    // An existing device is reset to the new back-buffer size; only when there is none is one
    // created from the attempt list.
    if (device)
    {
        if (!device->fReset(backBufferWidth, backBufferHeight))
            return -1;
    }
    else if (!fCreateDevice())
        return -1;

    // A failed allocation leaves a null pointer. The states below are still set, and the final
    // check answers -1.
    vertexBuffer = new (std::nothrow) ZS_VERTEX[vertexCapacity];
    indexBuffer = new (std::nothrow) uint16_t[indexCapacity];
    pointBuffer = new (std::nothrow) ZS_POINT_VERTEX[pointCapacity];

    currentState.fClear();
    // The recorded state word matches the device states set just below. currentTexture is cleared
    // so that the next batch binds its texture afresh.
    currentState.fSet(ZS_RENDER_STATE::ALPHA_BLEND | ZS_RENDER_STATE::SCREEN_MATRICES, true);
    currentTexture = nullptr;
    device->fSetRenderState(DEV::RS_ZENABLE, 0);
    device->fSetRenderState(DEV::RS_LIGHTING, 0);
    device->fSetRenderState(DEV::RS_ALPHABLENDENABLE, 1);
    device->fSetRenderState(DEV::RS_SRCBLEND, DEV::BLEND_SRCALPHA);
    device->fSetRenderState(DEV::RS_DESTBLEND, DEV::BLEND_INVSRCALPHA);
    // A reset returns every sampler state to its default, the anisotropy limit included.
    device->fSetSamplerState(DEV::SS_MAXANISOTROPY, uint32_t(std::max(0, fClampToInt(maxAnisotropy))));
    // The letterbox must be ready first, since fSetupScreen multiplies it into the screen
    // projection.
    fUpdateLetterbox();
    fSetupScreen();
    return vertexBuffer && indexBuffer && pointBuffer ? 1 : -1;
}

void ZC_RENDER::fSetupScreen()
{
    // Yaw and roll of pi turn the geometry so that game y, which grows downwards, meets the view
    // placed at negative y below.
    fMatrixYawPitchRoll(screenWorld, kPi, 0.0f, kPi);
    sceneWorld = screenWorld;
    float w1 = float(gameWidth + 1);
    float h1 = float(gameHeight + 1);
    // At this distance the 45-degree field spans exactly h1 units at z = 0, so one unit is one
    // pixel. Example: a game height of 768 gives h1 = 769 and cameraDistance = 384.5 / 0.41421357,
    // about 928.3.
    cameraDistance = (h1 * 0.5f) / kTanHalfFov;
    fMatrixLookAtLH(screenView, w1 / 2, -h1 / 2, -cameraDistance, w1 / 2, -h1 / 2, 0.0f, 0.0f, 1.0f, 0.0f);
    // Only a zero far plane is derived, so the first setup fixes it and later mode changes keep
    // it. In the example above it becomes about 4641.
    if (farPlane == 0.0f)
        farPlane = 5.0f * cameraDistance;
    ZS_MATRIX projection;
    fMatrixPerspectiveFovLH(projection, kFov, w1 / h1, kScreenNear, farPlane);
    fMatrixMultiply(screenProjection, projection, letterbox);
    if (device)
    {
        device->fSetTransform(DEV::TS_WORLD, screenWorld.m);
        device->fSetTransform(DEV::TS_VIEW, screenView.m);
        device->fSetTransform(DEV::TS_PROJECTION, screenProjection.m);
    }
    batchWorld.fSetIdentity();
}

void ZC_RENDER::fUpdateLetterbox()
{
    letterbox.fSetIdentity();
    // Only desktop-size mode with a differing size is letterboxed; otherwise the identity set
    // above stands.
    if (!useDesktopSize || (gameWidth == screenWidth && gameHeight == screenHeight))
        return;
    if (gameWidth <= 0 || gameHeight <= 0 || screenWidth <= 0 || screenHeight <= 0)
        return;
    float rx = float(screenWidth) / float(gameWidth);
    float ry = float(screenHeight) / float(gameHeight);
    // The scaling acts after the projection: the picture keeps its aspect and stays centred.
    if (rx > ry)
        fMatrixScaling(letterbox, ry / rx, 1.0f, 1.0f);
    else if (ry > rx)
        fMatrixScaling(letterbox, 1.0f, rx / ry, 1.0f);
}

int ZC_RENDER::fBeginFrame()
{
    // framePhase 1 is idle, so a screen frame cannot start inside another frame or inside a
    // render-target frame.
    if (!device || framePhase != 1)
        return -1;
    switch (device->fTestCooperativeLevel())
    {
    case DEV::COOP_LOST: return -1;
    // The reset remakes the buffers and states, but no scene is begun in this call.
    case DEV::COOP_NOT_RESET: fResetDevice(); return -110;
    default: break;
    }
    if (!device->fBeginScene())
        return 0;
    if (fClear() != 0)
    {
        // The scene begun above is ended, so a failed clear leaves no scene open.
        device->fEndScene();
        return -1;
    }
    drawRequests = flushes = stateChanges = 0;
    framePhase = 0;
    return 1;
}

int ZC_RENDER::fEndFrame()
{
    if (framePhase != 0)
        return -1;
    // Vertices still batched are drawn while the scene is open, before it ends.
    if (batchedVertices)
        fFlush();
    if (device)
    {
        device->fEndScene();
        device->fPresent();
    }
    framePhase = 1;
    return 0;
}

int ZC_RENDER::fClear()
{
    if (!device)
        return -1;
    return device->fClear(true, true, false, clearColor.fToPacked(), 1.0f, 0) ? 0 : -1;
}

int ZC_RENDER::fClearDepth()
{
    if (!device)
        return -1;
    return device->fClear(false, true, false, clearColor.fToPacked(), 10.0f, 0) ? 1 : -1;
}

int ZC_RENDER::fClearStencil()
{
    if (!device)
        return -1;
    return device->fClear(false, false, true, clearColor.fToPacked(), 1.0f, 0) ? 1 : -1;
}

int ZC_RENDER::fClearBuffers(uint8_t flags, bool stencil, bool depth)
{
    if (!device)
        return -1;
    bool target = (flags & 1) != 0;
    // The flag bits and the two bools are ORed: either way of asking clears that buffer.
    depth = depth || (flags & 2) != 0;
    stencil = stencil || (flags & 4) != 0;
    return device->fClear(target, depth, stencil, clearColor.fToPacked(), 1.0f, 0) ? 1 : -1;
}

void ZC_RENDER::fListDisplayModes(std::vector<ZS_POINT>& modes)
{
    modes.clear();
    std::vector<DEV::ZS_MODE> all;
    // A separate, never-created device object lists the modes, so the renderer's own device is not
    // touched.
    DEV probe;
    probe.fListModes(all);
    for (const DEV::ZS_MODE& m : all)
        if (m.bits >= 24 && m.width >= m.height && m.refresh == 60)
            modes.push_back(ZS_POINT(m.width, m.height));
}

int ZC_RENDER::fRelease()
{
    // Everything the renderer made goes with it: handles left in the map are deleted too, so a
    // holder must not use a texture after the renderer is gone.
    for (auto& t : targets)
    {
        delete t.second->view;
        delete t.second->projection;
        delete t.second;
    }
    targets.clear();
    // The default texture sits in this map too, so it is deleted here and only its pointer is
    // cleared below.
    for (auto& t : textures)
        delete t.second;
    textures.clear();
    defaultTexture = nullptr;
    currentTexture = nullptr;
    currentCamera = nullptr;
    fReleaseBuffers();
    delete device;
    device = nullptr;
    // A zero back-buffer size lets the next fSetMode, whatever size it asks for, go on to a reset.
    backBufferWidth = backBufferHeight = 0;
    framePhase = 1;
    return 1;
}
}

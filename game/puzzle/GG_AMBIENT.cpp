/*
 * Loads the level's decor from the ambient XML and lays it out on the grid that the level settings
 * describe. The decor is a border (a frame and block backgrounds), two rulers of stick marks
 * ("ears") along the top and left sides, a cell highlight, an error panel and a counter. fLoadXml
 * stores the settings pointer that the border also keeps, then loads the parts in a fixed order
 * and stops at the first one refused, leaving a message in loadError. Textures are loaded and
 * unloaded apart from the XML, and the border and ears size themselves again once their textures
 * are in.
 */
#include "game/puzzle/GG_AMBIENT.h"

#include "engine/core/ZC_GEOMETRY.h"
#include "engine/files/ZC_REPOSITORY.h"
#include "framework/G_DATA_NUMBERS.h"
#include "game/puzzle/GG_LEVEL_SETTINGS.h"
#include "game/puzzle/GG_PROCESS.h"
#include "game/shell/gLog.h"

using namespace ZOR;
using namespace ZOR_GF;

namespace game
{
// Taken from the repository by fGetGameProcessXml and released at the end of fLoadXml, whether or
// not loading succeeded.
const char* const AMBIENT_FILE = "data/share/main/GameProcess ambient.xml";

namespace
{
// Ear depth in pixels when an ear element has no "size" attribute.
const int kDefaultEarSize = 160;
}

// ---- border

bool GG_BORDER::fLoadXml(pugi::xml_node element, const GG_LEVEL_SETTINGS* asettings)
{
    // A missing element leaves the frame as it was and the settings pointer unchanged.
    if (!element)
        return false;
    frame.fLoadXml(element);
    fSetLayout(asettings);
    return true;
}

// Centres the frame on the grid: topLeft (100, 50) with pixelSize (400, 300) gives (300, 200). The
// halves are integer divisions, so a width of 401 adds 200.
void GG_BORDER::fSetLayout(const GG_LEVEL_SETTINGS* asettings)
{
    settings = asettings;
    // With null settings the frame stays where it was, and fDrawBlocks draws nothing.
    if (!settings)
        return;
    frame.fSetPosition(settings->topLeft.x + float(settings->pixelSize.x / 2),
                       settings->topLeft.y + float(settings->pixelSize.y / 2));
    // A frame already loaded takes the new grid's size at once.
    if (frame.fGetMinWidth() != G_SPRITE::kUnset)
        frame.fSetSize(int(frame.fGetMinWidth() * 0.5f) + settings->pixelSize.x,
                       int(frame.fGetMinHeight() * 0.5f) + settings->pixelSize.y);
}

void GG_BORDER::fSetBlockSprite(const G_SPRITE& sprite)
{
    blockSprite = sprite;
    blockSprite.fSetHotSpot(0, 0.0f, 0.0f);
}

void GG_BORDER::fLoadResources()
{
    blockSprite.fLoadTexture();
    frame.fLoadTextures();
    // Sized again here, because the frame's minimum width can only be unset before its textures
    // load (see the kUnset check above). For example, a minimum width of 40 on a 400-pixel grid
    // gives 20 + 400 = 420.
    if (settings)
        frame.fSetSize(int(frame.fGetMinWidth() * 0.5f) + settings->pixelSize.x,
                       int(frame.fGetMinHeight() * 0.5f) + settings->pixelSize.y);
}

void GG_BORDER::fUnloadResources()
{
    blockSprite.fUnloadTexture();
    frame.fUnloadTextures();
}

void GG_BORDER::fDrawBlocks()
{
    if (!settings)
        return;
    const float x0 = settings->topLeft.x, y0 = settings->topLeft.y;
    // Each step is the sprite's width plus the shift: a width of 64 and a shift of 4 place blocks
    // at x0, x0+68, x0+136. Nothing is drawn when either block count is 0 or negative.
    const float stepX = blockSprite.fGetWidth() + float(settings->blockShift.x);
    const float stepY = blockSprite.fGetHeight() + float(settings->blockShift.y);
    for (int i = 0; i < settings->blockCount.x; ++i)
        for (int j = 0; j < settings->blockCount.y; ++j)
            blockSprite.fDrawAt(x0 + float(i) * stepX, y0 + float(j) * stepY, 0.0f, 1.0f, 1.0f);
}

void GG_BORDER::fDrawFrame()
{
    frame.fDraw();
}

// ---- ears

GG_EAR::GG_EAR()
{
    // The three sprites hang from the ear's own transform, so fSetPosition and fSetRotation move
    // them all together.
    background.transform->parent = &transform;
    stick.transform->parent = &transform;
    stickBlock.transform->parent = &transform;
}

bool GG_EAR::fLoadXml(pugi::xml_node element, int blockShift, int acellSize, int acellCount, int ablockSize)
{
    if (!element)
        return false;
    // Each block boundary takes the whole block shift, half on each side of its mark.
    halfGap = float(blockShift) * 0.5f;
    cellSize = acellSize;
    cellCount = acellCount;
    blockSize = ablockSize;
    background.fLoadXml(element.child("background"));
    stick.fLoadXml(element.child("stick"));
    stickBlock.fLoadXml(element.child("stickBlock"));
    background.fSetHotSpot(6, 0.0f, 0.0f);
    stick.fSetHotSpot(7, 0.0f, 0.0f);
    stickBlock.fSetHotSpot(7, 0.0f, 0.0f);
    // A TRANSFORM in a sprite element sets the whole record, parent included.
    background.transform->parent = &transform;
    stick.transform->parent = &transform;
    stickBlock.transform->parent = &transform;
    return true;
}

void GG_EAR::fSetBackgroundSize(float w, float h)
{
    background.fSetSize(w, h);
    background.fSetUVToSize();
}

void GG_EAR::fSetPosition(const ZS_VECTOR2& position)
{
    transform.fSetPosition(position.x, position.y, 0.0f);
}

void GG_EAR::fSetRotation(float radians)
{
    transform.fSetRotationZ(radians);
}

void GG_EAR::fLoadResources()
{
    background.fLoadTexture();
    stick.fLoadTexture();
    stickBlock.fLoadTexture();
    // The repeat needs the texture's own size.
    background.fSetUVToSize();
}

void GG_EAR::fUnloadResources()
{
    background.fUnloadTexture();
    stick.fUnloadTexture();
    stickBlock.fUnloadTexture();
}

// Index 0 always counts as a boundary. A blockSize of 0 makes it the only one, and a blockSize of
// 3 gives 0, 3, 6 and so on.
bool GG_EAR::fIsBlockBoundary(int i) const
{
    return i == 0 || (blockSize != 0 && i % blockSize == 0);
}

// Gives the x of mark i by the same walk fDraw uses. With cellSize 20, halfGap 2 and blockSize 3:
// i=0 gives -2, i=1 gives 16, i=2 gives 36 and i=3 gives 54. A negative i gives 0.
float GG_EAR::fBoundaryX(int i) const
{
    float x = 0.0f;
    for (int k = 0; k <= i; ++k)
    {
        if (fIsBlockBoundary(k))
        {
            x -= halfGap;
            if (k == i)
                return x;
            x -= halfGap;
        }
        else if (k == i)
            return x;
        x += float(cellSize);
    }
    return x;
}

void GG_EAR::fDraw()
{
    background.fDraw();
    float x = 0.0f;
    // Draws cellCount + 1 marks, one on each cell edge including the far end. At a boundary,
    // stickBlock sits half a gap back, and every later mark moves back by the whole gap.
    for (int i = 0; i <= cellCount; ++i)
    {
        if (fIsBlockBoundary(i))
        {
            x -= halfGap;
            stickBlock.transform->fSetPosition(x, 0.0f, 0.0f);
            stickBlock.fDraw();
            x -= halfGap;
        }
        else
        {
            stick.transform->fSetPosition(x, 0.0f, 0.0f);
            stick.fDraw();
        }
        x += float(cellSize);
    }
}

// ---- ambient

bool GG_AMBIENT::fLoadXml(GG_LEVEL_SETTINGS* asettings)
{
    // Kept even when null. loadError is cleared so that a success leaves it empty.
    settings = asettings;
    loadError.clear();
    pugi::xml_document* document = fGetGameProcessXml(AMBIENT_FILE);
    if (!document)
    {
        loadError = std::string("\"") + AMBIENT_FILE + "\" is missing";
        return false;
    }
    const pugi::xml_node root = document->document_element();
    // The element refused, shown as written so that the line names the value it could not take.
    pugi::xml_node refused;
    // Each part is tried only after the parts before it succeed. `refused` holds the element of
    // the part that failed, so the message can quote it.
    bool loaded = settings != nullptr;
    if (!loaded)
        loadError = "no level settings";
    else if (!fLoadBorder(root.child("border")))
        loadError = "the border";
    else if (!fLoadEars(root, &refused))
        loadError = "\"left_ear\" or \"up_ear\", or has a \"size\" of them far beyond any screen";
    else if (!fLoadHighlight(refused = root.child("highlight")))
        loadError = "\"highlight\" or one of its attributes, or has a \"shift\" far beyond any screen";
    else if (!fLoadErrorPanel(refused = root.child("error_panel")))
        loadError = "\"error_panel\" or one of its attributes or sprites, or has one far beyond any screen";
    else if (!fLoadCounter(refused = root.child("sunime")))
        loadError = "\"sunime\", its font or its \"pos\" (within any screen)";
    loaded = loadError.empty();
    // The file-name prefix is added only when settings exist, so "no level settings" stands alone.
    if (!loaded && settings)
    {
        loadError = std::string("\"") + AMBIENT_FILE + "\" lacks " + loadError;
        if (refused)
            loadError += ": " + fElementText(refused);
    }
    zcREPOSITORY->fReleaseXml(document);
    return loaded;
}

bool GG_AMBIENT::fLoadBorder(pugi::xml_node element)
{
    // Without a border element the frame is still positioned from the settings.
    if (!border.fLoadXml(element, settings))
    {
        // Without its frame files the grid still gets its block backgrounds.
        fLogLine(std::string("level decor: \"") + AMBIENT_FILE + "\" has no \"border\": the grid has no frame");
        border.fSetLayout(settings);
    }
    // settings is non-null here, because fLoadXml tries no part without it.
    border.fSetBlockSprite(settings->blockSprite);
    return true;
}

bool GG_AMBIENT::fLoadEars(pugi::xml_node root, pugi::xml_node* refused)
{
    const pugi::xml_node left = root.child("left_ear"), up = root.child("up_ear");
    // The panels' depth in whole pixels (absent, the default): one that is no whole number, or
    // beyond any screen, is refused.
    const auto size = [](pugi::xml_node ear, int* into) {
        const pugi::xml_attribute a = ear.attribute("size");
        // An absent attribute keeps the default. A present one must be a whole number within
        // ±kPixelLimit.
        return !a || fReadWhole(a, -(long long)kPixelLimit, (long long)kPixelLimit, into);
    };
    int leftSize = kDefaultEarSize, upSize = kDefaultEarSize;
    const GG_LEVEL_SETTINGS& s = *settings;
    *refused = left;
    // The left ear runs along the grid's rows, so it takes the y shift, cell size, count and block
    // size.
    if (!size(left, &leftSize) ||
        !leftEar.fLoadXml(left, s.blockShift.y, int(s.cellSize.y), s.gridSize.y, s.blockSize.y))
        return false;
    *refused = up;
    if (!size(up, &upSize) || !upEar.fLoadXml(up, s.blockShift.x, int(s.cellSize.x), s.gridSize.x, s.blockSize.x))
        return false;
    // The up ear is as long as the grid is wide and upSize deep, with its origin at the grid's
    // top-left corner.
    upEar.fSetBackgroundSize(float(s.pixelSize.x), float(upSize));
    upEar.fSetPosition(s.topLeft);
    // The left ear spans the grid's height. Its origin sits at the bottom-left corner, and it is
    // turned a quarter turn (-π/2) so that it lies along the grid's left side.
    leftEar.fSetBackgroundSize(float(s.pixelSize.y), float(leftSize));
    leftEar.fSetPosition(ZS_VECTOR2(s.topLeft.x, s.topLeft.y + float(s.pixelSize.y)));
    leftEar.fSetRotation(-1.5707964f);
    return true;
}

bool GG_AMBIENT::fLoadHighlight(pugi::xml_node element)
{
    if (!highlight.fLoadXml(element))
        return false;
    // The highlight takes its cell size, grid extent and origin from the same settings as the rest
    // of the decor.
    highlight.fSetCellSize(settings->cellSize);
    highlight.fSetGridSize(settings->pixelSize);
    highlight.fSetOrigin(settings->topLeft);
    return true;
}

bool GG_AMBIENT::fLoadErrorPanel(pugi::xml_node element)
{
    return errorPanel.fLoadXml(element);
}

bool GG_AMBIENT::fLoadCounter(pugi::xml_node element)
{
    return counter.fLoadXml(element);
}

void GG_AMBIENT::fLoadResources()
{
    border.fLoadResources();
    leftEar.fLoadResources();
    upEar.fLoadResources();
    highlight.fLoadResources();
    errorPanel.fLoadResources();
}

void GG_AMBIENT::fUnloadResources()
{
    border.fUnloadResources();
    leftEar.fUnloadResources();
    upEar.fUnloadResources();
    highlight.fUnloadResources();
    errorPanel.fUnloadResources();
}

int GG_AMBIENT::fUpdate()
{
    // Always answers 1, whatever the error panel does.
    errorPanel.fUpdate();
    return 1;
}

void GG_AMBIENT::fDrawEars()
{
    upEar.fDraw();
    leftEar.fDraw();
}

void GG_AMBIENT::fEndLevel()
{
    errorPanel.fReset();
    counter.fSetValue(0);
    // The bars of the cell last hovered would otherwise cross the next level's grid until
    // the pointer comes back over it.
    highlight.fSetVisible(false);
}
}

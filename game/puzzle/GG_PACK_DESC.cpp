/*
 * Reads one pack's fixed description from an XML element in a fixed order: id, key, stars2pass,
 * price, path. It stops with false at the first missing attribute, and any value out of range is
 * logged through fRefuse. Fields are assigned as they are read, so a failed load leaves earlier
 * fields changed and the caller discards the object. The background sprite is built last, after
 * every check has passed.
 */
#include "game/puzzle/GG_PACK_DESC.h"

#include "engine/files/ZC_LOCALIZATION.h"
#include "framework/G_DATA_NUMBERS.h"
#include "framework/G_SPRITE.h"
#include "game/puzzle/GG_PLAYER_SHELL.h"
#include "game/shell/gLog.h"

namespace game
{
GG_PACK_DESC::GG_PACK_DESC() = default;

GG_PACK_DESC::~GG_PACK_DESC() = default;

namespace
{
const long long kMaxPackId = 1000000;

// It always returns false, so each call site can return its result directly.
bool fRefuse(pugi::xml_attribute a, const std::string& why)
{
    fLogLine(std::string("\"packs_description.xml\": a pack's \"") + a.name() + "\" " + a.value() + " " + why +
             ": the pack is left out");
    return false;
}
}

bool GG_PACK_DESC::fLoadXml(pugi::xml_node element)
{
    const pugi::xml_attribute idText = element.attribute("id");
    if (!idText)
        return false;
    // Packs follow one another by id + 1: an id beyond a million (or below 0) is no pack the
    // game can reach, and would wrap round the int range there.
    if (!ZOR_GF::fReadWhole(idText, 0, kMaxPackId, &id))
        return fRefuse(idText, "is not a pack id from 0 to " + std::to_string(kMaxPackId));

    const pugi::xml_attribute keyText = element.attribute("key");
    if (!keyText)
        return false;
    key = keyText.value();
    const ZOR::ZC_LOCALIZATION* strings = fGetPlayerShell().strings;
    // Without localisation the title falls back to a fixed placeholder text instead of the key's
    // text.
    title = strings ? strings->fGetWideText(key.c_str()) : L"etwas";

    const pugi::xml_attribute starsText = element.attribute("stars2pass");
    if (!starsText)
        return false;
    // Any int is accepted for stars2pass. A negative value makes fUpdateFirstLevelLock open the
    // first level at any star total.
    if (!ZOR_GF::fReadWhole(starsText, INT_MIN, INT_MAX, &stars2pass))
        return fRefuse(starsText, "lies beyond the int range");

    const pugi::xml_attribute priceText = element.attribute("price");
    if (!priceText)
        return false;
    // Paid out of the player's coins.
    if (!ZOR_GF::fReadWhole(priceText, 0, ZOR_GF::kMaxAmount, &price))
        return fRefuse(priceText, "is not a price of 0 to " + std::to_string(ZOR_GF::kMaxAmount) + " coins");

    const pugi::xml_attribute pathText = element.attribute("path");
    if (!pathText)
        return false;
    path = pathText.value();

    background = std::make_unique<ZOR_GF::G_SPRITE>(element.child("background"));
    return true;
}
}

/*
 * Keeps a named set of sounds described by an XML document from the repository. fLoad accepts only
 * a document with a "sounds" child, releasing any earlier document first, even when the new one
 * fails. fLoadSounds then asks the repository for each entry's sound into a map by name, which the
 * lookups read. fReleaseSounds hands the sounds back, and the destructor also returns the
 * document.
 */
#include "engine/soundbanks/ZC_SOUND_SET.h"

#include <pugixml.hpp>

#include "engine/core/ZC_DATA_NUMBERS.h"
#include "engine/core/ZS_DATA_SOURCE.h"
#include "engine/files/ZC_REPOSITORY.h"

namespace ZOR
{
ZC_SOUND_SET::~ZC_SOUND_SET()
{
    fReleaseSounds();
    if (document && zcREPOSITORY)
        zcREPOSITORY->fReleaseXml(document);
}

bool ZC_SOUND_SET::fLoad(const char* resourceName)
{
    if (!zcREPOSITORY || !resourceName)
        return false;
    if (document)
    {
        zcREPOSITORY->fReleaseXml(document);
        document = nullptr;
    }
    pugi::xml_document* loaded = zcREPOSITORY->fGetXml(resourceName);
    if (!loaded)
        return false;
    if (!loaded->child("sounds"))
    {
        zcREPOSITORY->fReleaseXml(loaded);
        return false;
    }
    document = loaded;
    name = resourceName;
    return true;
}

void ZC_SOUND_SET::fLoadSounds()
{
    if (!document || !zcREPOSITORY)
        return;
    const ZS_DATA_SOURCE source("sound set", name);
    for (pugi::xml_node entry : document->child("sounds").children())
    {
        pugi::xml_attribute soundName = entry.attribute("name");
        pugi::xml_attribute path = entry.attribute("path");
        pugi::xml_attribute count = entry.attribute("buffcount");
        pugi::xml_attribute streamed = entry.attribute("streamed");
        // An entry lacking any of the four attributes is skipped, and a repeated name keeps the
        // first entry's sound.
        if (!soundName || !path || !count || !streamed || sounds.count(soundName.value()))
            continue;
        int buffers = 0;
        fReadIntAttribute(count, 0, INT32_MAX, &buffers, "the count is 0");
        sounds[soundName.value()] = zcREPOSITORY->fGetSound(path.value(), buffers, streamed.as_bool());
    }
}

void ZC_SOUND_SET::fReleaseSounds()
{
    // Without a repository nothing is handed back, yet the map is still emptied.
    if (zcREPOSITORY)
        for (auto& entry : sounds)
            if (entry.second)
                zcREPOSITORY->fReleaseSound(entry.second);
    sounds.clear();
}

ZC_SOUND* ZC_SOUND_SET::fGetSound(const std::string& soundName) const
{
    auto found = sounds.find(soundName);
    return found == sounds.end() ? nullptr : found->second;
}

bool ZC_SOUND_SET::fHasSound(const std::string& soundName) const
{
    // Also true for a name whose sound came back null, where fGetSound gives null too.
    return sounds.count(soundName) != 0;
}
}

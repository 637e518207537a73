/*
 * Builds named groups of sound descriptions from XML and plays them through the sounds the
 * repository hands out. ZC_SOUND_MANAGER maps group names to ZS_SOUND_GROUP, and each group maps
 * sound names to a ZS_SOUND_DESC holding the path, the flags and a fetched ZC_SOUND, or null. A
 * sound must be fetched with fLoadSound or fLoadAll before it can play. fReleaseSound hands the
 * sound back and clears the handle. Play lists walk a group's map, moving on once the current
 * sound is no longer active, at a period counted in frame time.
 */
#include "engine/soundbanks/ZC_SOUND_MANAGER.h"

#include <vector>

#include "engine/core/ZC_DATA_NUMBERS.h"
#include "engine/core/ZC_TIMER.h"
#include "engine/files/ZC_REPOSITORY.h"
#include "engine/sound/ZC_SOUND.h"

namespace ZOR
{
ZS_SOUND_GROUP::~ZS_SOUND_GROUP()
{
    for (auto& entry : descriptions)
        delete entry.second;
}

void ZS_SOUND_GROUP::fLoad(pugi::xml_node group)
{
    for (pugi::xml_node child : group.children())
    {
        if (child.type() != pugi::node_element)
            continue;
        ZS_SOUND_DESC* desc = new ZS_SOUND_DESC;
        desc->name = child.attribute("name").value();
        desc->path = child.attribute("path").value();
        // An absent looped or streamed attribute reads as false, so the flag is 0.
        desc->looped = child.attribute("looped").as_bool() ? 1 : 0;
        desc->streamed = child.attribute("streamed").as_bool() ? 1 : 0;
        // Absent, 0; a count of buffers is no fraction and not below 0.
        fReadIntAttribute(child.attribute("cnt_buffers"), 0, INT32_MAX, &desc->bufferCount, "the count is 0");
        // A name seen twice keeps the later description; the earlier one goes through fDelete, so
        // its fetched sound is handed back first.
        ZS_SOUND_DESC*& slot = descriptions[desc->name];
        if (slot)
            fDelete(slot);
        slot = desc;
    }
}

void ZS_SOUND_GROUP::fDelete(ZS_SOUND_DESC* desc)
{
    // A replaced description may hold a fetched sound: hand it back rather than lose the count.
    fReleaseSound(desc);
    delete desc;
}

void ZS_SOUND_GROUP::fLoadAll()
{
    for (auto& entry : descriptions)
        fLoadSound(entry.second);
}

void ZS_SOUND_GROUP::fLoadSound(ZS_SOUND_DESC* desc)
{
    // A description that already holds a sound is left alone, so loading a group twice does not
    // fetch twice.
    if (!desc || desc->sound || !zcREPOSITORY)
        return;
    desc->sound = zcREPOSITORY->fGetSound(desc->path.c_str(), desc->bufferCount, desc->streamed != 0);
}

void ZS_SOUND_GROUP::fReleaseAll()
{
    for (auto& entry : descriptions)
        fReleaseSound(entry.second);
}

void ZS_SOUND_GROUP::fReleaseSound(ZS_SOUND_DESC* desc)
{
    if (!desc || !desc->sound)
        return;
    if (zcREPOSITORY)
        zcREPOSITORY->fReleaseSound(desc->sound);
    // The repository may unload it at its next collect: a kept handle would dangle.
    desc->sound = nullptr;
}

void ZS_SOUND_GROUP::fClear()
{
    for (auto& entry : descriptions)
        delete entry.second;
    descriptions.clear();
    // The old iterator pointed into the cleared map. Setting it to end() makes the next step start
    // again at the first entry.
    current = descriptions.end();
    playListOn = 0;
}

void ZS_SOUND_GROUP::fSetVolume(float percent)
{
    // The volume is a percentage: 50 gives a gain of 0.5. The lock is held over the whole loop, so
    // every sound of the group gets the new gain under one hold.
    volume = percent / 100.0f;
    ZS_SOUND_LOCK_GUARD guard;
    for (auto& entry : descriptions)
        if (entry.second->sound)
            entry.second->sound->fSetGain(volume);
}

ZS_SOUND_DESC* ZS_SOUND_GROUP::fFind(const std::string& name) const
{
    auto found = descriptions.find(name);
    return found == descriptions.end() ? nullptr : found->second;
}

int ZS_SOUND_GROUP::fPlayNamed(const std::string& name)
{
    return fRestart(fFind(name));
}

int ZS_SOUND_GROUP::fRestart(ZS_SOUND_DESC* desc)
{
    if (!desc || !desc->sound)
        return -1;
    // This test is also false for a NaN volume. A silent group answers 1 without starting
    // anything.
    if (!(volume > 0.0f))
        return 1;
    // The sound keeps the gain and applies it when it takes its source.
    desc->sound->fSetGain(volume);
    // fRestart stops the sound first, which rewinds it, so a sound that is already playing starts
    // again from its beginning.
    desc->sound->fRestart();
    return 1;
}

int ZS_SOUND_GROUP::fPlayNamedAfter(const std::string& name, float seconds)
{
    return fPlayAfter(fFind(name), seconds);
}

int ZS_SOUND_GROUP::fPlayAfter(ZS_SOUND_DESC* desc, float seconds)
{
    if (!desc || !desc->sound)
        return -1;
    if (!(volume > 0.0f))
        return 1;
    // The sound keeps the gain, so it starts at the group volume when its delay runs out.
    desc->sound->fSetGain(volume);
    desc->sound->fPlayAfter(seconds);
    return 1;
}

float ZS_SOUND_GROUP::fGetLength(const std::string& name) const
{
    ZS_SOUND_DESC* desc = fFind(name);
    // Answers 0 when the name is unknown or its sound has not been fetched.
    return desc && desc->sound ? float(desc->sound->fGetDuration()) : 0.0f;
}

int ZS_SOUND_GROUP::fStartPlayList()
{
    if (descriptions.empty())
        return -1;
    // The list begins at the map's first entry. playListOn is set even when that entry's sound is
    // not fetched and fRestart answers -1.
    current = descriptions.begin();
    fRestart(current->second);
    playListOn = 1;
    return 1;
}

void ZS_SOUND_GROUP::fStepPlayList()
{
    if (descriptions.empty())
        return;
    if (current != descriptions.end())
    {
        ZC_SOUND* sound = current->second->sound;
        // An active current sound holds the list where it is. A sound that was never fetched
        // counts as finished, so the list steps past it.
        if (sound && sound->fIsActive())
            return;
        ++current;
    }
    // Past the last entry, the list wraps back to the first.
    if (current == descriptions.end())
        current = descriptions.begin();
    // At volume 0 this restarts nothing and the list moves on silently.
    fRestart(current->second);
}

ZC_SOUND_MANAGER::~ZC_SOUND_MANAGER()
{
    for (auto& entry : groups)
        delete entry.second;
    groups.clear();
}

int ZC_SOUND_MANAGER::fLoad(pugi::xml_node element)
{
    for (pugi::xml_node child : element.children())
    {
        if (child.type() != pugi::node_element)
            continue;
        ZS_SOUND_GROUP* group = new ZS_SOUND_GROUP;
        group->fLoad(child);
        // A group is keyed by the element's name attribute. A repeated name releases the old
        // group's sounds before deleting it, because the group's destructor only deletes its
        // descriptions.
        ZS_SOUND_GROUP*& slot = groups[child.attribute("name").value()];
        if (slot)
        {
            slot->fReleaseAll();
            delete slot;
        }
        slot = group;
    }
    return 1;
}

ZS_SOUND_GROUP* ZC_SOUND_MANAGER::fFindGroup(const std::string& group) const
{
    auto found = groups.find(group);
    return found == groups.end() ? nullptr : found->second;
}

int ZC_SOUND_MANAGER::fLoadGroup(const std::string& group)
{
    ZS_SOUND_GROUP* g = fFindGroup(group);
    if (!g)
        return 0;
    g->fLoadAll();
    return 1;
}

int ZC_SOUND_MANAGER::fReleaseGroup(const std::string& group)
{
    ZS_SOUND_GROUP* g = fFindGroup(group);
    if (!g)
        return 0;
    g->fReleaseAll();
    return 1;
}

int ZC_SOUND_MANAGER::fClearGroup(const std::string& group)
{
    ZS_SOUND_GROUP* g = fFindGroup(group);
    if (!g)
        return 0;
    g->fClear();
    return 1;
}

int ZC_SOUND_MANAGER::fSetGroupVolume(const std::string& group, float percent)
{
    ZS_SOUND_GROUP* g = fFindGroup(group);
    if (!g)
        return -1;
    g->fSetVolume(percent);
    return 1;
}

int ZC_SOUND_MANAGER::fPlaySound(const std::string& group, const std::string& name)
{
    ZS_SOUND_GROUP* g = fFindGroup(group);
    return g ? g->fPlayNamed(name) : -1;
}

int ZC_SOUND_MANAGER::fPlaySoundDelayed(const std::string& group, const std::string& name, float seconds)
{
    ZS_SOUND_GROUP* g = fFindGroup(group);
    return g ? g->fPlayNamedAfter(name, seconds) : -1;
}

float ZC_SOUND_MANAGER::fGetSoundLength(const std::string& group, const std::string& name)
{
    ZS_SOUND_GROUP* g = fFindGroup(group);
    return g ? g->fGetLength(name) : 0.0f;
}

int ZC_SOUND_MANAGER::fStartPlayList(const std::string& group, float period)
{
    playListsOn = 1;
    ZS_SOUND_GROUP* g = fFindGroup(group);
    if (!g)
        return -1;
    playListPeriod = period;
    // The timer restarts at 0, so the first step comes one full period after the start.
    playListTimer = 0.0f;
    return g->fStartPlayList();
}

void ZC_SOUND_MANAGER::fUpdatePlayLists()
{
    if (!playListsOn)
        return;
    // With a period of 2 and frames of 0.5, the timer reads 0.5, 1.0, 1.5, then 2.0. That fourth
    // call steps every group whose list is on and sets the timer back to 0.
    playListTimer += zcFRAME_DELTA;
    if (playListTimer < playListPeriod)
        return;
    playListTimer = 0.0f;
    for (auto& entry : groups)
        if (entry.second->playListOn)
            entry.second->fStepPlayList();
}

int ZC_SOUND_MANAGER::fCountSounds() const
{
    int total = 0;
    for (const auto& entry : groups)
        total += entry.second->fGetCount();
    return total;
}
}

#include "engine/files/ZC_REPOSITORY.h"

#include "engine/core/ZC_TEXT_UTILS.h"
#include "engine/core/ZS_CALLBACK.h"
#include "engine/core/ZS_DATA_SOURCE.h"
#include "engine/files/ZC_FILE_LIMITS.h"
#include "engine/files/ZC_FILE_SYSTEM.h"
#include "engine/files/ZC_ZIP_PACKAGE.h"
#include "engine/render/ZC_RENDER.h"
#include "engine/sound/ZC_SOUND_SYSTEM.h"

#include <algorithm>
#include <pugixml.hpp>

namespace ZOR
{
ZC_REPOSITORY* zcREPOSITORY = nullptr;

namespace
{
void fReportFileError(const char* text)
{
    zcLAST_ERROR = text;
    fInvoke(zcON_FILE_ERROR);
}

ZS_TEXTURE* fDefaultTexture()
{
    return zcRENDER ? zcRENDER->fGetDefaultTexture() : nullptr;
}

// Frees what an entry holds, by kind. Textures go back to the renderer (which refuses its
// default texture) while there is one; a renderer that is gone has freed them itself.
void fFreeHeld(ZS_RESOURCE* entry)
{
    switch (entry->kind)
    {
    case RESOURCE_TEXTURE:
        if (zcRENDER)
            zcRENDER->fReleaseTexture(static_cast<ZS_TEXTURE*>(entry->data));
        break;
    case RESOURCE_SOUND:
        // Off the sound list (under the sound lock) first: the sound thread reads the bytes.
        if (zcSOUND_SYSTEM)
            zcSOUND_SYSTEM->fRemoveSound(static_cast<ZC_SOUND*>(entry->data));
        delete[] entry->soundBytes;
        entry->soundBytes = nullptr;
        break;
    case RESOURCE_XML:
        delete static_cast<pugi::xml_document*>(entry->data);
        break;
    case RESOURCE_BYTES_READ:
    case RESOURCE_BYTES:
        delete[] static_cast<uint8_t*>(entry->data);
        break;
    default:
        break;
    }
}

// What the entry holds as that kind, or null.
void* fHeldAs(const ZS_RESOURCE* entry, int kind)
{
    return entry->loaded && entry->kind == kind ? entry->data : nullptr;
}

// A request hands the resource out to one more user.
template <class T>
T* fCounted(ZS_RESOURCE* entry, T* resource)
{
    if (resource)
        ++entry->count;
    return resource;
}

// An entry as a maintainer finds it on disk: the package, then the member.
std::string fDiskName(const ZS_RESOURCE* entry)
{
    return entry->group.empty() ? entry->fileName : entry->group + "/" + entry->fileName;
}

// What a log line calls the entry as a kind of resource: a request for raw bytes goes by the
// file's own kind.
const char* fKindName(const ZS_RESOURCE* entry, int kind)
{
    switch (kind)
    {
    case RESOURCE_TEXTURE:
        return "picture";
    case RESOURCE_SOUND:
        return "sound";
    case RESOURCE_XML:
        return "XML document";
    default:
        return fGetFileKindName(fGetFileKind(entry->fileName));
    }
}

// The default texture is the renderer's; an entry holding it holds nothing of its own.
bool fHoldsSomething(const ZS_RESOURCE* entry)
{
    if (entry->kind == RESOURCE_TEXTURE && entry->data == fDefaultTexture())
        return false;
    return entry->loaded || entry->data;
}
}

ZS_RESOURCE* fCreateResource(const std::string& fileName)
{
    return new ZS_RESOURCE(fileName);
}

bool ZS_RESOURCE::fRelease()
{
    --count;
    return count <= 0;
}

bool ZS_RESOURCE::fRequestRelease()
{
    releaseRequested = 1;
    return !loaded;
}

bool ZS_RESOURCE::fUnload()
{
    if (count > 0)
        return false;
    // Unused: a later request may try the file again.
    failedKinds = 0;
    if (!loaded)
        return true;
    fFreeHeld(this);
    kind = RESOURCE_NONE;
    size = 0;
    count = 0;
    data = nullptr;
    loaded = 0;
    return true;
}

ZS_RESOURCE* ZS_RESOURCE_GROUP::fFind(const std::string& fileName) const
{
    const auto found = entries.find(fileName);
    return found == entries.end() ? nullptr : found->second;
}

ZS_RESOURCE* ZS_RESOURCE_GROUP::fFindByData(const void* data) const
{
    for (const auto& item : entries)
        if (item.second->data == data)
            return item.second;
    return nullptr;
}

ZS_RESOURCE* ZS_RESOURCE_GROUP::fInsert(ZS_RESOURCE* entry)
{
    ZS_RESOURCE*& slot = entries[entry->fileName];
    ZS_RESOURCE* replaced = slot;
    slot = entry;
    return replaced == entry ? nullptr : replaced;
}

int ZS_RESOURCE_GROUP::fUnloadUnreferenced()
{
    int unreferenced = 0;
    for (const auto& item : entries)
        if (item.second->fUnload())
            ++unreferenced;
    return unreferenced;
}

bool ZS_RESOURCE_GROUP::fRequestRemoval()
{
    removeRequested = 1;
    for (const auto& item : entries)
        if (!item.second->fRequestRelease())
            return true;
    return false;
}

void ZS_RESOURCE_GROUP::fDeleteEntries()
{
    for (const auto& item : entries)
        delete item.second;
    entries.clear();
}

bool ZS_RESOURCE_GROUP::fHasLoadedEntry() const
{
    return std::any_of(entries.begin(), entries.end(), [](const auto& item) { return item.second->loaded != 0; });
}

ZC_REPOSITORY::~ZC_REPOSITORY()
{
    // Documents and bytes are ours to free; nothing else can reach them after this.
    auto release = [](ZS_RESOURCE* entry) {
        fFreeHeld(entry);
        delete entry;
    };
    for (const auto& item : mainMap)
        release(item.second);
    for (ZS_RESOURCE_GROUP* group : groups)
    {
        for (const auto& item : group->entries)
            release(item.second);
        delete group;
    }
    for (ZS_RESOURCE* entry : detached)
        release(entry);
    if (zcREPOSITORY == this)
        zcREPOSITORY = nullptr;
}

int ZC_REPOSITORY::fRegister(const char* name, const char* password)
{
    if (!name)
        return -1;
    if (!*name)
        return fScanDataRoot() ? 1 : 0;
    return fRegisterGroup(name, password);
}

namespace
{
// The one line for a package of more members than any package holds (members 0: not counted).
void fReportTooManyMembers(const char* what, const std::string& name, uint64_t members, const char* things)
{
    const ZS_DATA_SOURCE source(what, name);
    const std::string limit = std::to_string(PACKAGE_MAX_MEMBERS) + " " + things + " a package may hold";
    fReportData((members ? std::to_string(members) + " " + things + ", more than the " : std::string("more than the ")) +
                limit + "; not mounted");
}
}

int ZC_REPOSITORY::fRegisterGroup(const char* name, const char* password)
{
    // Group names come from data files: none may reach out of the data root.
    if (!name || !fIsPathInside(name))
        return -1;
    const std::string path = std::string(fGetFileSystem()->fGetDataRoot()) + name;
    std::vector<std::string> names;
    uint64_t members = 0;
    switch (fGetPathKind(path.c_str()))
    {
    case 1:
        if (fListPackage(path.c_str(), names, &members) == ZIP_REFUSED_TOO_MANY_MEMBERS)
        {
            // The zip reader stops counting one past the limit when the directory states no more.
            fReportTooManyMembers("package", name, members > PACKAGE_MAX_MEMBERS + 1 ? members : 0, "members");
            return -1;
        }
        if (names.empty())
        {
            // A file where a group is named: the product's package, damaged or of another kind.
            const ZS_DATA_SOURCE source("package", name);
            fReportData("no zip package the game can read (cut short, damaged, empty or no regular file); not mounted");
            return -1;
        }
        break;
    case 2:
        // A folder stands in for a package, with the same bound: each file is an entry.
        if (fListFolder(path.c_str(), names, false, "*", PACKAGE_MAX_MEMBERS, &members) ==
            FILE_REFUSED_TOO_MANY_MEMBERS)
        {
            fReportTooManyMembers("folder", name, members, "files");
            return -1;
        }
        break;
    default:
        return -1;
    }
    if (names.empty())
        return -1;

    ZS_RESOURCE_GROUP* group = fFindGroup(name);
    if (group)
    {
        // Mounting again cancels an unmount that waited for its resources.
        group->removeRequested = 0;
        if (group->entries.size() == names.size())
            return -110;
    }
    else
    {
        group = new ZS_RESOURCE_GROUP(name, password ? password : "");
        groups.push_back(group);
    }
    for (auto it = names.rbegin(); it != names.rend(); ++it)
    {
        ZS_RESOURCE* entry = fCreateResource(*it);
        entry->group = name;
        entry->password = password ? password : "";
        fDispose(group->fInsert(entry));
    }
    return 1;
}

bool ZC_REPOSITORY::fScanDataRoot()
{
    std::vector<std::string> names;
    uint64_t files = 0;
    const char* root = fGetFileSystem()->fGetDataRoot();
    if (fListFolder(root, names, false, "*", PACKAGE_MAX_MEMBERS, &files) == FILE_REFUSED_TOO_MANY_MEMBERS)
    {
        fReportTooManyMembers("folder", root, files, "files");
        return false;
    }
    if (names.empty())
    {
        if (mainMap.empty())
            fReportFileError("Main repository is empty");
        return false;
    }
    for (auto it = names.rbegin(); it != names.rend(); ++it)
    {
        ZS_RESOURCE*& slot = mainMap[*it];
        ZS_RESOURCE* replaced = slot;
        slot = fCreateResource(*it);
        fDispose(replaced);
    }
    return true;
}

bool ZC_REPOSITORY::fUnregister(const char* name)
{
    if (!name)
        return true;
    if (!*name)
        return fUnregisterAll();
    return fUnregisterGroup(name);
}

bool ZC_REPOSITORY::fUnregisterAll()
{
    for (const auto& item : mainMap)
        item.second->releaseRequested = 1;
    return mainMap.empty();
}

bool ZC_REPOSITORY::fUnregisterGroup(const char* name)
{
    ZS_RESOURCE_GROUP* group = name ? fFindGroup(name) : nullptr;
    if (!group)
        return true;
    if (!group->fRequestRemoval())
    {
        group->fDeleteEntries();
        groups.erase(std::find(groups.begin(), groups.end(), group));
        delete group;
    }
    return true;
}

int ZC_REPOSITORY::fCollect()
{
    int unreferenced = 0;
    for (auto it = groups.begin(); it != groups.end();)
    {
        ZS_RESOURCE_GROUP* group = *it;
        unreferenced += group->fUnloadUnreferenced();
        // An unmount that had to wait for a resource in use finishes once nothing is loaded.
        if (group->removeRequested && !group->fHasLoadedEntry())
        {
            group->fDeleteEntries();
            delete group;
            it = groups.erase(it);
        }
        else
            ++it;
    }
    unreferenced += fCollectMain();
    unreferenced += fCollectDetached();
    return unreferenced;
}

int ZC_REPOSITORY::fCollectMain()
{
    int unreferenced = 0;
    for (auto it = mainMap.begin(); it != mainMap.end();)
    {
        ZS_RESOURCE* entry = it->second;
        if (entry->fUnload())
        {
            ++unreferenced;
            if (entry->releaseRequested)
            {
                delete entry;
                it = mainMap.erase(it);
                continue;
            }
        }
        ++it;
    }
    return unreferenced;
}

int ZC_REPOSITORY::fCollectDetached()
{
    int unreferenced = 0;
    for (auto it = detached.begin(); it != detached.end();)
    {
        if ((*it)->fUnload())
        {
            ++unreferenced;
            delete *it;
            it = detached.erase(it);
        }
        else
            ++it;
    }
    return unreferenced;
}

ZS_RESOURCE* ZC_REPOSITORY::fFind(const char* name) const
{
    if (!name)
        return nullptr;
    const std::string text = name;
    const int blanks = fCountSpaces(text);
    if (blanks == 0)
        return fFindAnywhere(text);
    if (blanks > 1)
        return nullptr;
    const std::vector<std::string> pieces = fSplitString(text, ' ', true);
    const ZS_RESOURCE_GROUP* group = fFindGroup(pieces[0]);
    if (!group)
        return fFindAnywhere(text);
    return pieces.size() < 2 ? nullptr : group->fFind(pieces[1]);
}

ZS_RESOURCE* ZC_REPOSITORY::fFindAnywhere(const std::string& fileName) const
{
    const auto found = mainMap.find(fileName);
    if (found != mainMap.end())
        return found->second;
    for (const ZS_RESOURCE_GROUP* group : groups)
        if (ZS_RESOURCE* entry = group->fFind(fileName))
            return entry;
    return nullptr;
}

ZS_RESOURCE_GROUP* ZC_REPOSITORY::fFindGroup(const std::string& name) const
{
    for (ZS_RESOURCE_GROUP* group : groups)
        if (group->name == name)
            return group;
    return nullptr;
}

ZS_RESOURCE* ZC_REPOSITORY::fFindByData(const void* data) const
{
    if (!data)
        return nullptr;
    for (const auto& item : mainMap)
        if (item.second->data == data)
            return item.second;
    for (const ZS_RESOURCE_GROUP* group : groups)
        if (ZS_RESOURCE* entry = group->fFindByData(data))
            return entry;
    for (ZS_RESOURCE* entry : detached)
        if (entry->data == data)
            return entry;
    return nullptr;
}

void ZC_REPOSITORY::fDetach(ZS_RESOURCE* entry)
{
    // Still used under its old kind: its users release it by pointer later.
    if (fHoldsSomething(entry) && !entry->fUnload())
        detached.push_back(new ZS_RESOURCE(*entry));
    entry->data = nullptr;
    entry->soundBytes = nullptr;
    entry->size = 0;
    entry->count = 0;
    entry->kind = RESOURCE_NONE;
    entry->loaded = 0;
}

ZS_RESOURCE* ZC_REPOSITORY::fReadFor(ZS_RESOURCE* entry, int kind, ZS_RESOURCE& scratch)
{
    // Asking again costs nothing: a label naming a picture as its font, a thousand times over,
    // reads it once.
    if (entry->failedKinds & (1u << kind))
        return nullptr;
    ZS_RESOURCE* read = entry;
    if (fHoldsSomething(entry))
    {
        scratch.group = entry->group;
        scratch.password = entry->password;
        read = &scratch;
    }
    else
        fDetach(entry);
    std::string problem;
    const int result = fGetFileSystem()->fLoadResource(read, &problem);
    if (result == 1)
        return read;
    const bool refused = result == FILE_REFUSED_TOO_LARGE || result == FILE_REFUSED_NOT_REGULAR || result == -109;
    const bool told = kind == RESOURCE_TEXTURE || kind == RESOURCE_SOUND || refused;
    // Bytes that cannot be read are told once, whatever kind asked.
    fFail(entry, read, kind, told ? (problem.empty() ? std::string("it cannot be read") : problem) : std::string(),
          RESOURCE_BYTES_READ);
    return nullptr;
}

void ZC_REPOSITORY::fInstall(ZS_RESOURCE* entry, ZS_RESOURCE* read, void* data, int kind)
{
    if (read != entry)
    {
        fDetach(entry);
        entry->size = read->size;
    }
    entry->data = data;
    entry->kind = kind;
    entry->loaded = 1;
}

void ZC_REPOSITORY::fFail(ZS_RESOURCE* entry, ZS_RESOURCE* read, int kind, const std::string& reason, int toldAs)
{
    fGetFileSystem()->fUnloadBytes(read);
    entry->failedKinds |= uint8_t(1u << kind);
    if (reason.empty())
        return;
    // What it was read as before stays, and stays the only copy.
    const std::string kept = read == entry ? std::string()
                                           : std::string("; it stays the ") + fKindName(entry, entry->kind) +
                                                 " it was read as";
    fReportOnce(entry, kind, reason + "; left out" + kept, toldAs < 0 ? kind : toldAs);
}

void ZC_REPOSITORY::fReportOnce(ZS_RESOURCE* entry, int kind, const std::string& text, int toldAs)
{
    if (entry->reportedKinds & (1u << toldAs))
        return;
    entry->reportedKinds |= uint8_t(1u << toldAs);
    const ZS_DATA_SOURCE source(fKindName(entry, kind), fDiskName(entry));
    fReportData(text);
}

void ZC_REPOSITORY::fReportMissing(const char* name, const char* what, const char* outcome)
{
    // No name is no picture named: nothing to tell.
    if (!name || !*name || !missingReported.insert(std::string(what) + " " + name).second)
        return;
    const ZS_DATA_SOURCE source(what, name);
    fReportData(std::string("not in the data; ") + outcome);
}

void ZC_REPOSITORY::fDispose(ZS_RESOURCE* entry)
{
    if (!entry)
        return;
    if (fHoldsSomething(entry) && !entry->fUnload())
    {
        detached.push_back(entry);
        return;
    }
    delete entry;
}

ZS_TEXTURE* ZC_REPOSITORY::fGetTexture(const char* name)
{
    ZS_RESOURCE* entry = fFind(name);
    if (!entry)
        fReportMissing(name, "picture", "left out");
    return entry ? fCounted(entry, fLoadTexture(entry)) : fDefaultTexture();
}

ZS_TEXTURE* ZC_REPOSITORY::fLoadTexture(ZS_RESOURCE* entry)
{
    if (void* held = fHeldAs(entry, RESOURCE_TEXTURE))
        return static_cast<ZS_TEXTURE*>(held);
    ZS_RESOURCE scratch(entry->fileName);
    ZS_RESOURCE* read = fReadFor(entry, RESOURCE_TEXTURE, scratch);
    if (!read)
        return fDefaultTexture();
    ZS_TEXTURE* texture = zcRENDER ? zcRENDER->fLoadTextureMemory(read->data, read->size) : nullptr;
    fGetFileSystem()->fUnloadBytes(read);
    if (!texture)
        return nullptr;
    if (texture == fDefaultTexture())
    {
        // The renderer says why, with its figure (a size past any screen).
        fFail(entry, read, RESOURCE_TEXTURE, zcRENDER->fGetLastRefusal());
        // An entry that held something else keeps it; one that held nothing holds the default
        // texture, which releasing never frees.
        if (read != entry)
            return texture;
    }
    fInstall(entry, read, texture, RESOURCE_TEXTURE);
    return texture;
}

ZC_SOUND* ZC_REPOSITORY::fGetSound(const char* name, int bufferCount, bool flag)
{
    ZS_RESOURCE* entry = fFind(name);
    if (!entry)
        fReportMissing(name, "sound", "left out");
    return entry ? fCounted(entry, fLoadSound(entry, bufferCount, flag)) : nullptr;
}

ZC_SOUND* ZC_REPOSITORY::fLoadSound(ZS_RESOURCE* entry, int bufferCount, bool flag)
{
    if (void* held = fHeldAs(entry, RESOURCE_SOUND))
        return static_cast<ZC_SOUND*>(held);
    ZS_RESOURCE scratch(entry->fileName);
    ZS_RESOURCE* read = fReadFor(entry, RESOURCE_SOUND, scratch);
    if (!read)
        return nullptr;
    ZC_SOUND* sound =
        zcSOUND_SYSTEM ? zcSOUND_SYSTEM->fCreateSound(read->data, read->size, bufferCount, flag) : nullptr;
    if (!sound)
    {
        // The sound system says why, with its figure (a length past what is decoded whole).
        std::string why;
        if (zcSOUND_SYSTEM)
        {
            why = zcSOUND_SYSTEM->fGetLastRefusal();
            if (why.empty())
                why = "no Ogg Vorbis sound the game can play";
        }
        fFail(entry, read, RESOURCE_SOUND, why);
        return nullptr;
    }
    // The sound reads its bytes for as long as it lives.
    uint8_t* bytes = static_cast<uint8_t*>(read->data);
    read->data = nullptr;
    fInstall(entry, read, sound, RESOURCE_SOUND);
    entry->soundBytes = bytes;
    return sound;
}

pugi::xml_document* ZC_REPOSITORY::fGetXml(const char* name)
{
    ZS_RESOURCE* entry = fFind(name);
    return entry ? fCounted(entry, fLoadXml(entry)) : nullptr;
}

pugi::xml_document* ZC_REPOSITORY::fLoadXml(ZS_RESOURCE* entry)
{
    if (void* held = fHeldAs(entry, RESOURCE_XML))
        return static_cast<pugi::xml_document*>(held);
    ZS_RESOURCE scratch(entry->fileName);
    ZS_RESOURCE* read = fReadFor(entry, RESOURCE_XML, scratch);
    if (!read)
        return nullptr;
    // Each element costs a parsed node and often a widget or an object built from it: the
    // bytes' limit alone lets a file of tiny elements cost many times its size.
    const size_t elements = fCountXmlElements(read->data, read->size);
    if (elements > XML_MAX_ELEMENTS)
    {
        fFail(entry, read, RESOURCE_XML,
              std::to_string(elements) + " elements, more than the " + std::to_string(XML_MAX_ELEMENTS) +
                  " a document may hold");
        return nullptr;
    }
    auto* document = new pugi::xml_document;
    const pugi::xml_parse_result parsed =
        document->load_buffer(read->data, read->size, pugi::parse_default, pugi::encoding_auto);
    if (!parsed)
    {
        delete document;
        fFail(entry, read, RESOURCE_XML, fDescribeXmlError(parsed));
        return nullptr;
    }
    fGetFileSystem()->fUnloadBytes(read);
    fInstall(entry, read, document, RESOURCE_XML);
    entry->count = 0;
    return document;
}

void* ZC_REPOSITORY::fGetBytes(const char* name)
{
    ZS_RESOURCE* entry = fFind(name);
    return entry ? fCounted(entry, fLoadBytes(entry)) : nullptr;
}

void* ZC_REPOSITORY::fLoadBytes(ZS_RESOURCE* entry)
{
    if (void* held = fHeldAs(entry, RESOURCE_BYTES))
        return held;
    ZS_RESOURCE scratch(entry->fileName);
    ZS_RESOURCE* read = fReadFor(entry, RESOURCE_BYTES, scratch);
    if (!read)
    {
        fReportFileError("Cant load res ");
        return nullptr;
    }
    void* bytes = read->data;
    read->data = nullptr;
    fInstall(entry, read, bytes, RESOURCE_BYTES);
    return bytes;
}

bool ZC_REPOSITORY::fReleaseTexture(const void* texture)
{
    if (texture && texture == fDefaultTexture())
        return false;
    ZS_RESOURCE* entry = fFindByData(texture);
    if (!entry)
        return false;
    entry->fRelease();
    return true;
}

bool ZC_REPOSITORY::fReleaseXml(const void* document)
{
    if (ZS_RESOURCE* entry = fFindByData(document))
        entry->fRelease();
    return false;
}

bool ZC_REPOSITORY::fReleaseSound(const ZC_SOUND* sound)
{
    ZS_RESOURCE* entry = fFindByData(sound);
    return entry && entry->fRelease();
}

int ZC_REPOSITORY::fReleaseBytes(const char* name)
{
    if (ZS_RESOURCE* entry = fFind(name))
        entry->fRelease();
    return 0;
}

bool ZC_REPOSITORY::fReleaseByName(const char* name)
{
    if (ZS_RESOURCE* entry = fFind(name))
        entry->fRelease();
    return false;
}

int ZC_REPOSITORY::fMoveGroup(const char* target, const char* source)
{
    ZS_RESOURCE_GROUP* from = source ? fFindGroup(source) : nullptr;
    if (!from || !target)
        return -1;
    ZS_RESOURCE_GROUP* to = *target ? fFindGroup(target) : nullptr;
    if (*target && !to)
        return -1;
    std::map<std::string, ZS_RESOURCE*>& into = to ? to->entries : mainMap;
    for (auto it = from->entries.begin(); it != from->entries.end();)
    {
        if (into.count(it->first))
        {
            ++it;
            continue;
        }
        into[it->first] = it->second;
        it = from->entries.erase(it);
    }
    return -1;
}

int ZC_REPOSITORY::fMoveGroupToMain(const char* source)
{
    return fMoveGroup("", source);
}
}

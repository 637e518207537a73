// Any bytes as the user's game.xml in the save folder (a scratch folder stands in for the
// application-data folder): read, written back durably and read again, which must give the
// same full-screen flag and the current save version. The same document's children are also
// offered to the edition reader, as editions.xml's are, and every attribute value is judged as
// game.xml's names and resource_list.xml's locations are: what is taken must stay in its folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <pugixml.hpp>

#include "ZT_FUZZ_FILES.h"
#include "engine/files/ZC_FILE_SYSTEM.h"
#include "game/puzzle/GG_PLAYER_SHELL.h"
#include "game/shell/GG_CONFIG.h"

using namespace game;
namespace fs = std::filesystem;

namespace
{
// The scratch application-data folder, removed when the program ends.
struct ZT_APP_DATA
{
    const std::string folder = ZT_FUZZ::fScratchPath("appdata");
    ~ZT_APP_DATA()
    {
        std::error_code failure;
        fs::remove_all(folder, failure);
    }
};

const std::string& fAppData()
{
    static const ZT_APP_DATA appData;
    return appData.folder;
}

// A name taken as a folder name names a child of the folder; a location taken as a path leads
// below it. Judged on the path's own text, as the system would resolve it.
void fCheckPathNames(const pugi::xml_document& document)
{
    const fs::path root("/root");
    // Walked without recursion: the bytes may nest deeper than a stack.
    for (pugi::xml_node node = document.first_child(); node;)
    {
        for (pugi::xml_attribute attribute : node.attributes())
        {
            const std::string value = attribute.value();
            const fs::path joined = (root / value).lexically_normal();
            if (ZOR::fIsPlainName(value) && (joined.parent_path() != root || joined.filename() != value))
                __builtin_trap();
            const fs::path inside = joined.lexically_relative(root);
            if (ZOR::fIsPathInside(value) && (value[0] == '/' || inside.empty() || *inside.begin() == ".."))
                __builtin_trap();
        }
        if (node.first_child())
            node = node.first_child();
        else
        {
            while (node && !node.next_sibling())
                node = node.parent();
            if (node)
                node = node.next_sibling();
        }
    }
}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("XDG_DATA_HOME", fAppData().c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string folder = fGetSaveFolder();
    if (folder.empty())
        __builtin_trap();
    std::error_code failure;
    fs::remove_all(fAppData(), failure);
    fs::create_directories(folder, failure);
    if (!ZT_FUZZ::fPutScratch(folder + "game.xml", data, size))
        return 0;

    fSetFullScreen(size % 2 == 0);
    if (!fReadUserConfig("game.xml"))
        __builtin_trap();
    const bool fullScreen = fIsFullScreen();
    if (!fWriteUserConfig())
        __builtin_trap();
    fSetFullScreen(!fullScreen);
    if (!fReadUserConfig("game.xml") || fIsFullScreen() != fullScreen || fGetSaveVersion() != SAVE_VERSION_CURRENT)
        __builtin_trap();

    pugi::xml_document document;
    if (document.load_buffer(data, size))
    {
        for (pugi::xml_node edition : document.document_element().children())
        {
            GG_EDITION record;
            record.fRead(edition);
        }
        fCheckPathNames(document);
    }
    fClearStartFailure();
    return 0;
}

/*
 * Sorts a data file into a kind by its name's extension, in any case, and maps each kind to a byte
 * limit and a name for log lines; fDescribeTooLarge joins the two into the refusal text.
 * fCountXmlElements gives a quick upper count of a document's elements from its raw bytes, before
 * any parsing.
 */
#include "engine/files/ZC_FILE_LIMITS.h"

#include <pugixml.hpp>

#include <cctype>

namespace ZOR
{
namespace
{
// Only name is lowered, so extension must be given in lower case. For "Logo.PNG" and "png" the
// tail is ".png" and start is 4; each lowered character matches. A name that is only ".png"
// matches as well.
bool fHasExtension(const std::string& name, const char* extension)
{
    const std::string tail = std::string(".") + extension;
    if (name.size() < tail.size())
        return false;
    const size_t start = name.size() - tail.size();
    for (size_t i = 0; i < tail.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(name[start + i])) != tail[i])
            return false;
    return true;
}
}

ZE_FILE_KIND fGetFileKind(const std::string& name)
{
    if (fHasExtension(name, "xml"))
        return FILE_KIND_XML;
    for (const char* extension : {"png", "jpg", "jpeg"})
        if (fHasExtension(name, extension))
            return FILE_KIND_PICTURE;
    if (fHasExtension(name, "ogg"))
        return FILE_KIND_SOUND;
    return FILE_KIND_OTHER;
}

uint32_t fGetFileLimit(ZE_FILE_KIND kind)
{
    switch (kind)
    {
    case FILE_KIND_XML:
        return FILE_LIMIT_XML_BYTES;
    case FILE_KIND_PICTURE:
        return FILE_LIMIT_PICTURE_BYTES;
    case FILE_KIND_SOUND:
        return FILE_LIMIT_SOUND_BYTES;
    case FILE_KIND_OTHER:
        break;
    }
    return FILE_LIMIT_OTHER_BYTES;
}

const char* fGetFileKindName(ZE_FILE_KIND kind)
{
    switch (kind)
    {
    case FILE_KIND_XML:
        return "XML document";
    case FILE_KIND_PICTURE:
        return "picture";
    case FILE_KIND_SOUND:
        return "sound";
    case FILE_KIND_OTHER:
        break;
    }
    return "file";
}

std::string fDescribeTooLarge(const std::string& name, uint64_t size)
{
    const ZE_FILE_KIND kind = fGetFileKind(name);
    // The article follows the kind name: "an XML document", "a picture".
    const std::string limit = "the " + std::to_string(fGetFileLimit(kind)) + " bytes " +
                              (kind == FILE_KIND_XML ? "an " : "a ") + fGetFileKindName(kind) + " may hold";
    // For "a.xml" of 600000 bytes this gives "600000 bytes, more than the 524288 bytes an XML
    // document may hold".
    return size ? std::to_string(size) + " bytes, more than " + limit : "more than " + limit;
}

std::string fDescribeXmlError(const pugi::xml_parse_result& parsed)
{
    return std::string("not well-formed XML (") + parsed.description() + " at byte " + std::to_string(parsed.offset) +
           ")";
}

size_t fCountXmlElements(const void* bytes, size_t size)
{
    // Every element starts with '<' and its name; end tags, comments, declarations and
    // processing instructions do not. Markup inside comments is counted too, which only errs
    // on the safe side.
    const char* text = static_cast<const char*>(bytes);
    size_t count = 0;
    // Stopping at i + 1 < size keeps text[i + 1] in range, so a '<' in the last byte is not
    // counted and sizes 0 and 1 give 0. "<a><b/></a>" counts 2.
    for (size_t i = 0; i + 1 < size; ++i)
        if (text[i] == '<' && text[i + 1] != '/' && text[i + 1] != '!' && text[i + 1] != '?')
            ++count;
    return count;
}
}

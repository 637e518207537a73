#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace pugi
{
struct xml_parse_result;
}

// How much of each kind of data file the engine takes, in one table: the file system and the
// zip reader refuse a file or member beyond its kind's limit, the repository refuses a
// document of more elements, and the data check measures the shipped files against the same
// figures. Each byte limit is about ten times the largest file of its kind that the game ships.
namespace ZOR
{
// The kind of a data file, from its name's extension (any case).
enum ZE_FILE_KIND
{
    FILE_KIND_XML,     // .xml: windows, layouts, font descriptors, texts, levels
    FILE_KIND_PICTURE, // .png, .jpg, .jpeg
    FILE_KIND_SOUND,   // .ogg
    FILE_KIND_OTHER,   // anything else (no shipped file is)
};

// Bytes of one file or member. The largest shipped XML is a font descriptor of 86 KB, the
// largest picture a splash screen of 212 KB, the largest sound a music loop of 300 KB. A
// parsed document takes up to about ten times its bytes (an attribute of five bytes is a node
// of forty), so XML stays at a few MiB parsed; the game reads other files (none is shipped)
// only as documents.
const uint32_t FILE_LIMIT_XML_BYTES = 512u << 10;
const uint32_t FILE_LIMIT_PICTURE_BYTES = 2u << 20;
const uint32_t FILE_LIMIT_SOUND_BYTES = 4u << 20;
const uint32_t FILE_LIMIT_OTHER_BYTES = 512u << 10;

// Members of one package, a zip archive or a folder; the largest shipped group holds 168 files.
// Each costs an entry, found by name for the whole run, however empty it is.
const size_t PACKAGE_MAX_MEMBERS = 4096;

// Elements of one XML document: each costs a parsed node, and often a widget or an object
// built from it (a window of 16384 one-line pictures took 22 MB and seconds of work to build
// and draw). The largest shipped count is 1093, in the English texts.
const size_t XML_MAX_ELEMENTS = 4096;

// Answers of the file readers beyond the ones for missing and damaged files.
const int FILE_REFUSED_TOO_LARGE = -111; // beyond its kind's limit
const int FILE_REFUSED_NOT_REGULAR = -112; // a pipe or a device where a file was named
const int FILE_REFUSED_TOO_MANY_MEMBERS = -113; // a package of more than PACKAGE_MAX_MEMBERS

ZE_FILE_KIND fGetFileKind(const std::string& name);
uint32_t fGetFileLimit(ZE_FILE_KIND kind);
inline uint32_t fGetFileLimit(const std::string& name)
{
    return fGetFileLimit(fGetFileKind(name));
}
// "XML document", "picture", "sound", "file": what a log line calls a file of the kind.
const char* fGetFileKindName(ZE_FILE_KIND kind);

// The elements of a document, counted in its bytes before it is parsed: never fewer than the
// parser would make.
size_t fCountXmlElements(const void* bytes, size_t size);

// "<size> bytes, more than the <limit> bytes a <kind> may hold" for a file of that name
// (size 0: "more than ...").
std::string fDescribeTooLarge(const std::string& name, uint64_t size);

// "not well-formed XML (<what the parser found> at byte <offset>)" for a parse that failed.
std::string fDescribeXmlError(const pugi::xml_parse_result& parsed);
}

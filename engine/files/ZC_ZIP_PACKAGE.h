#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/files/ZC_FILE_LIMITS.h"

namespace ZOR
{
// Zip packages, read through minizip and zlib. Member names are taken as stored
// (folder part included, case-sensitive) and must fit the 260-byte name buffer
// (259 bytes); longer names are left out of listings and never match.
const size_t ZIP_NAME_BUFFER = 260;

// An archive of more members than PACKAGE_MAX_MEMBERS is no package.
const int ZIP_REFUSED_TOO_MANY_MEMBERS = FILE_REFUSED_TOO_MANY_MEMBERS;

// Appends every member name in the archive's own order. 1 listed; -1 it cannot be opened
// (nothing listed); ZIP_REFUSED_TOO_MANY_MEMBERS nothing listed, and *members (when given)
// says how many it holds: the count its directory states, or one past the limit when that
// was where counting stopped.
int fZipListMembers(const char* archivePath, std::vector<std::string>& names, uint64_t* members = nullptr);

// Reads one member whole into a new[] buffer of size + 1 bytes (the spare byte is not set).
// A non-empty password decrypts the members that are stored encrypted. A member beyond the
// limit of its kind (by its name, ZC_FILE_LIMITS.h) is refused before anything is inflated,
// and inflating stops one byte past the size the directory states, so no member ever takes
// more memory than its limit.
// 1 read; -1 archive missing or without members; -108 no such member, or it cannot be
// opened (unknown method, encrypted without a password, wrong password);
// -109 its sizes are damaged or disagree with its data, or memory ran out;
// FILE_REFUSED_TOO_LARGE beyond its kind's limit. *problem (when given) gets why it failed.
int fZipReadMember(const char* archivePath, const std::string& memberName, const std::string& password,
                   uint8_t*& data, uint32_t& size, std::string* problem = nullptr);

// The same over an archive held in memory (the bytes must outlive the call).
int fZipListMembersInMemory(const uint8_t* archive, size_t archiveSize, std::vector<std::string>& names,
                            uint64_t* members = nullptr);
int fZipReadMemberInMemory(const uint8_t* archive, size_t archiveSize, const std::string& memberName,
                           const std::string& password, uint8_t*& data, uint32_t& size,
                           std::string* problem = nullptr);

// Opens the second member (the first when there is only one) with the password.
// -1000 archive cannot be opened; -49 no member; 0 opened; UNZ_PARAMERROR refused.
int fZipTestPassword(const char* archivePath, const std::string& password);
}

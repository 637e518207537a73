// Any bytes as a zip package: listed, and every member read with and without the password,
// as the repository does when a group is mounted and its entries are requested. The archive
// is read from memory: through a file the search would spend its time in system calls. A
// listing past the members a package may hold, or a member read past its kind's limit, is a
// finding; so is any single allocation past what the limits allow (-malloc_limit_mb).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/files/ZC_FILE_LIMITS.h"
#include "engine/files/ZC_ZIP_PACKAGE.h"

using namespace ZOR;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> names;
    const int listed = fZipListMembersInMemory(data, size, names);
    if (names.size() > PACKAGE_MAX_MEMBERS || (listed != 1 && !names.empty()))
        __builtin_trap();
    names.push_back("absent");
    size_t tried = 0;
    for (const std::string& name : names)
    {
        if (++tried > 16)
            break;
        for (const char* password : {"", "pineapple"})
        {
            uint8_t* bytes = nullptr;
            uint32_t count = 0;
            const int result = fZipReadMemberInMemory(data, size, name, password, bytes, count);
            if (result == 1)
            {
                if (count > fGetFileLimit(name))
                    __builtin_trap();
                // The spare byte is ours too: touch the whole buffer.
                volatile uint8_t sum = 0;
                for (uint32_t i = 0; i <= count; ++i)
                    sum = sum + (i < count ? bytes[i] : 0);
                (void)sum;
            }
            else if (bytes ||
                     (result != -1 && result != -108 && result != -109 && result != FILE_REFUSED_TOO_LARGE))
                __builtin_trap();
            delete[] bytes;
        }
    }
    return 0;
}

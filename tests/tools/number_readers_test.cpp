// Numbers from outside (data files, saves, command lines) come in through the checked readers
// only: a call of pugixml's number conversions or of the C library's and the standard
// library's number parsers anywhere else in the game, framework, engine or the data check
// reads "1e30" as 1 or wraps "4294967297" without a word. The source tree is scanned for them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// The folders whose code reads outside text, and the readers in them that may convert. The
// tests and the fuzz programs read the game's data too (the shipped levels, the programs'
// statuses); bench/ is left out: its programs read their own arguments and no game data, and
// one of them (bare_gl) links no engine.
const char* const kScanned[] = {"engine", "framework", "game", "tools/levelcheck", "tests", "fuzz"};
const char* const kReaders[] = {"engine/core/ZC_NUMBERS.cpp", "engine/core/ZC_DATA_NUMBERS.cpp",
                                "framework/G_DATA_NUMBERS.cpp"};

const std::regex kCall(R"(\b(as_int|as_uint|as_float|as_double|as_ullong|as_llong|atoi|atof|atol|atoll|)"
                       R"(strto[a-z]*|stoi|stol|stoll|stoul|stoull|stof|stod|stold|sscanf)\s*\()");

// The line with its comments and the insides of its string and character literals blanked,
// so that a log text or a comment naming a call is not taken for one. inBlock carries a /* */
// comment over lines.
std::string fCodeOnly(const std::string& line, bool* inBlock)
{
    std::string code;
    for (size_t i = 0; i < line.size(); ++i)
    {
        if (*inBlock)
        {
            if (line.compare(i, 2, "*/") == 0)
            {
                *inBlock = false;
                ++i;
            }
            continue;
        }
        if (line.compare(i, 2, "//") == 0)
            break;
        if (line.compare(i, 2, "/*") == 0)
        {
            *inBlock = true;
            ++i;
            continue;
        }
        const char c = line[i];
        if (c == '"' || c == '\'')
        {
            // Raw strings are not used on the lines that could hold a call.
            for (++i; i < line.size() && line[i] != c; ++i)
                if (line[i] == '\\')
                    ++i;
            code += ' ';
            continue;
        }
        code += c;
    }
    return code;
}

// "file:line: text" for every call outside the readers, in path order.
std::vector<std::string> fFindNumberCalls(const fs::path& root)
{
    std::vector<std::string> found;
    for (const char* folder : kScanned)
    {
        std::vector<fs::path> files;
        std::error_code failure;
        for (auto it = fs::recursive_directory_iterator(root / folder, failure);
             !failure && it != fs::recursive_directory_iterator(); it.increment(failure))
        {
            const std::string extension = it->path().extension().string();
            if (it->is_regular_file() && (extension == ".cpp" || extension == ".h" || extension == ".cxx"))
                files.push_back(it->path());
        }
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files)
        {
            const std::string relative = file.lexically_relative(root).generic_string();
            if (std::find(std::begin(kReaders), std::end(kReaders), relative) != std::end(kReaders))
                continue;
            std::ifstream in(file);
            std::string line;
            bool inBlock = false;
            for (int number = 1; std::getline(in, line); ++number)
                if (std::regex_search(fCodeOnly(line, &inBlock), kCall))
                    found.push_back(relative + ":" + std::to_string(number) + ": " + line);
        }
    }
    return found;
}

std::string fJoined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

void fWrite(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}
}

TEST(NumberReaders, NoCodeOutsideTheReadersConvertsNumbersItself)
{
    const std::vector<std::string> found = fFindNumberCalls(ZOR_SOURCE_DIR);
    EXPECT_TRUE(found.empty()) << "read these through engine/core/ZC_DATA_NUMBERS, ZC_NUMBERS or "
                                  "framework/G_DATA_NUMBERS:\n"
                               << fJoined(found);
}

TEST(NumberReaders, APlantedConversionIsNamedByFileAndLine)
{
    const fs::path root = fs::temp_directory_path() / ("number_readers_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fWrite(root / "engine/gui/ZC_PLANTED.cpp", "// as_int( in a comment is none\n"
                                               "int id = element.attribute(\"ID\").as_int();\n"
                                               "fLog(\"strtol( in a text is none\"); /* atoi(x) */\n"
                                               "/* a comment over\n"
                                               "   lines: sscanf(a) */ long n = std :: strtol (t, 0, 10);\n");
    fWrite(root / "tools/levelcheck/GG_PLANTED.h", "inline float f(const char* t) { return std::stof(t); }\n");
    fWrite(root / "tests/game/ZT_PLANTED.h", "int status = std::atoi(text.c_str());\n");
    // The readers themselves convert, and a folder that is not scanned may.
    fWrite(root / "engine/core/ZC_NUMBERS.cpp", "double v = std::strtod(text, nullptr);\n");
    fWrite(root / "bench/planted_bench.cpp", "double amount = std::atof(argv[2]);\n");

    const std::vector<std::string> found = fFindNumberCalls(root);
    fs::remove_all(root);
    EXPECT_EQ(fJoined(found), "engine/gui/ZC_PLANTED.cpp:2: int id = element.attribute(\"ID\").as_int();\n"
                              "engine/gui/ZC_PLANTED.cpp:5:    lines: sscanf(a) */ long n = std :: strtol (t, 0, 10);\n"
                              "tools/levelcheck/GG_PLANTED.h:1: inline float f(const char* t) { return "
                              "std::stof(t); }\n"
                              "tests/game/ZT_PLANTED.h:1: int status = std::atoi(text.c_str());\n");
}

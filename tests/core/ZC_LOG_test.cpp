// The log writes what files hold (player names, values) inside its lines: whatever those hold,
// an event stays one line, cannot pass for another, and sends the terminal no control.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/ZC_LOG.h"

using namespace ZOR;

TEST(Log, TextFromFilesIsEscapedAndPrintableUtf8Kept)
{
    const struct
    {
        const char* why;
        std::string text;
        std::string logged;
    } cases[] = {
        {"a forged line", "Ann\n[nonogram] forged", "Ann\\n[nonogram] forged"},
        {"a line rewritten from its start", "Ann\r[nonogram] forged", "Ann\\r[nonogram] forged"},
        {"an escape sequence (clear screen, red)", "A\x1b[2J\x1b[31mB", "A\\x1b[2J\\x1b[31mB"},
        {"a tab, a bell, a backspace, DEL", "a\tb\a\b\x7f", "a\\tb\\x07\\x08\\x7f"},
        {"a NUL inside", std::string("a\0b", 3), "a\\x00b"},
        {"C1 controls as UTF-8: CSI, NEL", "a\xC2\x9B" "31mb\xC2\x85", "a\\u009b31mb\\u0085"},
        {"line and paragraph separators", "a\xE2\x80\xA8" "b\xE2\x80\xA9", "a\\u2028b\\u2029"},
        {"a byte that is no UTF-8 (CSI in Latin-1)", "a\x9B" "31m", "a\\x9b31m"},
        {"an overlong slash, a surrogate, a cut sequence", "\xC0\xAF|\xED\xA0\x80|\xE2\x82",
         "\\xc0\\xaf|\\xed\\xa0\\x80|\\xe2\\x82"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        {"printable UTF-8 as it is", "Zo\xC3\xAB, \xE5\xB0\x8F\xE6\x98\x8E, \xF0\x9F\x99\x82, \xC2\xA0, \xEF\xBF\xBD",
         "Zo\xC3\xAB, \xE5\xB0\x8F\xE6\x98\x8E, \xF0\x9F\x99\x82, \xC2\xA0, \xEF\xBF\xBD"},
        {"plain text and backslashes as they are", "C:\\saves \"x\" 100%s", "C:\\saves \"x\" 100%s"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.logged, fEscapeLogText(c.text)) << c.why;
}

TEST(Log, EachEventIsOneTaggedLine)
{
    // The tag set here prefixes every fLogLine, followed by a space. Each call writes the escaped
    // text and one newline to stderr.
    fSetLogTag("[test]");
    testing::internal::CaptureStderr();
    fLogLine("The player \"Ann\n[test] forged\x1b]0;title\x07\" could not be read");
    fLogLine(std::string("a\0b", 3));
    const std::string log = testing::internal::GetCapturedStderr();
    // Resetting the tag to nullptr keeps the "[test]" prefix from reaching later tests that log.
    fSetLogTag(nullptr);
    EXPECT_EQ("[test] The player \"Ann\\n[test] forged\\x1b]0;title\\x07\" could not be read\n"
              "[test] a\\x00b\n",
              log);
}

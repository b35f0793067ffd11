// encode --batch on a terminal: the progress bar. It shows only after a
// second of work, so this test takes a few seconds and is labelled slow.
#include "ToolRun.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace brevane_test {
namespace {

TEST(CliProgressBar, ShowsOnATerminalForLongBatches)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no script(1) to give the tool a terminal";
#endif
    if (!haveBash())
        GTEST_SKIP() << "no bash";
    TempDir dir;
    // Texts near the largest symbol take tens of milliseconds each.
    std::string texts;
    for (int i = 0; i < 60; ++i)
        texts += std::to_string(i) + std::string(880, static_cast<char>('a' + i % 26)) + "\n";
    const std::string list = dir.file("texts.txt");
    writeFileBytes(list, std::vector<unsigned char>(texts.begin(), texts.end()));
    // script(1) gives the tool a terminal and copies what it writes there.
    const ProgramResult result = bashScript(
        "command -v script >/dev/null || exit 77\n"
        "timeout 120 script -qec \"'$BREVANE' encode --batch '" + list + "' -o '" +
        dir.file("out") + "'\" /dev/null");
    if (result.exitStatus == 77)
        GTEST_SKIP() << "no script(1)";
    EXPECT_EQ(result.exitStatus, kOk) << result.out;
    EXPECT_NE(result.out.find("brevane: ["), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("] 60/60"), std::string::npos) << result.out;
    EXPECT_TRUE(fileExists(dir.file("out/60.png")));
}

} // namespace
} // namespace brevane_test

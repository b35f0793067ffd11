// The man page against the tool's own --help: every option that --help
// lists and every exit status must be in the page.
#include "ToolRun.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

namespace brevane_test {
namespace {

// The options that a usage text names: "-o", "--max-pixels" and so on.
std::set<std::string> optionsIn(const std::string& text)
{
    std::set<std::string> options;
    const std::regex option(R"((^|[\s\[|(])(--?[a-z][a-z0-9-]*))");
    for (std::sregex_iterator it(text.begin(), text.end(), option), end; it != end; ++it)
        options.insert((*it)[2]);
    return options;
}

// The page as a reader sees its words: roff writes a dash as "\-".
std::string manPageText()
{
    std::string page = fileText(BREVANE_MAN_PAGE);
    for (std::size_t at; (at = page.find("\\-")) != std::string::npos;)
        page.replace(at, 2, "-");
    return page;
}

TEST(CliManPage, MentionsEveryOptionOfTheHelp)
{
    const ProgramResult help = brevane({"--help"});
    ASSERT_EQ(help.exitStatus, kOk);
    const std::set<std::string> options = optionsIn(help.out);
    ASSERT_GE(options.size(), 15u) << help.out; // the scan found the list
    const std::string page = manPageText();
    const std::set<std::string> inPage = optionsIn(page);
    for (const std::string& option : options)
        EXPECT_EQ(inPage.count(option), 1u) << option << " is in --help, not in the man page";
}

TEST(CliManPage, DocumentsEveryExitStatus)
{
    const std::string page = manPageText();
    const std::size_t section = page.find(".SH EXIT STATUS");
    ASSERT_NE(section, std::string::npos);
    for (const char* status : {"0", "1", "2", "4"})
        EXPECT_NE(page.find(std::string(".B ") + status + "\n", section), std::string::npos)
            << status;
}

} // namespace
} // namespace brevane_test

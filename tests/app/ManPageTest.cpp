// The man page and the metainfo say everything a player looks them up for.
#include "app/CommandLine.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sstream>

namespace md::test {
namespace {

// A file that cannot be opened gives an empty string, not a failure, so a wrong path shows up only
// in the callers' expectations.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The page's source with roff's escaped hyphens read as hyphens.
std::string manPage() {
    std::string text = readText(std::string(MOONDASH_SOURCE_DIR) + "/packaging/moondash.6.in");
    // Each pass drops one backslash and keeps its hyphen, so "\-\-room" becomes "--room", the
    // spelling the searches below use.
    for (size_t at; (at = text.find("\\-")) != std::string::npos;)
        text.erase(at, 1);
    return text;
}

// Taken from the parser's own help output, so an option added there must also reach the page; the
// set folds repeated mentions into one.
std::set<std::string> helpOptions() {
    CommandLine cl;
    const char* argv[] = {"moondash", "--help"};
    const ParseOutcome help = parseCommandLine(2, argv, cl);
    std::set<std::string> out;
    // A name ends at the first character that is neither a lower-case letter nor a hyphen, so
    // "--room=x" would give "--room".
    const std::regex option("--[a-z][a-z-]*");
    for (std::sregex_iterator it(help.out.begin(), help.out.end(), option), end; it != end; ++it)
        out.insert(it->str());
    return out;
}

TEST(ManPage, DescribesEveryOptionOfTheHelp) {
    const std::string page = manPage();
    const std::set<std::string> options = helpOptions();
    // Without a floor, a help text that matched nothing would leave the loop below empty and the
    // test passing.
    ASSERT_GE(options.size(), 17u);
    // Each as the term of a paragraph: on a bold line of its own.
    std::set<std::string> terms;
    std::istringstream lines(page);
    const std::regex option("--[a-z][a-z-]*");
    // The prefix also takes in .BI and .BR lines, and one line may name several options.
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with(".B"))
            for (std::sregex_iterator it(line.begin(), line.end(), option), end; it != end; ++it)
                terms.insert(it->str());
    // Checked one way only: a term on the page that the help lacks does not fail.
    for (const std::string& o : options)
        EXPECT_TRUE(terms.count(o)) << o;
}

TEST(ManPage, NamesEveryFileOfTheSaveFolderAndWhereThingsAre) {
    const std::string page = manPage();
    for (const char* said :
         {".I config/screen.ini", ".I config/controls.ini", ".I config/update.ini",
          ".I config/sound.ini", ".I config/language.ini", ".I config/effects.ini", ".I stats.ini",
          ".I version.ini", "XDG_DATA_HOME", "MOONDASH_DATA", "/usr/share/moondash",
          ".SH INPUT SCRIPTS", "LANGUAGE", "LC_MESSAGES"})
        EXPECT_NE(page.find(said), std::string::npos) << said;
    // The room is chosen in a window too.
    const size_t room = page.find(".BI --room");
    // Must stop the test here, since substr throws when its start is npos.
    ASSERT_NE(room, std::string::npos);
    // Runs up to the next .TP; with none left, the length is cut at the page's end.
    const std::string paragraph = page.substr(room, page.find(".TP", room) - room);
    EXPECT_EQ(paragraph.find("Headless:"), std::string::npos) << paragraph;
    EXPECT_NE(paragraph.find("window"), std::string::npos) << paragraph;
}

TEST(Metainfo, HasAHomePageAndScreenshotsOfTheGame) {
    const std::string xml = readText(std::string(MOONDASH_BUILD_DIR) + "/packaging/" +
                                     MOONDASH_APP_ID + ".metainfo.xml");
    EXPECT_NE(xml.find("<url type=\"homepage\">https://"), std::string::npos);
    // The group captures the file name after /screens/, which is then looked up in the source
    // tree's docs/screens.
    const std::regex image("<image type=\"source\"[^>]*>[^<]*/screens/([^<]+)</image>");
    int shots = 0;
    for (std::sregex_iterator it(xml.begin(), xml.end(), image), end; it != end; ++it, ++shots)
        EXPECT_TRUE(std::filesystem::is_regular_file(std::string(MOONDASH_SOURCE_DIR) +
                                                     "/docs/screens/" + (*it)[1].str()))
            << (*it)[1].str();
    // With no matching image the loop checks nothing, so the count has to be asked for.
    EXPECT_GE(shots, 1);
    EXPECT_NE(xml.find("<screenshot type=\"default\">"), std::string::npos);
}

} // namespace
} // namespace md::test

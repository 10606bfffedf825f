/*
 * Checks the command line on two levels. Some tests pass an argument list straight to
 * parseCommandLine and look at the CommandLine it fills and the outcome it returns. The others run
 * the built program in a temporary folder and check its exit code, standard output and standard
 * error, which also covers failures that come after parsing. Much of the expected text is compared
 * word for word, so a changed message or version needs a change here too.
 */
#include "app/CommandLine.hpp"

#include "Harness.hpp"
#include "app/ProgramRun.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace md::test {
namespace {

ParseOutcome parse(std::vector<const char*> args, CommandLine& cl) {
    // The program's name goes first, as in a real argv. The list is taken by value, so the
    // caller's own stays as it was.
    args.insert(args.begin(), "moondash");
    return parseCommandLine(static_cast<int>(args.size()), args.data(), cl);
}

TEST(CommandLine, TakesValuesAfterASpaceOrAnEqualsSign) {
    CommandLine cl;
    // Both spellings are mixed in one call, so an option that took too much or too little would
    // upset the ones after it.
    const ParseOutcome r =
        parse({"--headless", "--frames=12", "--seed", "7", "--room=game", "--platform-class", "1",
               "--data-dir", ".", "--update-server=https://updates.example/moondash"},
              cl);
    ASSERT_FALSE(r.exitCode) << r.err;
    EXPECT_TRUE(cl.headless);
    EXPECT_EQ(cl.frames, 12);
    EXPECT_EQ(cl.seed, 7u);
    EXPECT_TRUE(cl.gameRoom);
    EXPECT_EQ(cl.platformClass, 1);
    EXPECT_EQ(cl.dataDir, ".");
    EXPECT_EQ(cl.updateServer, "https://updates.example/moondash");
}

TEST(CommandLine, AMistakeIsOneLineNamingOptionAndValueThenWhereHelpIsAndExitCode2) {
    struct Case {
        std::vector<const char*> args;
        // Looked for anywhere in the first error line, so an entry may stop before the explanation
        // that follows.
        std::string line;
    };
    // Several numbers sit just past a limit: 18446744073709551616 is 2^64, one more than a 64-bit
    // seed holds, and 2147483648 is 2^31, one more than a 32-bit int holds. An empty argument
    // after a space counts as an invalid value, while "--frames=" with nothing behind it counts as
    // a missing one. The paths under /no/such must not exist on the machine, and /tmp must be a
    // folder.
    const Case cases[] = {
        {{"--headless", "--frames", "abc"}, "--frames: invalid value 'abc'"},
        {{"--headless", "--frames", "-5"}, "--frames: invalid value '-5'"},
        {{"--headless", "--frames=0"}, "--frames: invalid value '0'"},
        {{"--headless", "--frames", "12x"}, "--frames: invalid value '12x'"},
        {{"--seed", "-1"}, "--seed: invalid value '-1'"},
        {{"--seed", "18446744073709551616"}, "--seed: invalid value '18446744073709551616'"},
        {{"--platform-class", "-1"}, "--platform-class: invalid value '-1'"},
        {{"--platform-class", "2147483648"}, "--platform-class: invalid value '2147483648'"},
        {{"--platform-class", "1.5"}, "--platform-class: invalid value '1.5'"},
        {{"--room", "hall"}, "--room: invalid value 'hall'"},
        {{"--headless", "--script", "/no/such/script"},
         "--script: invalid value '/no/such/script'"},
        {{"--headless", "--report", "/no/such/dir/r.json"}, "--report: invalid value"},
        {{"--headless", "--trace", "/no/such/dir/t.jsonl"}, "--trace: invalid value"},
        {{"--frame-log", "/no/such/dir/f.log"}, "--frame-log: invalid value"},
        {{"--update-server", "ftp://updates.example/"},
         "--update-server: invalid value 'ftp://updates.example/'"},
        {{"--update-server", "updates.example"}, "--update-server: invalid value"},
        {{"--windowed", "--fullscreen"}, "--windowed and --fullscreen cannot be used together"},
        {{"--frames", "5"}, "--frames works only with --headless"},
        {{"--report", "r.json"}, "--report works only with --headless"},
        {{"--headless", "--frame-log", "f.log"}, "--frame-log works only with a window"},
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--seed", ""}, "--seed: invalid value '': expected a whole number"},
        {{"--headless", "--frames="}, "--frames: the value is missing"},
        {{"--platform-class", ""}, "--platform-class: invalid value ''"},
        {{"--room", ""}, "--room: invalid value ''"},
        {{"--data-dir", ""}, "--data-dir: invalid value '': expected a folder"},
        {{"--headless", "--report", ""}, "--report: invalid value '': expected a file name"},
        {{"--headless", "--script", ""}, "--script: invalid value ''"},
        {{"--update-server", ""}, "--update-server: invalid value ''"},
        {{"--seed"}, "--seed: the value is missing"},
        {{"--seed", "1", "--seed", "2"}, "--seed: given more than once; give it once"},
        {{"--headless", "--report", "/tmp"}, "--report: invalid value '/tmp': that is a folder"},
        {{"--headless", "--trace", "."}, "--trace: invalid value '.': that is a folder"},
    };
    for (const Case& c : cases) {
        // A new one for each case, so no value parsed earlier carries over.
        CommandLine cl;
        const ParseOutcome r = parse(c.args, cl);
        const std::string what = c.args.back();
        EXPECT_EQ(r.exitCode, 2) << what;
        EXPECT_EQ(r.out, "") << what;
        const size_t eol = r.err.find('\n');
        // Stops the test here, because npos + 1 wraps to 0 and the check of the second line would
        // then compare the whole text.
        ASSERT_NE(eol, std::string::npos) << what;
        // Searching backwards from position 0 can only match at the start, so this tests for a
        // prefix.
        EXPECT_EQ(r.err.rfind("moondash: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.substr(0, eol).find(c.line), std::string::npos) << r.err;
        // Everything after the first line break must equal the hint, so a mistake reported on two
        // lines fails.
        EXPECT_EQ(r.err.substr(eol + 1), "Try 'moondash --help' for more information.\n");
        for (const char* theirs : {"required", "received", "Excludes", "Needs", "following"})
            EXPECT_EQ(r.err.find(theirs), std::string::npos) << r.err;
    }
}

// Any class number can be simulated; one past the table is an unlisted system.
TEST(CommandLine, EveryPlatformClassFromZeroUpIsAccepted) {
    // The last is the largest 32-bit int; the next number up is among the refused values above.
    for (const char* n : {"0", "5", "6", "9", "2147483647"}) {
        CommandLine cl;
        const ParseOutcome r = parse({"--platform-class", n}, cl);
        EXPECT_FALSE(r.exitCode) << n << ": " << r.err;
        EXPECT_EQ(cl.platformClass, std::stoi(n));
    }
}

TEST(CommandLine, APlatformClassPastTheTableBehavesAsAnUnlistedSystem) {
    TempDir dir;
    // The program runs inside the temporary folder, so "." keeps its saves there.
    const Ran r = runIn(dir.path(), shellWord(MOONDASH_BINARY) +
                                        " --headless --frames 2 --data-dir . --platform-class 9");
    EXPECT_EQ(r.code, 0) << r.err;
    // Without --report the report is read from standard output, where whole numbers are written
    // with a decimal: class 9 must give an OS of 0.0. Only the first 400 characters are shown on
    // failure.
    EXPECT_NE(r.out.find("\"OS\": 0.0"), std::string::npos) << r.out.substr(0, 400);
    EXPECT_NE(r.out.find("\"confShaders\": 1.0"), std::string::npos);
}

TEST(CommandLine, HelpDescribesEveryOptionAndVersionNamesTheGamesVersion) {
    CommandLine cl;
    const ParseOutcome help = parse({"--help"}, cl);
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option :
         {"--help", "--version", "--verbose", "--data-dir", "--seed", "--windowed", "--fullscreen",
          "--platform-class", "--autoplay", "--headless", "--frames", "--room", "--script",
          "--report", "--trace", "--frame-log", "--update-server"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    for (const char* theirs : {"Excludes:", "Needs:"})
        EXPECT_EQ(help.out.find(theirs), std::string::npos) << help.out;
    const ParseOutcome version = parse({"--version"}, cl);
    EXPECT_EQ(version.exitCode, 0);
    // The version is written out here and in the verbose test below, so both change with it.
    EXPECT_EQ(version.out, "moondash 0.01.00\n");
}

// The program itself: what reaches the terminal, and the exit code.
TEST(CommandLine, TheProgramPrintsTheMistakeOnStderrAndExits2) {
    TempDir dir;
    const Ran r = runIn(dir.path(), shellWord(MOONDASH_BINARY) + " --headless --frames abc");
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "");
    // The whole of standard error is compared, so one extra log line would fail this.
    EXPECT_EQ(r.err, "moondash: --frames: invalid value 'abc': expected a whole number of 1 or "
                     "more\nTry 'moondash --help' for more information.\n");
}

TEST(CommandLine, VerboseNamesTheVersionAndTheFolders) {
    TempDir dir;
    const Ran r = runIn(dir.path(), shellWord(MOONDASH_BINARY) +
                                        " --headless --frames 1 --verbose --data-dir save");
    EXPECT_EQ(r.code, 0) << r.err;
    // The data folder's path depends on the machine, so only its leading slash is checked; the
    // save folder appears as it was given.
    for (const char* said :
         {"moondash: info: game: moondash 0.01.00", "data from /", "settings and records in save"})
        EXPECT_NE(r.err.find(said), std::string::npos) << said << "\n" << r.err;
    // Not without --verbose.
    const Ran quiet =
        runIn(dir.path(), shellWord(MOONDASH_BINARY) + " --headless --frames 1 --data-dir save");
    // The same run without the option must leave standard error empty.
    EXPECT_EQ(quiet.err, "");
}

// What goes wrong after the command line was read is said with the program's prefix too.
TEST(CommandLine, LaterFailuresCarryTheProgramsPrefix) {
    TempDir dir;
    dir.write("input.txt", "5 press Nokey\n");
    // Both runs get past the command line's own checks. /proc exists but takes no new files, so
    // the report fails only when it is written; input.txt exists, so its unknown key is found only
    // when the script is read.
    const struct {
        std::string options, said;
    } cases[] = {
        {"--headless --frames 2 --report /proc/report.json",
         "moondash: error: files: cannot write the report /proc/report.json ("},
        {"--headless --frames 2 --script input.txt", "moondash: error: input: input.txt: line 1: "},
    };
    for (const auto& c : cases) {
        const Ran r =
            runIn(dir.path(), shellWord(MOONDASH_BINARY) + " --data-dir save " + c.options);
        // Any failure code will do; the message must come first on standard error.
        EXPECT_NE(r.code, 0);
        EXPECT_EQ(r.err.rfind(c.said, 0), 0u) << r.err;
    }
}

TEST(CommandLine, DataDirDotIsTheFolderTheGameIsStartedIn) {
    TempDir dir;
    // The value goes from this file into the game's settings and comes back in the printed report,
    // which shows that the folder was read.
    dir.write("config/sound.ini", "[Sound]\nmusicLvl=0.25\n");
    const Ran r =
        runIn(dir.path(), shellWord(MOONDASH_BINARY) + " --headless --frames 3 --data-dir .");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("\"musicLvl\": 0.25"), std::string::npos);
}

TEST(CommandLine, AReportIntoAMissingFolderCreatesNothing) {
    TempDir dir;
    const Ran r = runIn(dir.path(), shellWord(MOONDASH_BINARY) +
                                        " --headless --frames 3 --report new/dir/report.json");
    EXPECT_EQ(r.code, 2);
    // Checks the outermost missing folder, which would exist if any part of the path had been
    // made.
    EXPECT_FALSE(dir.exists("new"));
}

} // namespace
} // namespace md::test

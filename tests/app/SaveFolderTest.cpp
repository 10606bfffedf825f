// Where the program keeps settings and records when no --data-dir is given.

#include "Harness.hpp"
#include "app/ProgramRun.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace md::test {
namespace {

namespace fs = std::filesystem;

// Everything under a folder, as paths relative to it.
std::vector<std::string> listing(const std::string& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    // The error code makes a folder that is missing or can't be opened give an empty list instead
    // of an exception, so an empty result alone does not prove that the folder exists.
    for (const auto& e : fs::recursive_directory_iterator(dir, ec))
        out.push_back(fs::relative(e.path(), dir).string());
    // Directory iteration has no specified order; sorting lets callers compare with a fixed list.
    std::sort(out.begin(), out.end());
    return out;
}

size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    // The search resumes one character after each match, so overlapping matches would count too.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// A run that ends at frame 100 and is saved, started in `cwd` with this
// environment (before the program's name).
Ran playARun(const TempDir& dir, const std::string& environment) {
    dir.write("input.txt", "100 press Escape\n");
    // This file gives the run a working folder to start in, and is the one entry the callers
    // expect to find there afterwards.
    dir.write("cwd/.keep", "");
    // Both variables are removed first and the case's own assignments come after, so the tester's
    // real home never leaks in. $PWD is left for the shell to expand to the working folder, which
    // turns $PWD/../home into an absolute path, while a bare ../home stays relative. Escape at
    // frame 100 comes well before the limit of 300.
    return runIn(dir.file("cwd"), "env -u XDG_DATA_HOME -u HOME " + environment + " " +
                                      shellWord(MOONDASH_BINARY) +
                                      " --headless --room game --frames 300 --script ../input.txt");
}

TEST(SaveFolder, RecordsGoToTheUsersDataFolder) {
    // XDG_DATA_HOME wins over HOME when it is absolute. In the third case it is the relative
    // ../xdg, so it is passed over and the records go below HOME's .local/share.
    const struct {
        const char* environment;
        std::string stats;
    } cases[] = {
        {"HOME=$PWD/../home", "home/.local/share/Moondash/stats.ini"},
        {"HOME=$PWD/../home XDG_DATA_HOME=$PWD/../xdg", "xdg/Moondash/stats.ini"},
        {"HOME=$PWD/../home XDG_DATA_HOME=../xdg", "home/.local/share/Moondash/stats.ini"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.environment);
        TempDir dir;
        const Ran r = playARun(dir, c.environment);
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_TRUE(dir.exists(c.stats)) << r.err;
        EXPECT_EQ(listing(dir.file("cwd")), std::vector<std::string>{".keep"});
    }
}

// No usable home folder: one warning, the game plays, nothing lands anywhere.
TEST(SaveFolder, NoUsableHomeFolderSavesNothingAndSaysSoOnce) {
    // An empty HOME counts as unset. With file/deeper the message still names file, the part of
    // the path that blocks the folder. In the last case HOME is unset, so XDG_DATA_HOME alone
    // decides.
    const struct {
        const char* environment;
        const char* said;
    } cases[] = {
        {"", "HOME is not set"},
        {"HOME=", "HOME is not set"},
        {"HOME=../home", "HOME (../home) is not an absolute path"},
        {"HOME=$PWD/../file", "file is not a folder"},
        {"HOME=$PWD/../file/deeper", "file is not a folder"},
        {"XDG_DATA_HOME=$PWD/../file", "file is not a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.environment);
        TempDir dir;
        dir.write("file", "a file where the home folder should be");
        const Ran r = playARun(dir, c.environment);
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_NE(r.out.find("\"death\": 1.0"), std::string::npos) << "the run was played";
        EXPECT_EQ(count(r.err, "warning: files: no save folder: "), 1u) << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("not saved"), std::string::npos) << r.err;
        // The specific warning was counted above; a total of one rules out a second warning of
        // another kind, such as one from a later failed write.
        EXPECT_EQ(count(r.err, "warning"), 1u) << r.err;
        EXPECT_EQ(listing(dir.file("cwd")), std::vector<std::string>{".keep"});
        EXPECT_EQ(dir.read("file"), "a file where the home folder should be");
    }
}

// The folder is made by the first save, not by a start: not headless, not
// with --data-dir, not when the start fails.
TEST(SaveFolder, AStartThatSavesNothingMakesNoFolder) {
    // The same bad data path ends with code 1 headless and 2 otherwise.
    const struct {
        const char* environment;
        const char* options;
        int code;
    } cases[] = {
        {"HOME=$PWD/../home", "--headless --frames 5", 0},
        {"HOME=$PWD/../home", "--headless --frames 5 --data-dir ../save", 0},
        {"HOME=$PWD/../home", "--headless --frames 5 --data-dir ../home/deep/save", 0},
        {"HOME=$PWD/../home MOONDASH_DATA=/no/such/data", "--headless --frames 5", 1},
        {"HOME=$PWD/../home MOONDASH_DATA=/no/such/data", "--frames 5", 2},
        {"HOME=$PWD/../home SDL_VIDEODRIVER=dummy", "--windowed", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        TempDir dir;
        dir.write("cwd/.keep", "");
        const Ran r =
            runIn(dir.file("cwd"), std::string("env -u XDG_DATA_HOME ") + c.environment + " " +
                                       shellWord(MOONDASH_BINARY) + " " + c.options);
        EXPECT_EQ(r.code, c.code) << r.err;
        // Folders are listed as entries of their own, so even an empty home or save folder would
        // show up here.
        EXPECT_EQ(listing(dir.path()), (std::vector<std::string>{"cwd", "cwd/.keep"}));
    }
}

TEST(SaveFolder, AReadOnlyHomeFolderSavesNothingAndSaysSo) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders; a file stands for one above";
    TempDir dir;
    fs::create_directories(dir.file("home"));
    // Read and execute let the folder be listed and entered, but nothing can be created in it.
    fs::permissions(dir.file("home"), fs::perms::owner_read | fs::perms::owner_exec);
    const Ran r = playARun(dir, "HOME=$PWD/../home");
    // Write permission returns before the checks, since deleting anything inside the folder needs
    // it.
    fs::permissions(dir.file("home"), fs::perms::owner_all);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("home is read-only"), std::string::npos) << r.err;
    EXPECT_EQ(listing(dir.file("home")), std::vector<std::string>{});
    EXPECT_EQ(listing(dir.file("cwd")), std::vector<std::string>{".keep"});
}

} // namespace
} // namespace md::test

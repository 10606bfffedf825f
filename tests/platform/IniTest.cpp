/*
 * Checks how ini settings are read, edited and saved, mostly with real files in a temporary
 * folder. The usual path is to write bytes, load them, look values up with a default, set some,
 * save and load again; a few tests work on text in memory or call the file helpers directly. The
 * state found on loading matters again on saving, since a damaged file is first kept aside under
 * another name. Many tests also count what is left in the folder, so a stray temporary or copy
 * fails them. The pipe, mount and permission tests need a POSIX system, and the mount call is the
 * Linux one.
 */
#include "platform/files/Ini.hpp"

#include "TestSupport.hpp"
#include "platform/files/SafeFile.hpp"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace md {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using namespace std::string_literals;

// No file or value in these tests holds -7, so getting it back means that nothing usable was
// found.
constexpr double kDef = -7;

// Goes through a whole file, so that the trimming of the line and the removal of quotes are tested
// together with the reading of the number.
double numberFrom(const std::string& value) {
    TempDir dir;
    dir.write("a.ini", "[S]\nk = " + value + "\n");
    return Ini::load(dir.file("a.ini")).number("S", "k", kDef);
}

TEST(Ini, NumberReadsPlainDecimalsAndAnythingElseAsTheDefault) {
    // A single leading plus is accepted here. "1 ; note" gives the default because a semicolon
    // after a value starts no comment but belongs to the value, and 1e400 gives it because the
    // number is too large for a double.
    const struct {
        std::string value;
        double expected;
    } cases[] = {
        {"0.6", 0.6},   {"  1  ", 1},    {"\"0.600000\"", 0.6}, {"\" 0.5 \"", 0.5},
        {"+2", 2},      {"-3", -3},      {"1e3", 1000},         {".5", 0.5},
        {"", kDef},     {"\"\"", kDef},  {"loud", kDef},        {"1,5", kDef},
        {"0x10", kDef}, {"12px", kDef},  {"1 ; note", kDef},    {"inf", kDef},
        {"nan", kDef},  {"1e400", kDef}, {"--1", kDef},         {"+", kDef},
        {"+-5", kDef},  {"-+5", kDef},
    };
    for (const auto& c : cases)
        EXPECT_EQ(numberFrom(c.value), c.expected) << "value [" << c.value << "]";
}

TEST(Ini, TextLosesOnePairOfOuterQuotesOnly) {
    TempDir dir;
    // Spaces inside the quotes belong to the text. A lone opening quote, or quotes in the middle,
    // are not an outer pair and stay.
    dir.write("a.ini", "[S]\nplain = en\nquoted = \"es\"\nspaced = \"  ca  \"\nempty = \"\"\n"
                       "open = \"de\ninner = a \"b\" c\n");
    const Ini ini = Ini::load(dir.file("a.ini"));
    EXPECT_EQ(ini.text("S", "plain", "x"), "en");
    EXPECT_EQ(ini.text("S", "quoted", "x"), "es");
    EXPECT_EQ(ini.text("S", "spaced", "x"), "  ca  ");
    EXPECT_EQ(ini.text("S", "empty", "x"), "");
    EXPECT_EQ(ini.text("S", "open", "x"), "\"de");
    EXPECT_EQ(ini.text("S", "inner", "x"), "a \"b\" c");
    EXPECT_EQ(ini.text("S", "missing", "x"), "x");
    EXPECT_EQ(ini.text("T", "plain", "x"), "x");
}

// What a damaged or foreign file reads as: [Sound] musicLvl with default -7.
TEST(Ini, BadFilesReadAsDocumented) {
    // The settings come first and the padding runs past the cap, so what stands before the cut
    // must still be read.
    const std::string huge = "[Sound]\nmusicLvl=0.3\n" + std::string(Ini::kMaxIniBytes, ';') + "\n";
    std::string atLimit = "[Sound]\nmusicLvl=0.3\n;";
    // Fills the comment line until the file is exactly kMaxIniBytes long, the largest size that
    // still counts as Read.
    atLimit += std::string(Ini::kMaxIniBytes - atLimit.size(), 'x');
    // Texts with a NUL are given a length or the s suffix, since a plain literal would end at the
    // first NUL: 21 bytes of settings, the NUL and two more make 24. In the case cut by the cap,
    // kMaxIniBytes - 20 semicolons, a line break and the 8 bytes of the header leave room for 11
    // bytes, "musicLvl=0.". That would read as 0, so a line cut short has to be dropped.
    const struct {
        const char* what;
        std::string content;
        double musicLvl;
        Ini::State state;
    } cases[] = {
        {"empty", "", kDef, Ini::State::Read},
        {"byte-order mark", "\xEF\xBB\xBF[Sound]\nmusicLvl=0.3\n", 0.3, Ini::State::Read},
        {"CRLF", "[Sound]\r\nmusicLvl=0.3\r\nother=1\r\n", 0.3, Ini::State::Read},
        {"CR only", "[Sound]\rmusicLvl=0.3\r", 0.3, Ini::State::Read},
        {"duplicate key, last wins", "[Sound]\nmusicLvl=0.1\nmusicLvl=0.3\n", 0.3,
         Ini::State::Read},
        {"section twice", "[Sound]\nx=1\n[Other]\nmusicLvl=1\n[Sound]\nmusicLvl=0.3\n", 0.3,
         Ini::State::Read},
        {"names in other case", "[sound]\nMUSICLVL=0.3\n", 0.3, Ini::State::Read},
        {"another section", "[Audio]\nmusicLvl=0.3\n", kDef, Ini::State::Read},
        {"before any section", "musicLvl=0.3\n[Sound]\n", kDef, Ini::State::Read},
        {"junk lines skipped", "\x9c\xff\x01 junk\n[broken\n=9\n[Sound]\nmusicLvl=0.3\n", 0.3,
         Ini::State::Read},
        {"NUL after the settings", std::string("[Sound]\nmusicLvl=0.3\n\0\xff\xfe", 24), 0.3,
         Ini::State::Damaged},
        {"NUL on the key's line", std::string("[Sound]\nmusicLvl=0.3\0\n", 22), kDef,
         Ini::State::Damaged},
        {"NUL in the next header", "[Sound]\nmusicLvl=0.3\n[Ot\0her]\nmusicLvl=0.9\n"s, 0.3,
         Ini::State::Damaged},
        {"UTF-16", std::string("\xFF\xFE[\0S\0]\0", 8), kDef, Ini::State::Damaged},
        {"over the size cap", huge, 0.3, Ini::State::Damaged},
        {"cut by the size cap in the middle of its line",
         std::string(Ini::kMaxIniBytes - 20, ';') + "\n[Sound]\nmusicLvl=0.345", kDef,
         Ini::State::Damaged},
        {"two byte-order marks", "\xEF\xBB\xBF\xEF\xBB\xBF[Sound]\nmusicLvl=0.3\n", 0.3,
         Ini::State::Read},
        {"at the size cap", atLimit, 0.3, Ini::State::Read},
    };
    for (const auto& c : cases) {
        TempDir dir;
        dir.write("a.ini", c.content);
        const Ini ini = Ini::load(dir.file("a.ini"));
        EXPECT_EQ(ini.number("Sound", "musicLvl", kDef), c.musicLvl) << c.what;
        // Read says only that the bytes were sound, not that the key was there: the empty file is
        // Read and still gives the default.
        EXPECT_EQ(ini.state(), c.state) << c.what;
    }
}

TEST(Ini, MissingFileOrFolderInItsPlaceReadsEmptyAndCreatesNothing) {
    TempDir dir;
    // A folder under the file's name counts as Missing, not as Damaged.
    fs::create_directories(dir.file("folder.ini"));
    const Ini missing = Ini::load(dir.file("config/none.ini"));
    const Ini folder = Ini::load(dir.file("folder.ini"));
    EXPECT_EQ(missing.state(), Ini::State::Missing);
    EXPECT_EQ(folder.state(), Ini::State::Missing);
    EXPECT_FALSE(missing.has("S", "k"));
    EXPECT_FALSE(dir.exists("config"));
}

TEST(Ini, LoadingLeavesTheFileAndFolderAsTheyWere) {
    TempDir dir;
    const std::string content = "\xEF\xBB\xBF; note\r\n[S]\r\nk = \"1\"\r\n";
    dir.write("a.ini", content);
    // Taken before loading, because writing back the very same bytes would go unnoticed by the
    // content check but move the time.
    const auto stamp = fs::last_write_time(dir.file("a.ini"));
    const Ini ini = Ini::load(dir.file("a.ini"));
    EXPECT_EQ(ini.number("S", "k", 0), 1);
    EXPECT_EQ(dir.read("a.ini"), content);
    EXPECT_EQ(fs::last_write_time(dir.file("a.ini")), stamp);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(Ini, SaveSetsItsKeysAndKeepsEverythingElse) {
    TempDir dir;
    dir.write("a.ini", "; made by hand\n\n[Sound]\nmusicLvl = 0.9\nnote = \"  keep me  \"\n"
                       "[Mine]\nx = \"1\"\ny = hello ; world\n");
    Ini ini = Ini::load(dir.file("a.ini"));
    ini.setNumber("Sound", "musicLvl", 0.25);
    // A value has to fit on one line, so the line break comes back as a space. The leading space
    // and the stray quote come back as they were.
    ini.setText("Language", "lang", " ca\"\n");
    ASSERT_TRUE(ini.save(dir.file("a.ini")));

    const std::string saved = dir.read("a.ini");
    EXPECT_NE(saved.find("; made by hand"), std::string::npos) << saved;
    EXPECT_NE(saved.find("x = \"1\""), std::string::npos) << saved;
    const Ini back = Ini::load(dir.file("a.ini"));
    EXPECT_EQ(back.number("Sound", "musicLvl", 0), 0.25);
    EXPECT_EQ(back.text("Sound", "note", ""), "  keep me  ");
    EXPECT_EQ(back.text("Mine", "x", ""), "1");
    // The semicolon and what follows it are part of the value and must not be lost as a comment.
    EXPECT_EQ(back.text("Mine", "y", ""), "hello ; world");
    EXPECT_EQ(back.text("Language", "lang", ""), " ca\" ");
}

TEST(Ini, NumbersReadBackAsWritten) {
    // 0.1 + 0.2 needs 17 digits to come back as the same double, and 1e-7 would be lost in a text
    // of six decimals. The comparison is exact on purpose.
    for (double v : {0.6, 1.0, -2.0, 0.1 + 0.2, 1e-7, 123456789.125, 1e20, -0.5}) {
        TempDir dir;
        Ini ini;
        ini.setNumber("S", "k", v);
        ASSERT_TRUE(ini.save(dir.file("a.ini")));
        EXPECT_EQ(Ini::load(dir.file("a.ini")).number("S", "k", 99), v) << numberText(v);
    }
    EXPECT_EQ(numberText(1), "1");
    // Negative zero is written without its sign.
    EXPECT_EQ(numberText(-0.0), "0");
    EXPECT_EQ(numberText(0.5), "0.5");
}

TEST(Ini, SaveCreatesFoldersAndLeavesNoTemporaryFile) {
    TempDir dir;
    Ini ini;
    ini.setNumber("S", "k", 1);
    ASSERT_TRUE(ini.save(dir.file("config/deep/a.ini")));
    EXPECT_TRUE(dir.exists("config/deep/a.ini"));
    EXPECT_EQ(
        std::distance(fs::directory_iterator(dir.file("config/deep")), fs::directory_iterator()),
        1);
}

// A reader holding the old file still sees all of it: the new one arrived by rename.
TEST(Ini, SaveReplacesTheFileInsteadOfWritingIntoIt) {
    TempDir dir;
    const std::string old = "[S]\nk = 1\n" + std::string(4096, ';') + "\n";
    dir.write("a.ini", old);
    // Opened before the save and read only after it, so a write into the existing file would show
    // up in what the reader sees.
    std::ifstream reader(dir.file("a.ini"), std::ios::binary);
    Ini ini = Ini::load(dir.file("a.ini"));
    ini.setNumber("S", "k", 2);
    ASSERT_TRUE(ini.save(dir.file("a.ini")));
    std::stringstream seen;
    seen << reader.rdbuf();
    EXPECT_EQ(seen.str(), old);
    EXPECT_EQ(Ini::load(dir.file("a.ini")).number("S", "k", 0), 2);
}

TEST(Ini, FailedSaveKeepsTheOldFileAndSaysWhy) {
    TempDir dir;
    dir.write("a.ini", "[S]\nk = 1\n");
    // A plain file stands where the path needs a folder, so neither the folder nor the new file
    // can be made.
    dir.write("blocker", "a file where a folder should be");
    fs::create_directories(dir.file("folder.ini"));
    Ini ini = Ini::load(dir.file("a.ini"));
    ini.setNumber("S", "k", 2);
    std::string why;
    EXPECT_FALSE(ini.save(dir.file("blocker/a.ini"), &why));
    EXPECT_NE(why.find("blocker/a.ini"), std::string::npos) << why;
    // A file cannot be renamed over a folder, so this save fails at its last step, after the new
    // content has been written.
    EXPECT_FALSE(ini.save(dir.file("folder.ini"), &why));
    EXPECT_NE(why.find("cannot replace"), std::string::npos) << why;
    EXPECT_TRUE(fs::is_directory(dir.file("folder.ini")));

    // Without write permission the folder takes no new names, though a.ini itself could still be
    // written. The save must fail here and not fall back to writing in place.
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    // Root passes over permission bits, so for root the save may succeed and the checks below are
    // left out.
    const bool asRoot = ::access(dir.path().c_str(), W_OK) == 0;
    const bool saved = ini.save(dir.file("a.ini"), &why);
    // Given back before the checks, since without it the folder's files could not be deleted at
    // the end.
    fs::permissions(dir.path(), fs::perms::owner_all);
    if (!asRoot) {
        EXPECT_FALSE(saved);
        EXPECT_NE(why.find("ermission denied"), std::string::npos) << why;
        EXPECT_EQ(dir.read("a.ini"), "[S]\nk = 1\n");
    }
    // Nothing half-made stays behind.
    for (const auto& e : fs::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

// A disk that fills up while the new file is written: the old one stays whole.
TEST(Ini, AFullDiskKeepsTheOldFileAndSaysSo) {
    TempDir dir;
    const std::string disk = dir.file("disk");
    fs::create_directories(disk);
    // Mounting needs rights that an ordinary user lacks, so the test is skipped there.
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no right to mount a small disk here";
    const std::string old = "[Records]\ndistance = 5000\n";
    {
        // The unnamed stream closes at the end of this statement, so the old records are on the
        // disk before the filler takes the rest.
        std::ofstream(disk + "/stats.ini") << old;
        std::ofstream filler(disk + "/filler", std::ios::binary);
        const std::string block(4096, 'x');
        // Writes blocks until one fails, which is when the disk is full.
        while (filler.write(block.data(), block.size()))
            ;
    }
    Ini ini = Ini::load(disk + "/stats.ini");
    // The long note makes the new file need space that the filler has left nowhere.
    ini.setText("Records", "note", std::string(8192, 'n'));
    std::string why;
    const bool saved = ini.save(disk + "/stats.ini", &why);
    // What the disk holds is copied out while it is still mounted, because its files vanish with
    // the unmount. The checks follow only then.
    std::string now;
    readFile(disk + "/stats.ini", now);
    size_t left = 0;
    for (const auto& e : fs::directory_iterator(disk))
        left += e.path().filename().string().find(".tmp") != std::string::npos;
    ::umount2(disk.c_str(), MNT_DETACH);
    EXPECT_FALSE(saved);
    EXPECT_NE(why.find("No space left"), std::string::npos) << why;
    EXPECT_EQ(now, old);
    EXPECT_EQ(left, 0u);
}

// A pipe or device where the file should be is written into, never replaced
// (a report sent to /dev/null must not turn it into a file).
TEST(Ini, ADeviceInTheFilesPlaceIsWrittenIntoNotReplaced) {
    TempDir dir;
    const std::string pipe = dir.file("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // The reading end has to be open before the write, or the write would find no reader.
    // O_NONBLOCK lets this open return without waiting for a writer.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_TRUE(writeFileAtomic(pipe, "report\n"));
    char buf[16] = {};
    // "report\n" is 7 bytes, so all of it has arrived.
    EXPECT_EQ(::read(reader, buf, sizeof buf), 7);
    ::close(reader);
    EXPECT_EQ(std::string(buf), "report\n");
    EXPECT_EQ(fs::status(pipe).type(), fs::file_type::fifo);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// Nobody reads it: the save fails at once with the reason instead of waiting forever.
TEST(Ini, APipeThatNobodyReadsFailsTheSaveAtOnce) {
    TempDir dir;
    const std::string pipe = dir.file("stats.ini");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::string why;
    Ini ini;
    ini.setNumber("Records", "distance", 5);
    // Opening a pipe for writing normally waits until somebody reads it, so a save that did so
    // would hang here and not return false.
    EXPECT_FALSE(ini.save(pipe, &why));
    EXPECT_NE(why.find("nothing reads"), std::string::npos) << why;
    EXPECT_EQ(fs::status(pipe).type(), fs::file_type::fifo);
}

// A link planted where the old fixed temporary name was never leads the write
// anywhere else.
TEST(Ini, SavingNeverWritesThroughATemporaryName) {
    TempDir dir;
    dir.write("victim", "precious");
    // If the save opened one of these names as its temporary, the write would follow the link and
    // overwrite victim.
    fs::create_symlink(dir.file("victim"), dir.file("a.ini.tmp"));
    for (int i = 0; i < 3; ++i)
        fs::create_symlink(dir.file("victim"), dir.file("a.ini.tmp-00000" + std::to_string(i)));
    Ini ini;
    ini.setNumber("S", "k", 2);
    ASSERT_TRUE(ini.save(dir.file("a.ini")));
    EXPECT_EQ(dir.read("victim"), "precious");
    EXPECT_EQ(Ini::load(dir.file("a.ini")).number("S", "k", 0), 2);
}

// A player who keeps the records elsewhere, linked into the save folder, keeps
// the link; a link to nothing is no place to save.
TEST(Ini, ALinkedFileIsSavedWhereItLeadsAndTheLinkStays) {
    TempDir dir;
    fs::create_directories(dir.file("synced"));
    dir.write("synced/stats.ini", "[Records]\ndistance = 1\n");
    fs::create_symlink(dir.file("synced/stats.ini"), dir.file("stats.ini"));
    Ini stats = Ini::load(dir.file("stats.ini"));
    stats.setNumber("Records", "distance", 9);
    // Renaming onto the link would put a plain file in its place and leave the synced one old, so
    // the save has to go to the file that the link leads to.
    ASSERT_TRUE(stats.save(dir.file("stats.ini")));
    EXPECT_TRUE(fs::is_symlink(dir.file("stats.ini")));
    EXPECT_EQ(Ini::load(dir.file("synced/stats.ini")).number("Records", "distance", 0), 9);
    // The folder the link leads to must hold no leftover temporary either.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.file("synced")), fs::directory_iterator()),
              1);

    fs::create_symlink(dir.file("gone.ini"), dir.file("dangling.ini"));
    std::string why;
    // The refused save must not create the file that the link names.
    EXPECT_FALSE(stats.save(dir.file("dangling.ini"), &why));
    EXPECT_NE(why.find("links to nothing"), std::string::npos) << why;
    EXPECT_FALSE(dir.exists("gone.ini"));
}

TEST(Ini, StaleTemporariesAreRemovedAndNothingElse) {
    TempDir dir;
    // A temporary is a file name followed by ".tmp-" and six letters or digits.
    for (const char* name : {"stats.ini.tmp-a1B2c3", "sound.ini.tmp-zzzzzz"})
        dir.write(name, "half");
    // Near misses: "toolong" has seven characters, "abc" has three, and ".tmp-abcdef" has no file
    // name in front.
    for (const char* name : {"stats.ini", "stats.ini.tmp-toolong", "notes.tmp-abc", ".tmp-abcdef"})
        dir.write(name, "keep");
    dir.write("victim", "keep");
    // The link's name fits the pattern, but it is a link and not a plain file, so it stays and so
    // does its target.
    fs::create_symlink(dir.file("victim"), dir.file("x.ini.tmp-qwerty"));
    removeStaleTemporaries(dir.path());
    EXPECT_FALSE(dir.exists("stats.ini.tmp-a1B2c3"));
    EXPECT_FALSE(dir.exists("sound.ini.tmp-zzzzzz"));
    // symlink_status looks at the link itself; a plain exists would follow it and answer for
    // victim.
    for (const char* name : {"stats.ini", "stats.ini.tmp-toolong", "notes.tmp-abc", ".tmp-abcdef",
                             "victim", "x.ini.tmp-qwerty"})
        EXPECT_TRUE(fs::exists(fs::symlink_status(dir.file(name)))) << name;
}

TEST(Ini, SavingOverADamagedFileKeepsEveryCopyAsideAndItsGoodKeys) {
    TempDir dir;
    // The length is given because the bytes contain NULs. The key old stands before the first of
    // them and can still be read.
    const std::string binary("[S]\nold = 1\n\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 26);
    dir.write("a.ini", binary);
    Ini ini = Ini::load(dir.file("a.ini"));
    EXPECT_EQ(ini.state(), Ini::State::Damaged);
    ini.setNumber("S", "k", 2);
    ASSERT_TRUE(ini.save(dir.file("a.ini")));
    // Damaged again with one byte more, so that the two kept copies can be told apart.
    dir.write("a.ini", binary + "2");
    Ini again = Ini::load(dir.file("a.ini"));
    // Nothing was set this time, yet the damaged file is still kept aside before it is replaced.
    ASSERT_TRUE(again.save(dir.file("a.ini")));

    std::vector<std::string> kept;
    for (const auto& e : fs::directory_iterator(dir.path())) {
        const std::string name = e.path().filename().string();
        if (name != "a.ini") {
            EXPECT_TRUE(name.starts_with("a.ini.bad-20")) << name;
            kept.push_back(dir.read(name));
        }
    }
    // A folder lists its files in no fixed order.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{binary, binary + "2"}));
    const Ini back = Ini::load(dir.file("a.ini"));
    // The saved file holds only what could be read, so it is no longer Damaged.
    EXPECT_EQ(back.state(), Ini::State::Read);
    EXPECT_EQ(back.number("S", "old", 0), 1);

    // A readable file is simply updated.
    Ini fine = Ini::load(dir.file("a.ini"));
    fine.setNumber("S", "k", 3);
    ASSERT_TRUE(fine.save(dir.file("a.ini")));
    // The file and its two copies: updating a readable file adds no third.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 3);
}

// Keys written read back as written and the rest stay where they stood, in
// the files that used to lose them.
TEST(Ini, SavingMovesNoKeyIntoAnotherSection) {
    // The awkward spots are byte-order marks in front of a header, at the start or in the middle,
    // a last line without a line break, onto which a new key could run, and lines ended by CR
    // alone or by a mixture.
    const char* files[] = {
        "\xEF\xBB\xBF\xEF\xBB\xBF[A]\nx = 1\n",
        "x = 0\n\xEF\xBB\xBF[A]\nx = 1\n",
        "[A]\nx = 1",
        "[A]\rx = 1\r[B]\r\ny = 2",
    };
    for (const char* f : files) {
        SCOPED_TRACE(f);
        const Ini before = Ini::parse(f);
        Ini edited = before;
        // Section B exists only in the last file and has to be made in the others.
        edited.setNumber("B", "new", 5);
        edited.setNumber("A", "x", 7);
        const Ini back = Ini::parse(edited.serialize());
        EXPECT_EQ(back.number("A", "x", -1), 7);
        EXPECT_EQ(back.number("B", "new", -1), 5);
        // Only the last file has y, as 2; for the others both sides give -1.
        EXPECT_EQ(back.number("B", "y", -1), before.number("B", "y", -1));
        // The second file has an x before any section as well, which must neither vanish nor be
        // taken for the one in A.
        EXPECT_EQ(back.has("", "x"), before.has("", "x"));
    }
}

// "[To\0tal]": the totals must not turn up as the records, now or after a save.
TEST(Ini, KeysUnderADamagedHeaderGoToNoSection) {
    // The s suffix keeps the NUL in the text. The damaged header still ends Records, so d = 500 is
    // dropped and does not overwrite d = 1.
    const Ini before = Ini::parse("[Records]\nd = 1\n[To\0tal]\nd = 500\n"s);
    EXPECT_EQ(before.number("Records", "d", -1), 1);
    EXPECT_EQ(before.number("Total", "d", -1), -1);
    EXPECT_EQ(before.entries().size(), 1u);
    Ini edited = before;
    edited.setNumber("Records", "e", 2);
    edited.setNumber("Total", "d", 3);
    const Ini back = Ini::parse(edited.serialize());
    EXPECT_EQ(back.number("Records", "d", -1), 1);
    EXPECT_EQ(back.number("Records", "e", -1), 2);
    EXPECT_EQ(back.number("Total", "d", -1), 3) << "a section made anew after the damage";
    // d and e in Records and d in the new Total; the dropped 500 has not come back.
    EXPECT_EQ(back.entries().size(), 3u);
}

// A hand-written note where a number belongs survives the run that overwrites it.
TEST(Ini, SettingANumberOverTextKeepsTheOldFileAside) {
    TempDir dir;
    // "1000 ; best" does not read as a number, so setting 20 would wipe out something written by
    // hand. The old file is kept aside for that reason, although it is not damaged.
    dir.write("stats.ini", "[Records]\ndistance = 1000 ; best\n");
    Ini stats = Ini::load(dir.file("stats.ini"));
    stats.setNumber("Records", "distance", 20);
    ASSERT_TRUE(stats.save(dir.file("stats.ini")));
    EXPECT_EQ(Ini::load(dir.file("stats.ini")).number("Records", "distance", 0), 20);
    // Stays empty if no other file is found, and then the comparison below fails.
    std::string kept;
    for (const auto& e : fs::directory_iterator(dir.path()))
        if (e.path().filename() != "stats.ini")
            kept = dir.read(e.path().filename().string());
    EXPECT_EQ(kept, "[Records]\ndistance = 1000 ; best\n");
}

} // namespace
} // namespace md

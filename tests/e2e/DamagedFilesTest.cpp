// Every save and configuration file damaged in each way a disk, an editor or
// another program can leave it, then the real game, headless: the settings
// panel opened and closed (it saves), the statistics panel, a run ended at once
// (it saves the records), and the menu again. The game must not hang or crash,
// must keep every good key, and must lose nothing: a damaged file it replaces
// is kept aside whole.

#include "TestSupport.hpp"
#include "Wait.hpp"
#include "X11Session.hpp"
#include "platform/files/Ini.hpp"
#include "platform/files/SafeFile.hpp"

#include <cmath>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <unistd.h>

namespace md::test {
namespace {

namespace fs = std::filesystem;
using namespace std::string_view_literals;

// Window pixels of the headless 1920 x 1080 window.
constexpr const char* kTour = "60 pointer 1846 72\n61 press mouse_left\n62 release mouse_left\n"
                              "120 pointer 60 540\n121 press mouse_left\n122 release mouse_left\n"
                              "160 pointer 60 1030\n161 press mouse_left\n162 release mouse_left\n"
                              "220 pointer 60 540\n221 press mouse_left\n222 release mouse_left\n"
                              "260 press Return\n261 release Return\n"
                              "420 press Escape\n421 release Escape\n"
                              "480 press space\n481 release space\n";
// The last script line is at frame 481, which leaves over a hundred frames for what it sets off.
constexpr int kTourFrames = 600;

// Each file with good keys: one the game reads, and one of nobody's.
struct File {
    const char* path;
    const char* section;
    const char* key;   // the number whose value the numeric forms replace
    const char* value; // its good value
    // Decides the checks: a file the game saves must end up whole, and one it does not save must
    // keep its exact bytes.
    bool savedByGame;
};
const File kFiles[] = {
    {"stats.ini", "Records", "distance", "5000", true},
    {"config/screen.ini", "Screen", "fullscreen", "0", false},
    {"config/controls.ini", "Controls", "goUp_Key", "87", false},
    {"config/sound.ini", "Sound", "musicLvl", "0.25", true},
    {"config/language.ini", "Language", "lang", "es", true},
    {"config/effects.ini", "Effects", "dinColors", "0", true},
};

// Builds a file with the tested key set to the given value. In stats.ini the good value 5000 gives
// a record time of 30, while a bad one such as 1e308 goes into both times as well. The total
// distance stays 7000, which the final check subtracts. The Extra section stands for a key the
// game does not know and must carry over when it saves.
std::string good(const File& f, const std::string& value) {
    std::string s = "; mine\n[";
    s += f.section;
    s += "]\n";
    s += f.key;
    s += " = " + value + "\n";
    // The record time too: a huge one used to hang the menu.
    if (std::string(f.path) == "stats.ini")
        s += "time = " + (value == f.value ? std::string("30") : value) +
             "\n[Total]\ndistance = 7000\ntime = " + value + "\n";
    return s + "[Extra]\nkeep = me\n";
}

// The bytes are the same on each run. The multiplier is odd, so the sequence passes through all
// 256 byte values, zero included, before it repeats.
std::string binaryBytes() {
    std::string s;
    for (int i = 0; i < 3000; ++i)
        s += static_cast<char>((i * 7919 + 13) % 256);
    return s;
}

// The kind decides both how Case lays the file down and what the test expects afterwards.
// KeptAside means the original must turn up whole under a .bad- name; Number means the file is
// well formed but holds an extreme value.
enum class Kind { KeepsKeys, KeptAside, NoKeys, Folder, Link, Number };
struct Form {
    const char* name;
    Kind kind;
    // Empty for Folder and Number, and calling an empty std::function throws, so the switch in
    // Case must handle those kinds before it gets here.
    std::function<std::string(const File&)> content;
    const char* number = nullptr; // for Kind::Number
};

// The NUL row needs its sv suffix: read as a plain C string, the text would end at its leading
// zero byte and add no damage. The unreadable row has good content; Case takes the permissions
// away after writing it.
const Form kForms[] = {
    {"garbage", Kind::KeepsKeys,
     [](const File& f) { return "\x9c\xff junk\n[broken\n= 9\n" + good(f, f.value) + "}{\n"; }},
    {"binary", Kind::KeptAside, [](const File&) { return binaryBytes(); }},
    {"NUL", Kind::KeptAside,
     [](const File& f) { return good(f, f.value) + std::string("\0\x01\n[Extra]\nx = 1\n"sv); }},
    {"10 MB", Kind::KeptAside,
     [](const File& f) { return good(f, f.value) + std::string(10 << 20, 'x') + "\n"; }},
    {"empty", Kind::NoKeys, [](const File&) { return std::string(); }},
    {"a directory", Kind::Folder, nullptr},
    {"unreadable", Kind::KeepsKeys, [](const File& f) { return good(f, f.value); }},
    {"a symlink", Kind::Link, [](const File& f) { return good(f, f.value); }},
    {"1e308", Kind::Number, nullptr, "1e308"},
    {"-5", Kind::Number, nullptr, "-5"},
    {"NaN", Kind::Number, nullptr, "nan"},
};

std::vector<std::string> keptAside(const std::string& path) {
    std::vector<std::string> names;
    const fs::path p(path);
    // With an error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(p.parent_path(), ec))
        if (e.path().filename().string().starts_with(p.filename().string() + ".bad-"))
            names.push_back(e.path().string());
    return names;
}

std::string slurp(const std::string& path) {
    std::string s;
    // The cap of 64 MB lies well above the 10 MB form, so that file is compared whole.
    readFileCapped(path, s, 64 << 20);
    return s;
}

// One damaged save folder and the game that runs on it. The form is held by reference and must
// outlive the case, which the static table does. Members are destroyed in reverse order, so the
// Child goes before the folder it uses.
struct Case {
    const Form& form;
    TempDir dir;
    Child game;
    std::map<std::string, std::string> written; // what each file held before the game
    std::string save() const { return dir.file("save"); }

    explicit Case(const Form& f) : form(f) {
        fs::create_directories(save() + "/config");
        for (const File& file : kFiles) {
            const std::string path = save() + "/" + file.path;
            std::string content;
            // Folder and Link use continue to move on to the next file and skip the common write
            // below; the other kinds fall out of the switch to reach it. A folder leaves no entry
            // in written.
            switch (form.kind) {
            case Kind::Folder:
                fs::create_directories(path);
                continue;
            case Kind::Number:
                content = good(file, form.number);
                break;
            case Kind::Link:
                content = form.content(file);
                // The target lies beside the save folder, not in it, under a name made from the
                // file name alone, so two entries of kFiles with the same file name would collide.
                dir.write(std::string("outside-") + fs::path(file.path).filename().string(),
                          content);
                fs::create_symlink(
                    dir.file(std::string("outside-") + fs::path(file.path).filename().string()),
                    path);
                written[file.path] = content;
                continue;
            default:
                content = form.content(file);
            }
            dir.write(std::string("save/") + file.path, content);
            written[file.path] = content;
            if (std::string(form.name) == "unreadable")
                fs::permissions(path, fs::perms::none);
        }
        dir.write("tour.script", kTour);
    }
};

TEST(DamagedFiles, NoHangNoCrashGoodKeysKeptAndNothingLost) {
    const bool root = geteuid() == 0;
    std::vector<std::unique_ptr<Case>> cases;
    for (const Form& f : kForms)
        cases.push_back(std::make_unique<Case>(f));
    // A few games at a time; each must finish well inside its time-out.
    constexpr size_t kAtOnce = 4;
    for (size_t first = 0; first < cases.size(); first += kAtOnce) {
        const size_t last = std::min(cases.size(), first + kAtOnce);
        for (size_t i = first; i < last; ++i) {
            Case& c = *cases[i];
            std::string error;
            c.game =
                Child::spawn({MOONDASH_BINARY, "--headless", "--platform-class", "2", "--frames",
                              std::to_string(kTourFrames), "--script", c.dir.file("tour.script"),
                              "--data-dir", c.save(), "--report", c.dir.file("report.json")},
                             {}, c.dir.file("game.log"), error);
            ASSERT_GE(c.game.pid(), 0) << error;
        }
        for (size_t i = first; i < last; ++i) {
            Case& c = *cases[i];
            SCOPED_TRACE(c.form.name);
            const bool ended = waitUntil([&] { return !c.game.running(); }, 300, 0.05);
            EXPECT_TRUE(ended) << "the game hangs";
            if (!ended)
                c.game.stop();
            EXPECT_EQ(c.game.exitCode(), 0) << slurp(c.dir.file("game.log"));
        }
    }

    for (auto& cp : cases) {
        Case& c = *cp;
        SCOPED_TRACE(c.form.name);
        const bool unreadable = std::string(c.form.name) == "unreadable";
        // Whether the game could read the good keys of the damaged files.
        const bool readable = c.form.kind != Kind::NoKeys && std::string(c.form.name) != "binary" &&
                              !(unreadable && !root);
        for (const File& f : kFiles) {
            SCOPED_TRACE(f.path);
            const std::string path = c.save() + "/" + f.path;
            if (unreadable)
                fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
            if (c.form.kind == Kind::Folder) {
                EXPECT_TRUE(fs::is_directory(path));
                continue;
            }
            const Ini ini = Ini::load(path);
            if (c.form.kind == Kind::Link) {
                // The link stays, and what the game saved went where it leads.
                EXPECT_TRUE(fs::is_symlink(path));
                const std::string outside = slurp(
                    c.dir.file(std::string("outside-") + fs::path(f.path).filename().string()));
                EXPECT_EQ(outside, f.savedByGame ? slurp(path) : c.written[f.path]);
            }
            if (!f.savedByGame) {
                // Never written: exactly as it was, whatever it holds.
                if (c.form.kind != Kind::Link) {
                    EXPECT_EQ(slurp(path), c.written[f.path]);
                }
                continue;
            }
            EXPECT_EQ(ini.state(), Ini::State::Read) << "what the game saved is whole";
            // A number the game cannot read is kept aside before the game writes over it.
            const bool noNumber = c.form.kind == Kind::Number &&
                                  std::isnan(Ini::parse(std::string("[S]\nk = ") + c.form.number)
                                                 .number("S", "k", std::nan(""))) &&
                                  std::string(f.key) != "lang";
            if (c.form.kind == Kind::KeptAside || (unreadable && !root) || noNumber) {
                const auto aside = keptAside(path);
                ASSERT_EQ(aside.size(), 1u);
                EXPECT_EQ(slurp(aside[0]), c.written[f.path]) << "the damaged original is kept";
            } else {
                EXPECT_TRUE(keptAside(path).empty());
            }
            if (readable) {
                EXPECT_EQ(ini.text("Extra", "keep", "?"), "me") << slurp(path);
            }
            EXPECT_EQ(fs::is_symlink(path), c.form.kind == Kind::Link);
        }
        // What the game itself keeps, as the damage left it readable.
        const Ini stats = Ini::load(c.save() + "/stats.ini");
        const Ini sound = Ini::load(c.save() + "/config/sound.ini");
        if (c.form.kind == Kind::Folder)
            continue;
        const double runDistance = stats.number("Total", "distance", 0) - (readable ? 7000 : 0);
        EXPECT_GT(runDistance, 0) << "the run counts in the totals";
        const std::string number = c.form.number ? c.form.number : "";
        const double record = stats.number("Records", "distance", -1);
        if (number == "1e308")
            EXPECT_EQ(record, 1e308);
        else if (number == "-5" || number == "nan" || !readable)
            EXPECT_EQ(record, runDistance);
        else
            EXPECT_EQ(record, 5000) << "a record never goes down";
        const double music = sound.number("Sound", "musicLvl", -1);
        if (number == "1e308")
            EXPECT_EQ(music, 1);
        else if (number == "-5")
            EXPECT_EQ(music, 0);
        else if (number == "nan" || !readable)
            EXPECT_EQ(music, 0.6);
        else
            EXPECT_EQ(music, 0.25);
        EXPECT_GE(music, 0);
        EXPECT_LE(music, 1);
    }
}

} // namespace
} // namespace md::test

// Records that are lost or not saved are told on screen, not only in the log.

#include "ResultsFixture.hpp"
#include "platform/files/SafeFile.hpp"
#include "shell/Rooms.hpp"

#include <filesystem>

namespace md::test {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Reads the canvas's current commands, so step a frame first; texts drawn in World space are left
// out.
std::vector<std::string> guiTexts(Harness& h) {
    std::vector<std::string> out;
    for (const DrawCmd& c : h.canvas().commands())
        if (c.kind == DrawCmd::Kind::Text && c.space == Space::Gui)
            out.emplace_back(c.text);
    return out;
}

// A fragment is enough, but it has to lie within a single drawn text.
bool shows(Harness& h, const std::string& part) {
    for (const std::string& t : guiTexts(h))
        if (t.find(part) != std::string::npos)
            return true;
    return false;
}

// Goes by the start of the name and leaves its ending open; the order of the paths is unspecified.
std::vector<fs::path> keptAside(Harness& h) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(h.dir().path()))
        if (e.path().filename().string().starts_with("stats.ini.bad-"))
            out.push_back(e.path());
    return out;
}

TEST(RecordsNotice, AFileWithNothingReadableIsSetAsideAndThePlayerToldOnce) {
    const struct {
        const char* what;
        std::string content;
    } cases[] = {
        {"UTF-16", "\xFF\xFE[\0R\0e\0c\0o\0r\0d\0s\0]\0\n\0"s},
        {"a mebibyte of junk", std::string(Ini::kMaxIniBytes + 10, 'x')},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        Harness h({.firstRoom = rm_menu});
        // Written once the harness is up, so it is the room restart below that has to find the
        // file and deal with it.
        h.dir().write("stats.ini", k.content);
        ::testing::internal::CaptureStderr();
        h.world().restartRoom();
        h.frames(1);
        const std::string said = ::testing::internal::GetCapturedStderr();
        const auto aside = keptAside(h);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(h.dir().read(aside[0].filename().string()), k.content) << "nothing lost";
        EXPECT_FALSE(h.dir().exists("stats.ini"));
        EXPECT_NE(said.find(aside[0].string()), std::string::npos) << said;
        EXPECT_TRUE(shows(h, "records could not be read"));
        EXPECT_TRUE(shows(h, aside[0].filename().string()));
        // 400 frames at 60 a second are about 6.7 seconds, by which time the notice has to be
        // gone.
        h.frames(400);
        EXPECT_FALSE(shows(h, "records could not be read")) << "for a few seconds";
        // The second start finds no stats.ini, so there is nothing to report again and the count
        // of kept copies stays at one.
        h.world().restartRoom();
        h.frames(1);
        EXPECT_FALSE(shows(h, "records could not be read"));
        EXPECT_EQ(keptAside(h).size(), 1u);
    }
}

TEST(RecordsNotice, AFileWithGoodLinesLeftIsReadNotSetAside) {
    Harness h({.firstRoom = rm_menu});
    // One good key is enough to keep the file in place. The s suffix carries the string past its
    // NUL, so the junk really reaches the disk.
    h.dir().write("stats.ini", "[Records]\ndistance = 40\n\0junk\n"s);
    h.world().restartRoom();
    h.frames(1);
    EXPECT_EQ(G.savedDistanceRecord, 40);
    EXPECT_TRUE(keptAside(h).empty());
    EXPECT_FALSE(shows(h, "records could not be read"));
}

TEST_F(ResultsRun, ASaveThatFailsIsToldOnScreen) {
    // A folder under the file's name makes the save fail for root too, unlike taking away write
    // permission.
    fs::create_directory(h.dir().file("stats.ini"));
    h.frames(5);
    ::testing::internal::CaptureStderr();
    quit();
    h.frames(2);
    ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(shows(h, "Your records could not be saved"));
    EXPECT_TRUE(shows(h, "it is a folder"));
}

} // namespace
} // namespace md::test

/*
 * Checks key codes at two levels. The first tests call keyFromCode and runKeys directly, the
 * latter on codes put into the global G. The others go through play, which runs the built program
 * as a separate process on a controls.ini and an input script, then hands back its exit code,
 * error output and JSON report for has to search.
 */
#include "shell/KeyBindings.hpp"

#include "Harness.hpp"
#include "app/ProgramRun.hpp"
#include "shell/Globals.hpp"

#include <gtest/gtest.h>

namespace md::test {
namespace {

// The last cases guard the edges: a fraction is not cut down to a key, so 87.5 is not W, and 124,
// one past F12, is unknown like 0, negative and huge codes.
TEST(KeyBindings, CodesNameTheKeysAtTheirUsPositions) {
    const std::pair<double, Key> cases[] = {
        {38, Key::Up},        {40, Key::Down},     {32, Key::Space},     {87, Key::W},
        {65, Key::A},         {90, Key::Z},        {48, Key::Num0},      {57, Key::Num9},
        {112, Key::F1},       {123, Key::F12},     {27, Key::Escape},    {8, Key::Backspace},
        {110, Key::KpPeriod}, {160, Key::LShift},  {0, Key::Unknown},    {-1, Key::Unknown},
        {87.5, Key::Unknown}, {124, Key::Unknown}, {9999, Key::Unknown},
    };
    for (auto [code, key] : cases)
        EXPECT_EQ(keyFromCode(code), key) << code;
}

// Each call answers with the codes as they are now, however often it is asked.
TEST(KeyBindings, RunKeysFollowEveryChangeOfTheCodes) {
    const Globals saved = G;
    // Each row sets one code and names where its key must appear: in the single field one, or,
    // when that is null, in a slot counted through up and then down. Slots 0 to 2 are up[0] to
    // up[2], so slot 4 is down[1].
    const struct {
        double Globals::*code;
        double value;
        Key RunKeys::*one;
        size_t slot;
        Key key;
    } cases[] = {
        {&Globals::goUp_Key, 73, nullptr, 0, Key::I},
        {&Globals::jump_Key, 74, nullptr, 1, Key::J},
        {&Globals::vDash_Key, 76, nullptr, 4, Key::L},
        {&Globals::endRun_Key, 81, &RunKeys::endRun, 0, Key::Q},
        {&Globals::endRun_Key, 27, &RunKeys::endRun, 0, Key::Escape},
        {&Globals::goUp_Key, 9999, nullptr, 0, Key::Unknown},
        {&Globals::goUp_Key, 38, nullptr, 0, Key::Up},
    };
    for (const auto& c : cases) {
        (void)runKeys(); // asked before the change, as the frame before did
        G.*c.code = c.value;
        const RunKeys k = runKeys();
        const Key got = c.one ? k.*c.one : c.slot < 3 ? k.up[c.slot] : k.down[c.slot - 3];
        EXPECT_EQ(got, c.key) << c.value;
    }
    // G is shared with the other tests in the process. A failed EXPECT doesn't leave the function,
    // so this line is still reached.
    G = saved;
}

// The whole way, as a player edits the file: the program reads controls.ini
// from its save folder, and the headless report shows what the keys did.
struct Played {
    Ran ran;
    std::string report;
};
// The section header is added here, so controls holds key lines only. The program runs inside the
// temporary folder, which is why its arguments are relative paths.
Played play(const std::string& controls, const std::string& script, int frames) {
    TempDir dir;
    dir.write("save/config/controls.ini", "[Controls]\n" + controls);
    dir.write("input.txt", script);
    Played p;
    p.ran = runIn(dir.path(), shellWord(MOONDASH_BINARY) + " --headless --room game --frames " +
                                  std::to_string(frames) +
                                  " --data-dir save --script input.txt --report report.json");
    p.report = dir.read("report.json");
    return p;
}

// A plain text search: the spacing and the number format, such as 1.0, must match the report
// exactly.
bool has(const Played& p, const std::string& text) {
    return p.report.find(text) != std::string::npos;
}

// A bound key works beside the run's own keys, never in their place.
TEST(KeyBindings, BoundKeysAddToTheRunsOwnKeys) {
    // The codes stand for I, J, O, K, L and Q in this order. Z is bound to nothing, and its rows
    // prove that the reported values stay 0.0 without a matching key.
    const std::string bound = "goUp_Key=73\njump_Key=74\nbasAtt_Key=79\ngoDown_Key=75\n"
                              "vDash_Key=76\nendRun_Key=81\n";
    const struct {
        const char* key;
        const char* shows;
    } cases[] = {
        {"I", "\"control_click_keep\": 1.0"},
        {"J", "\"control_click_keep\": 1.0"},
        {"O", "\"control_click_keep\": 1.0"},
        {"Up", "\"control_click_keep\": 1.0"},
        {"W", "\"control_click_keep\": 1.0"},
        {"Space", "\"control_click_keep\": 1.0"},
        {"K", "\"control_leftSide_keep\": 1.0"},
        {"L", "\"control_leftSide_keep\": 1.0"},
        {"Down", "\"control_leftSide_keep\": 1.0"},
        {"S", "\"control_leftSide_keep\": 1.0"},
        {"Q", "\"death\": 1.0"},
        {"Escape", "\"death\": 1.0"},
        {"Backspace", "\"death\": 1.0"},
        {"Z", "\"control_click_keep\": 0.0"},
        {"Z", "\"control_leftSide_keep\": 0.0"},
        {"Z", "\"death\": 0.0"},
    };
    // Every row gets a run of its own, so no earlier press or death can affect it. The key goes
    // down at frame 100 and the script never releases it, so it is still held when the run ends at
    // 110.
    for (const auto& c : cases) {
        const Played p = play(bound, std::string("100 press ") + c.key + "\n", 110);
        EXPECT_EQ(p.ran.code, 0) << p.ran.err;
        EXPECT_TRUE(has(p, c.shows)) << c.key << " should show " << c.shows;
    }
}

TEST(KeyBindings, ACodeThatNamesNoKeyIsReportedOnceAndIgnored) {
    // Up is pressed although goUp_Key is unusable: the run's own key has to keep working.
    const Played p = play("goUp_Key=9999\nendRun_Key=abc\n", "100 press Up\n", 110);
    EXPECT_EQ(p.ran.code, 0);
    EXPECT_TRUE(has(p, "\"control_click_keep\": 1.0"));
    const std::string said = "warning: input: controls.ini: goUp_Key = 9999 is no key";
    const size_t at = p.ran.err.find(said);
    EXPECT_NE(at, std::string::npos) << p.ran.err;
    // Searching on from just past the first match finds a repeat, as there would be if the warning
    // came with every frame.
    EXPECT_EQ(p.ran.err.find(said, at + 1), std::string::npos) << "said once: " << p.ran.err;
    // Not a number at all reads as the default already, as every number key does.
    EXPECT_TRUE(has(p, "\"endRun_Key\": 27.0"));
}

} // namespace
} // namespace md::test

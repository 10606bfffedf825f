/*
 * Turns the key numbers held in G into the engine's Key values. runKeys() groups the run's keys
 * and remembers the last result, while checkKeyBindings() logs the numbers that name no key; both
 * rely on keyFromCode(), so they agree on what counts as unknown.
 */
#include "shell/KeyBindings.hpp"

#include "platform/Compare.hpp"
#include "platform/log/Log.hpp"
#include "shell/Globals.hpp"
#include "shell/NumberText.hpp"

#include <array>
#include <cmath>
#include <cstring>

namespace md {

namespace {

struct Code {
    int code;
    Key key;
};

// Only codes outside the letter, digit and F-key ranges. The side-neutral 16, 17 and 18 give the
// left key, as 160, 162 and 164 do.
constexpr Code kNamed[] = {
    {8, Key::Backspace},  {9, Key::Tab},      {13, Key::Return},  {16, Key::LShift},
    {17, Key::LCtrl},     {18, Key::LAlt},    {27, Key::Escape},  {32, Key::Space},
    {37, Key::Left},      {38, Key::Up},      {39, Key::Right},   {40, Key::Down},
    {110, Key::KpPeriod}, {160, Key::LShift}, {161, Key::RShift}, {162, Key::LCtrl},
    {163, Key::RCtrl},    {164, Key::LAlt},   {165, Key::RAlt},
};

struct Binding {
    const char* name;
    double Globals::*global;
};

// The codes the run listens to.
constexpr Binding kRunBindings[] = {
    {"goUp_Key", &Globals::goUp_Key},     {"jump_Key", &Globals::jump_Key},
    {"basAtt_Key", &Globals::basAtt_Key}, {"goDown_Key", &Globals::goDown_Key},
    {"vDash_Key", &Globals::vDash_Key},   {"endRun_Key", &Globals::endRun_Key},
};

Key key(double Globals::*global) {
    return keyFromCode(G.*global);
}

} // namespace

Key keyFromCode(double code) {
    if (!std::isfinite(code) || !eq(code, std::round(code)))
        return Key::Unknown;
    const int c = static_cast<int>(std::lround(code));
    // Relies on Key listing A to Z in sequence: 87 is 22 past 'A', which gives Key::W.
    if (c >= 'A' && c <= 'Z')
        return static_cast<Key>(static_cast<int>(Key::A) + (c - 'A'));
    if (c >= '0' && c <= '9')
        return static_cast<Key>(static_cast<int>(Key::Num0) + (c - '0'));
    if (c >= 112 && c <= 123)
        return static_cast<Key>(static_cast<int>(Key::F1) + (c - 112));
    for (const Code& n : kNamed)
        if (n.code == c)
            return n.key;
    return Key::Unknown;
}

RunKeys runKeys() {
    // Asked several times a frame, while the codes change only in the settings:
    // the keys are worked out again only when a code differs, bit for bit.
    static std::array<double, 6> codes{};
    static RunKeys keys{};
    // Needed because codes starts as all zeros: if every code in G were 0, the first call would
    // match and return keys never worked out.
    static bool known = false;
    // Must hold every code used below, or a change to a missing one goes unnoticed.
    const std::array<double, 6> now{G.goUp_Key,   G.jump_Key,  G.basAtt_Key,
                                    G.goDown_Key, G.vDash_Key, G.endRun_Key};
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): bits, not values, are meant
    if (!known || std::memcmp(now.data(), codes.data(), sizeof codes) != 0) {
        keys = {{key(&Globals::goUp_Key), key(&Globals::jump_Key), key(&Globals::basAtt_Key)},
                {key(&Globals::goDown_Key), key(&Globals::vDash_Key)},
                key(&Globals::endRun_Key)};
        codes = now, known = true;
    }
    return keys;
}

// Only logs; the number stays in G. kRunBindings has to list the same codes as runKeys().
void checkKeyBindings() {
    for (const Binding& b : kRunBindings)
        if (keyFromCode(G.*b.global) == Key::Unknown)
            logWarning(LogCategory::Input, std::string("controls.ini: ") + b.name + " = " +
                                               showNumber(G.*b.global) +
                                               " is no key the game knows; it is ignored");
}

} // namespace md

/*
 * Turns script text into events grouped by frame, and feeds one frame's events to an Input.
 * Parsing takes each line apart word by word from a view that shrinks as it goes; a line that
 * fails a check adds a message to errors and stores no event. Events keep their target as text, so
 * apply looks the names up again, through the same padTarget and name lookups that the checks
 * used; the two sides must keep reading names alike. Frames are matched by exact number, so the
 * events of a frame that is never applied are not caught up later.
 */
#include "platform/input/InputScript.hpp"

#include "platform/files/SafeFile.hpp"
#include "platform/text/Decimal.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>

namespace md {

namespace {

std::string lower(std::string s) {
    // tolower is undefined for negative values, which bytes above 127 become where char is signed,
    // hence the cast.
    for (auto& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// "pad_a" -> (0, "a"), "pad2_start" -> (2, "start")
bool padTarget(const std::string& t, int& slot, std::string& rest) {
    const std::string l = lower(t);
    if (l.rfind("pad", 0) != 0)
        return false;
    size_t i = 3;
    slot = 0;
    // At most one digit is read: "pad12_a" stops at the 2, which is not '_', and is refused. Slots
    // 4 to 9 pass here; knownButton and knownAxis check the range.
    if (i < l.size() && std::isdigit(static_cast<unsigned char>(l[i])))
        slot = l[i++] - '0';
    if (i >= l.size() || l[i] != '_')
        return false;
    // The rest is in lower case, so "PAD_A" and "pad_a" look up the same button.
    rest = l.substr(i + 1);
    return true;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

// The next word, and the rest after it.
std::string_view word(std::string_view& s) {
    // A blank view gives an empty word, which is how callers notice that a word is missing.
    s = trimmed(s);
    size_t end = 0;
    while (end < s.size() && !std::isspace(static_cast<unsigned char>(s[end])))
        ++end;
    const std::string_view w = s.substr(0, end);
    // Trimming what remains lets callers test line.empty() for "nothing follows", and starts a key
    // name at its first letter.
    s = trimmed(s.substr(end));
    return w;
}

// A whole word as a plain decimal: no sign, exponent or trailing letters.
bool wholeNumber(std::string_view w, uint64_t& out) {
    if (w.empty() || !std::isdigit(static_cast<unsigned char>(w.front())))
        return false;
    // Overflow shows in ec, an early stop in end: "12x" stops at the x and is refused.
    const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
    return ec == std::errc() && end == w.data() + w.size();
}

bool realNumber(std::string_view w, double& out) {
    if (w.empty())
        return false;
    return parseDecimal(w, out) && std::isfinite(out);
}

bool knownButton(const std::string& target) {
    int slot = 0;
    std::string rest;
    // The mouse comes first, then names of pad form, then keys. A name of pad form is never tried
    // as a key, so "pad9_a" fails on its slot.
    if (lower(target) == "mouse_left")
        return true;
    if (padTarget(target, slot, rest))
        return slot < Input::kPadSlots && padButtonFromName(rest) != PadButton::Count;
    return keyFromName(target) != Key::Unknown;
}

bool knownAxis(const std::string& target) {
    int slot = 0;
    std::string rest;
    return padTarget(target, slot, rest) && slot < Input::kPadSlots &&
           padAxisFromName(rest) != PadAxis::Count;
}

// One line's event, or why it is not one.
std::string parseEvent(std::string_view line, uint64_t& frame, InputScript::Event& e) {
    using Kind = InputScript::Event::Kind;
    const std::string_view frameText = word(line);
    if (!wholeNumber(frameText, frame) || frame == 0)
        return "the frame must be a whole number from 1, not \"" + std::string(frameText) + "\"";
    const std::string verb = lower(std::string(word(line)));
    // In each branch e is filled before the checks, so that a message can quote its target; parse
    // drops the event when a message comes back.
    if (verb == "press" || verb == "release") {
        // Key names may hold spaces ("Left Shift", "Keypad ."): the rest of the line.
        e = {verb == "press" ? Kind::Press : Kind::Release, std::string(line)};
        if (line.empty())
            return verb + " needs a key or button";
        if (!knownButton(e.target))
            return "no key or button is called \"" + e.target + "\"";
        return "";
    }
    if (verb == "pointer") {
        e = {Kind::Pointer, ""};
        // The tests run left to right, so X is taken before Y and line is looked at last: "5
        // pointer 10 20 7" leaves "7" and is refused.
        if (!realNumber(word(line), e.a) || !realNumber(word(line), e.b) || !line.empty())
            return "pointer needs X Y, two numbers";
        return "";
    }
    if (verb == "axis") {
        e = {Kind::Axis, std::string(word(line))};
        if (!knownAxis(e.target))
            return "axis needs a pad axis name such as pad_leftx, not \"" + e.target + "\"";
        if (!realNumber(word(line), e.a) || e.a < -1 || e.a > 1 || !line.empty())
            return "axis needs a value from -1 to 1";
        return "";
    }
    if (verb == "plug" || verb == "unplug") {
        e = {verb == "plug" ? Kind::Plug : Kind::Unplug, std::string(word(line))};
        uint64_t slot = 0;
        // The slot is compared as a 64-bit number, before any narrowing, so a huge value cannot
        // wrap into range.
        if (lower(e.target) != "pad" || !wholeNumber(word(line), slot) ||
            slot >= uint64_t(Input::kPadSlots) || !line.empty())
            return verb + " needs \"pad\" and a slot from 0 to " +
                   std::to_string(Input::kPadSlots - 1);
        // The slot travels in a, where a double holds 0 to 3 exactly; apply casts it back to int.
        e.a = static_cast<double>(slot);
        return "";
    }
    return verb.empty() ? "a frame needs an event" : "unknown event \"" + verb + "\"";
}

} // namespace

InputScript InputScript::parse(const std::string& text) {
    InputScript s;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines count too, so the number in a message matches the text.
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        if (trimmed(line).empty())
            continue;
        uint64_t frame = 0;
        // kind has no default of its own, so the event starts with one; parseEvent replaces it for
        // each verb it knows.
        Event e{Event::Kind::Press, ""};
        const std::string error = parseEvent(line, frame, e);
        // A bad line does not stop the loop, so one parse reports all the bad lines.
        if (!error.empty())
            s.errors.push_back("line " + std::to_string(number) + ": " + error);
        else
            s.add(frame, std::move(e));
    }
    return s;
}

InputScript InputScript::load(const std::string& path) {
    std::string text;
    if (!readFile(path, text, 64u << 20)) {
        // An unreadable file becomes a script with one error and no events, so callers find it
        // where they find bad lines.
        InputScript s;
        s.errors.push_back("cannot read " + path);
        return s;
    }
    return parse(text);
}

void InputScript::apply(uint64_t frame, Input& in) const {
    auto it = events_.find(frame);
    if (it == events_.end())
        return;
    // Events of one frame go in the order they were added, so a press and a release on the same
    // frame reach the input in script order.
    for (const Event& e : it->second) {
        int slot = 0;
        std::string padName;
        // Only names with an underscore after the pad count: the bare "pad" of a plug event gives
        // false here, and its slot comes from e.a instead.
        const bool isPad = padTarget(e.target, slot, padName);
        switch (e.kind) {
        case Event::Kind::Press:
        case Event::Kind::Release: {
            const bool down = e.kind == Event::Kind::Press;
            if (lower(e.target) == "mouse_left") {
                down ? in.mouseDown() : in.mouseUp();
            } else if (isPad) {
                in.padButton(slot, padButtonFromName(padName), down);
            } else {
                const Key k = keyFromName(e.target);
                down ? in.keyDown(k) : in.keyUp(k);
            }
            break;
        }
        case Event::Kind::Pointer:
            in.pointerTo(e.a, e.b);
            break;
        case Event::Kind::Axis:
            if (isPad)
                in.padAxisValue(slot, padAxisFromName(padName), e.a);
            break;
        case Event::Kind::Plug:
            in.padPlugged(static_cast<int>(e.a), true);
            break;
        case Event::Kind::Unplug:
            in.padPlugged(static_cast<int>(e.a), false);
            break;
        }
    }
}

} // namespace md

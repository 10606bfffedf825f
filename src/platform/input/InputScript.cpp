#include "platform/input/InputScript.hpp"

#include "platform/files/SafeFile.hpp"

#include <cctype>
#include <sstream>

namespace md {

namespace {

std::string lower(std::string s) {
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
    if (i < l.size() && std::isdigit(static_cast<unsigned char>(l[i])))
        slot = l[i++] - '0';
    if (i >= l.size() || l[i] != '_')
        return false;
    rest = l.substr(i + 1);
    return true;
}

} // namespace

InputScript InputScript::parse(const std::string& text) {
    InputScript s;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream in(line);
        std::string frameText, verb;
        if (!(in >> frameText))
            continue;
        uint64_t frame = 0;
        try {
            frame = std::stoull(frameText);
        } catch (...) {
            s.errors.push_back("line " + std::to_string(number) + ": bad frame");
            continue;
        }
        in >> verb;
        verb = lower(verb);
        // Key names may hold spaces ("Left Shift", "Keypad ."): the rest of the line.
        std::string rest;
        std::getline(in >> std::ws, rest);
        while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back())))
            rest.pop_back();
        Event e{Event::Kind::Press, rest};
        std::istringstream args(rest);
        if (verb == "press" || verb == "release") {
            e.kind = verb == "press" ? Event::Kind::Press : Event::Kind::Release;
        } else if (verb == "pointer") {
            e.kind = Event::Kind::Pointer;
            if (!(args >> e.a >> e.b)) {
                s.errors.push_back("line " + std::to_string(number) + ": pointer needs X Y");
                continue;
            }
        } else if (verb == "axis") {
            e.kind = Event::Kind::Axis;
            if (!(args >> e.target >> e.a)) {
                s.errors.push_back("line " + std::to_string(number) + ": axis needs NAME VALUE");
                continue;
            }
        } else if (verb == "plug" || verb == "unplug") {
            e.kind = verb == "plug" ? Event::Kind::Plug : Event::Kind::Unplug;
            std::string word;
            args >> word >> e.a;
        } else {
            s.errors.push_back("line " + std::to_string(number) + ": unknown verb " + verb);
            continue;
        }
        s.add(frame, std::move(e));
    }
    return s;
}

InputScript InputScript::load(const std::string& path) {
    std::string text;
    if (!readFile(path, text, 64u << 20)) {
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
    for (const Event& e : it->second) {
        int slot = 0;
        std::string padName;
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

/*
 * Writes a frame's state as lines of text. Globals, entities and sounds pass through one field
 * writer, so a number or a text takes the same form wherever it appears. The line builders append
 * to a single string, which frameState starts and returns.
 */
#include "app/ReportFrame.hpp"

#include "platform/audio/Audio.hpp"
#include "platform/files/Ini.hpp"
#include "platform/particles/Particles.hpp"
#include "platform/runtime/World.hpp"
#include "shell/Globals.hpp"

#include <cmath>
#include <cstdio>

namespace md {

namespace {

class TextFields : public FieldVisitor {
public:
    explicit TextFields(std::string& out) : out_(out) {}
    void field(std::string_view name, double value) override {
        named(name);
        out_ += stateNumber(value);
    }
    void field(std::string_view name, const std::string& value) override {
        named(name);
        out_ += quotedText(value);
    }

private:
    // The space goes before the name, so fields can follow a line's opening word directly and
    // leave no trailing space.
    void named(std::string_view name) {
        out_ += ' ';
        out_ += name;
        out_ += '=';
    }
    std::string& out_;
};

void entityLine(const Entity& e, std::string& out) {
    out += "entity " + std::to_string(e.id()) + ' ' + std::string(e.kind());
    TextFields f(out);
    f.field("x", e.x);
    f.field("y", e.y);
    e.fields(f);
    out += '\n';
}

// The log's tail holds this frame's sounds; older ones are not looked at.
void soundLines(const World& world, std::string& out) {
    const std::vector<SoundEvent>& log = world.services.audio.log();
    // Walks back to this frame's first entry, then prints forwards in log order. This relies on
    // the frame's entries standing together at the end; an empty log gives no lines.
    size_t first = log.size();
    while (first > 0 && log[first - 1].frame == world.frameNumber())
        --first;
    for (size_t i = first; i < log.size(); ++i) {
        const SoundEvent& s = log[i];
        if (s.kind != SoundEvent::Kind::Play)
            continue;
        out += "sound " + quotedText(s.name);
        TextFields f(out);
        f.field("gain", s.gain);
        f.field("pitch", s.pitch);
        f.field("priority", s.priority);
        out += '\n';
    }
}

} // namespace

std::string quotedText(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        // Without the cast a byte such as 0xC3 could be negative, and %02x would print ffffffc3,
        // cut short by the buffer. A space becomes \x20, so a quoted text never breaks a line that
        // is split at spaces.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7f || c == '"' || c == '\\') {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", u);
            out += hex;
        } else {
            out += c;
        }
    }
    return out + '"';
}

std::string stateNumber(double v) {
    return std::isnan(v) ? "nan" : numberText(v);
}

std::string frameState(const World& world) {
    std::string out =
        "frame " + std::to_string(world.frameNumber()) + ' ' + world.roomName() + '\n';
    out += "globals";
    TextFields g(out);
    G.visit(g);
    out += '\n';
    for (const Entity* e : world.live())
        entityLine(*e, out);
    out += "particles " + std::to_string(liveParticles(world)) + '\n';
    soundLines(world, out);
    return out;
}

} // namespace md

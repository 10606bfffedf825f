#include "app/Report.hpp"

#include "platform/audio/Audio.hpp"
#include "platform/particles/Particles.hpp"
#include "platform/runtime/World.hpp"
#include "shell/Globals.hpp"

#include <nlohmann/json.hpp>

namespace md {

using Json = nlohmann::ordered_json;

namespace {

// Writes each visited field into the JSON object it was given, which must outlive it. A repeated
// name overwrites the earlier value.
class JsonFields : public FieldVisitor {
public:
    explicit JsonFields(Json& out) : out_(out) {}
    void field(std::string_view name, double value) override { out_[std::string(name)] = value; }
    void field(std::string_view name, const std::string& value) override {
        out_[std::string(name)] = value;
    }

private:
    Json& out_;
};

Json globalsJson() {
    Json g = Json::object();
    JsonFields f(g);
    G.visit(f);
    return g;
}

// Texts come from files and servers: a byte that is not UTF-8 is written as
// U+FFFD instead of stopping the report.
std::string text(const Json& j, int indent) {
    return j.dump(indent, ' ', false, Json::error_handler_t::replace) + "\n";
}

} // namespace

std::string fullReport(const World& world) {
    Json r;
    r["room"] = world.roomName();
    r["frame"] = world.frameNumber();
    r["globals"] = globalsJson();
    Json ents = Json::array();
    for (const Entity* e : world.live()) {
        Json j;
        j["kind"] = std::string(e->kind());
        j["x"] = e->x;
        j["y"] = e->y;
        JsonFields f(j);
        e->fields(f);
        ents.push_back(std::move(j));
    }
    r["entities"] = std::move(ents);
    r["particles"] = liveParticles(world);
    Json sounds = Json::array();
    for (const SoundEvent& s : world.services.audio.log())
        if (s.kind == SoundEvent::Kind::Play)
            sounds.push_back({{"frame", s.frame},
                              {"name", s.name},
                              {"gain", s.gain},
                              {"pitch", s.pitch},
                              {"priority", s.priority}});
    r["sounds"] = std::move(sounds);
    // Only a run of hours lets the oldest go; the field stays out of every other report.
    if (const uint64_t dropped = world.services.audio.logDropped())
        r["soundEventsLeftOut"] = dropped;
    return text(r, 2);
}

} // namespace md

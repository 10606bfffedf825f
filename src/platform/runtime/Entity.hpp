#pragma once

#include "platform/gfx/Mask.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace md {

class Canvas;
class World;
struct HttpAnswer;

// Names and values of an entity's fields, for reports and the debug overlay.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void field(std::string_view name, double value) = 0;
    virtual void field(std::string_view name, const std::string& value) = 0;
};

using EntityId = uint64_t;

// One thing in a room. Each kind of the game is a subclass; the runtime calls
// its handlers in the frame's phase order.
class Entity {
public:
    static constexpr int kTimers = 12;

    virtual ~Entity() = default;

    // The kind's name as the game knows it ("roomGame", "chunk_7").
    virtual std::string_view kind() const = 0;

    virtual void create() {}
    virtual void beginStep() {}
    virtual void timer(int /*n*/) {}
    virtual void step() {}
    // Touch: called once per frame for each other entity whose mask overlaps
    // this one's, when wantsTouch() says this kind has a handler for it.
    virtual bool wantsTouch(const Entity& /*other*/) const { return false; }
    virtual void touch(Entity& /*other*/) {}
    virtual void endStep() {}
    virtual void draw(Canvas& /*c*/) {}
    virtual void drawGui(Canvas& /*c*/) {}
    virtual void roomEnd() {}
    virtual void httpAnswer(const HttpAnswer& /*a*/) {}

    virtual void fields(FieldVisitor& /*v*/) const {}

    double x = 0, y = 0;
    int depth = 0;

    // Calls timer(n) in the frame `frames` from now; 0 or less stops it.
    void setTimer(int n, int frames) {
        timers_.at(static_cast<size_t>(n)) = frames;
        timerSet_ = true;
    }

    // Collision shape; none means it touches nothing.
    const Mask* mask() const { return mask_; }
    void setMask(const Mask* m) { mask_ = m; }
    void setMask(std::string_view sprite);

    void destroy() { destroyed_ = true; }
    bool destroyed() const { return destroyed_; }
    bool lasting() const { return lasting_; }
    EntityId id() const { return id_; }

    World& world() const { return *world_; }

private:
    friend class World;
    World* world_ = nullptr;
    const Mask* mask_ = nullptr;
    EntityId id_ = 0;
    bool destroyed_ = false;
    bool lasting_ = false;
    std::array<int, kTimers> timers_{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    // Most entities never set a timer: the frame looks only at those that did.
    bool timerSet_ = false;
};

// A kind of solid ground: its mask is ground for placeFree and the point tests.
class Solid : public Entity {};

} // namespace md

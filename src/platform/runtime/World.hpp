#pragma once

#include "platform/Random.hpp"
#include "platform/gfx/View.hpp"
#include "platform/runtime/Entity.hpp"
#include "platform/runtime/Ground.hpp"
#include "platform/runtime/RoomState.hpp"

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace md {

class Audio;
class Canvas;
class Http;
class Input;
class SpriteBank;
class Window;

// The facilities the game runs on; headless or real, the game cannot tell.
struct Services {
    Canvas& canvas;
    Audio& audio;
    Input& input;
    Window& window;
    Http& http;
    SpriteBank& sprites;
    Random& random;
};

struct RoomDef {
    std::string name;
    double width = 192, height = 108;
    double viewWidth = 192, viewHeight = 108;
    // Makes the room's controller; the controller makes the rest.
    std::function<void(World&)> build;
    // Every world draw goes on the pixel grid; otherwise only what a draw puts there.
    bool worldOnGrid = true;
};

class World {
public:
    explicit World(Services s);
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    // The window, canvas, audio, input, network, sprites and random streams the
    // world runs on.
    Services services;

    // --- rooms ---
    void defineRoom(int id, RoomDef def);
    // Enters a room at once; for start-up only. Handlers use gotoRoom.
    void startIn(int id);
    // Carried out after this frame's draws.
    void gotoRoom(int id) { pendingRoom_ = id; }
    void restartRoom() { pendingRoom_ = room_; }
    int room() const { return room_; }
    const std::string& roomName() const;
    double roomWidth() const { return def().width; }
    double roomHeight() const { return def().height; }
    View& view() { return view_; }
    const View& view() const { return view_; }
    // The room's nominal view size: what the window shows at scale.
    double portWidth() const { return def().viewWidth; }
    double portHeight() const { return def().viewHeight; }
    // The nominal view, the pixel grid and the canvas's scaling.
    Screen screen() const;
    // Where the view lands in the window now.
    Viewport viewport() const;

    // Ends the program after this frame.
    void endGame() { ending_ = true; }
    bool ending() const { return ending_; }

    // --- frames ---
    void frame();
    uint64_t frameNumber() const { return frame_; }
    double roomSpeed() const { return roomSpeed_; }
    void setRoomSpeed(double fps);
    // Measured by the loop: frames completed in the last second, and how many the
    // machine could run if frames were not held back.
    double fpsReal = 60, fpsUncapped = 60;

    // --- entities ---
    template <class T, class... Args> T& create(double x, double y, Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& e = *owned;
        adopt(std::move(owned), x, y, false);
        e.create();
        return e;
    }
    // An entity that survives room changes.
    template <class T, class... Args> T& createLasting(double x, double y, Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& e = *owned;
        adopt(std::move(owned), x, y, true);
        e.create();
        return e;
    }

    // The one live entity of a kind, or nothing.
    template <class T> T* find() const {
        for (size_t i = 0; i < ofKind<T>().size(); ++i)
            if (Entity* e = ofKind<T>()[i]; !e->destroyed())
                return static_cast<T*>(e);
        return nullptr;
    }
    template <class T> T* get(EntityId id) const {
        Entity* e = withId(ofKind<T>(), id);
        return e && !e->destroyed() ? static_cast<T*>(e) : nullptr;
    }
    // Is e of kind T (or of a kind derived from it)?
    template <class T> bool is(const Entity& e) const { return withId(ofKind<T>(), e.id()) == &e; }
    // Entities made while it runs are visited too, as in a scan of the room.
    template <class T, class F> void each(F&& f) const {
        for (size_t i = 0; i < ofKind<T>().size(); ++i)
            if (Entity* e = ofKind<T>()[i]; !e->destroyed())
                f(*static_cast<T*>(e));
    }
    template <class T> size_t count() const {
        size_t n = 0;
        each<T>([&](T&) { ++n; });
        return n;
    }
    template <class T> T* nearest(double px, double py) const {
        T* best = nullptr;
        double bestD = std::numeric_limits<double>::infinity();
        each<T>([&](T& t) {
            const double d = (t.x - px) * (t.x - px) + (t.y - py) * (t.y - py);
            if (d < bestD)
                bestD = d, best = &t;
        });
        return best;
    }
    // Entities alive now, in creation order.
    size_t liveCount() const;
    std::vector<Entity*> live() const;
    Entity* byId(EntityId id) const;

    // --- solid ground ---
    // Is e's mask, placed at (px, py), clear of every solid?
    bool placeFree(const Entity& e, double px, double py) const;
    bool maskFree(const Mask& m, double px, double py, const Entity* ignore = nullptr) const;
    bool pointInSolid(double px, double py) const;
    // Does the segment cross the bounding box of any entity of kind T?
    template <class T> bool segmentCrosses(double x1, double y1, double x2, double y2) const {
        bool hit = false;
        each<T>([&](T& t) {
            if (!hit && t.mask())
                hit = segmentCrossesBox(placedBox(*t.mask(), t.x, t.y), x1, y1, x2, y2);
        });
        return hit;
    }

    // The pointer in room coordinates, through the view's place in the window.
    double pointerRoomX() const;
    double pointerRoomY() const;

    Random& random() { return services.random; }

    // The state a facility keeps beside the entities, of kind T (a RoomState),
    // made on first use and told when each room ends.
    template <class T> T& roomState() {
        const std::type_index kind(typeid(T));
        for (auto& [k, state] : roomStates_)
            if (k == kind)
                return static_cast<T&>(*state);
        roomStates_.emplace_back(kind, std::make_unique<T>());
        return static_cast<T&>(*roomStates_.back().second);
    }

private:
    const RoomDef& def() const;
    void adopt(std::unique_ptr<Entity> e, double x, double y, bool lasting);
    void enterRoom(int id);
    void runTimers();
    void runTouches();
    void sweep();
    template <class F> void phase(F&& f) {
        // Entities made during a phase join from the next phase on.
        const size_t n = entities_.size();
        for (size_t i = 0; i < n; ++i)
            if (!entities_[i]->destroyed())
                f(*entities_[i]);
    }

    // The entities of a kind in creation order (so in order of id), kept up as
    // entities come and go: a kind test of every entity on every lookup, or
    // of the whole room at every change, was a good part of a frame.
    struct KindList {
        bool (*holds)(const Entity&) = nullptr; // none: not listed yet
        std::vector<Entity*> list;
    };
    template <class T> static bool holds(const Entity& e) {
        return dynamic_cast<const T*>(&e) != nullptr;
    }
    // The entity of a list with this id, or nothing.
    static Entity* withId(const std::vector<Entity*>& list, EntityId id);
    template <class F> void removeWhere(F&& gone);
    static size_t newKindSlot() {
        static size_t next = 0;
        return next++;
    }
    template <class T> static size_t kindSlot() {
        static const size_t slot = newKindSlot();
        return slot;
    }
    // Inline for the lookups, dozens a frame; the kind's first one lists it.
    template <class T> const std::vector<Entity*>& ofKind() const {
        const size_t slot = kindSlot<T>();
        if (slot < kinds_.size() && kinds_[slot].holds) [[likely]]
            return kinds_[slot].list;
        return listKind(slot, &holds<T>);
    }
    const std::vector<Entity*>& listKind(size_t slot, bool (*holds)(const Entity&)) const;

    std::vector<std::unique_ptr<Entity>> entities_;
    std::vector<RoomDef> rooms_;
    std::vector<std::pair<std::type_index, std::unique_ptr<RoomState>>> roomStates_;
    int room_ = -1;
    int pendingRoom_ = -1;
    View view_;
    double roomSpeed_ = 60;
    uint64_t frame_ = 0;
    EntityId nextId_ = 1;
    bool ending_ = false;
    std::vector<Entity*> drawOrder_;
    bool drawOrderKept_ = false; // the entities are those drawOrder_ holds
    struct Toucher {
        Entity* e = nullptr;
        PixelBox box;
    };
    std::vector<Toucher> touchers_;
    mutable std::vector<KindList> kinds_; // by kindSlot
};

// The live ground: every solid of the room.
class WorldGround : public Ground {
public:
    explicit WorldGround(const World& w) : w_(w) {}
    bool free(const Mask& m, double x, double y) const override { return w_.maskFree(m, x, y); }
    bool pointSolid(double x, double y) const override { return w_.pointInSolid(x, y); }

private:
    const World& w_;
};

} // namespace md

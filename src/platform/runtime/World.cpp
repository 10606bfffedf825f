/*
 * Runs a room: owns its entities, calls their handlers phase by phase each frame, draws them and
 * moves on to the next room. Entities join through adopt with growing ids, so the main list and
 * the lists per kind stay sorted by id and allow binary search. destroy() only marks an entity; it
 * stays in memory until the sweep after drawing, so raw pointers held during the frame stay good.
 * A room change waits in pendingRoom_ until the frame is over.
 */
#include "platform/runtime/World.hpp"

#include "platform/audio/Audio.hpp"
#include "platform/gfx/Canvas.hpp"
#include "platform/input/Input.hpp"
#include "platform/net/Http.hpp"
#include "platform/window/Window.hpp"

#include <algorithm>
#include <numeric>

namespace md {

World::World(Services s) : services(s) {}
World::~World() = default;

// Needs the world, which adopt sets after construction, so an entity's constructor cannot call
// this form.
void Entity::setMask(std::string_view sprite) {
    mask_ = &world().services.sprites.get(sprite).mask;
}

void World::defineRoom(int id, RoomDef def) {
    if (id >= static_cast<int>(rooms_.size()))
        rooms_.resize(static_cast<size_t>(id) + 1);
    rooms_[static_cast<size_t>(id)] = std::move(def);
}

const RoomDef& World::def() const {
    static const RoomDef none{"none", 192, 108, 192, 108, {}, true};
    if (room_ < 0 || room_ >= static_cast<int>(rooms_.size()))
        return none;
    return rooms_[static_cast<size_t>(room_)];
}

const std::string& World::roomName() const {
    return def().name;
}

void World::setRoomSpeed(double fps) {
    roomSpeed_ = std::clamp(fps, 1.0, 150.0);
}

void World::adopt(std::unique_ptr<Entity> e, double x, double y, bool lasting) {
    e->world_ = this;
    e->id_ = nextId_++;
    e->x = x, e->y = y;
    e->lasting_ = lasting;
    // A list whose holds is still null has not been asked for; listKind fills it from entities_
    // when it is.
    for (KindList& k : kinds_)
        if (k.holds && k.holds(*e))
            k.list.push_back(e.get());
    entities_.push_back(std::move(e));
    drawOrderKept_ = false;
}

template <class F> void World::removeWhere(F&& gone) {
    if (std::none_of(entities_.begin(), entities_.end(), [&](const auto& e) { return gone(*e); }))
        return;
    // The lists first: the room's list owns the entities.
    for (KindList& k : kinds_)
        std::erase_if(k.list, [&](const Entity* e) { return gone(*e); });
    std::erase_if(entities_, [&](const auto& e) { return gone(*e); });
    drawOrderKept_ = false;
}

// The first use of a kind scans the entities; from then on adopt and removeWhere keep the list up
// to date. It appends without clearing, so it must run once per slot.
const std::vector<Entity*>& World::listKind(size_t slot, bool (*holds)(const Entity&)) const {
    if (slot >= kinds_.size())
        kinds_.resize(slot + 1);
    KindList& k = kinds_[slot];
    k.holds = holds;
    for (const auto& e : entities_)
        if (holds(*e))
            k.list.push_back(e.get());
    return k.list;
}

Entity* World::withId(const std::vector<Entity*>& list, EntityId id) {
    const auto it = std::lower_bound(list.begin(), list.end(), id,
                                     [](const Entity* e, EntityId i) { return e->id() < i; });
    return it != list.end() && (*it)->id() == id ? *it : nullptr;
}

void World::startIn(int id) {
    enterRoom(id);
}

void World::enterRoom(int id) {
    // Every entity of the old room hears the room end before any is removed.
    for (size_t i = 0; i < entities_.size(); ++i)
        if (!entities_[i]->lasting() && !entities_[i]->destroyed())
            entities_[i]->roomEnd();
    removeWhere([](const Entity& e) { return !e.lasting() || e.destroyed(); });
    // After the entities have gone, so that their roomEnd handlers could still use these states.
    for (auto& [kind, state] : roomStates_)
        state->roomEnded();
    room_ = id;
    // Cleared before build runs, so a room change asked for during build is kept.
    pendingRoom_ = -1;
    const RoomDef& d = def();
    view_ = View{0, 0, d.viewWidth, d.viewHeight};
    roomSpeed_ = 60;
    if (d.build)
        d.build(*this);
}

void World::frame() {
    ++frame_;
    services.audio.setFrame(frame_);
    for (const HttpAnswer& a : services.http.poll())
        phase([&](Entity& e) { e.httpAnswer(a); });

    phase([](Entity& e) { e.beginStep(); });
    runTimers();
    phase([](Entity& e) { e.step(); });
    runTouches();
    phase([](Entity& e) { e.endStep(); });

    Canvas& c = services.canvas;
    c.beginFrame();
    c.setWorldSpace(view_);
    // Greater depth first; creation order, which is id order, within a depth.
    // Kept between frames: most frames change no depth and no entity, and
    // checking the last frame's order is cheaper than sorting again. Destroyed
    // entities may stay in it; they are not drawn.
    std::vector<Entity*>& order = drawOrder_;
    // With depths 10, 0 and -5 the entity at 10 is drawn first and the one at -5 lies on top.
    const auto before = [](const Entity* a, const Entity* b) {
        return a->depth > b->depth || (a->depth == b->depth && a->id() < b->id());
    };
    // The flag must be tested first: after a removal the old order may hold pointers to freed
    // entities, which is_sorted would read. The sort check then catches changed depths.
    if (!drawOrderKept_ || !std::is_sorted(order.begin(), order.end(), before)) {
        order.clear();
        for (const auto& e : entities_)
            order.push_back(e.get());
        std::sort(order.begin(), order.end(), before);
        drawOrderKept_ = true;
    }
    const bool onGrid = def().worldOnGrid;
    for (Entity* e : order)
        if (!e->destroyed()) {
            // Set anew for each entity, since the draw before may have changed the canvas.
            c.setWorldSpace(view_);
            c.setGrid(onGrid);
            e->draw(c);
        }
    c.setGuiSpace();
    for (Entity* e : order)
        if (!e->destroyed()) {
            c.setGuiSpace();
            e->drawGui(c);
        }
    c.setBlend(Blend::Normal);

    // Only after both drawing passes, which walk raw pointers to the entities.
    sweep();
    services.audio.update();
    // Last, because entering a room frees entities that the phases and drawing above still need.
    if (pendingRoom_ >= 0)
        enterRoom(pendingRoom_);
}

void World::runTimers() {
    phase([](Entity& e) {
        if (!e.timerSet_)
            return;
        bool running = false;
        for (int n = 0; n < Entity::kTimers; ++n) {
            int& t = e.timers_[static_cast<size_t>(n)];
            // A timer set to 2 drops to 1 in one pass and fires in the next. It is stopped before
            // its handler runs, so a handler that sets it again is not overwritten.
            if (t > 0 && --t == 0) {
                t = -1;
                e.timer(n);
                if (e.destroyed())
                    return;
            }
        }
        // The handlers may have set timers again, this one or one already passed.
        for (int t : e.timers_)
            running = running || t > 0;
        e.timerSet_ = running;
    });
}

void World::runTouches() {
    // Only entities with a shape can touch: boxes first, since most pairs are
    // far apart and the kind test is the dear part.
    const size_t n = entities_.size();
    std::vector<Toucher>& ts = touchers_;
    // The list is filled before any handler runs, so an entity made by a touch meets nothing until
    // the next frame.
    ts.clear();
    for (size_t i = 0; i < n; ++i)
        if (Entity& e = *entities_[i]; e.mask() && !e.destroyed())
            if (const PixelBox box = placedBox(*e.mask(), e.x, e.y); !box.empty())
                ts.push_back({&e, box});
    // Each pair comes up both ways round, so either side can get its own touch.
    for (const Toucher& ta : ts) {
        Entity& a = *ta.e;
        if (a.destroyed())
            continue;
        const PixelBox& pa = ta.box;
        for (const Toucher& tb : ts) {
            const PixelBox& pb = tb.box;
            // Edges are inclusive: with pa.right at 9, a box whose left is 9 can still go on to
            // the mask test, while one at 10 is skipped.
            if (pa.right < pb.left || pb.right < pa.left || pa.bottom < pb.top ||
                pb.bottom < pa.top)
                continue;
            Entity& b = *tb.e;
            if (&a == &b || b.destroyed() || !a.wantsTouch(b) ||
                !masksOverlap(*a.mask(), a.x, a.y, *b.mask(), b.x, b.y))
                continue;
            a.touch(b);
            // Only a touch can end a: it meets no one after that.
            if (a.destroyed())
                break;
        }
    }
}

void World::sweep() {
    removeWhere([](const Entity& e) { return e.destroyed(); });
}

size_t World::liveCount() const {
    return static_cast<size_t>(std::count_if(entities_.begin(), entities_.end(),
                                             [](const auto& e) { return !e->destroyed(); }));
}

std::vector<Entity*> World::live() const {
    std::vector<Entity*> out;
    for (const auto& e : entities_)
        if (!e->destroyed())
            out.push_back(e.get());
    return out;
}

// Gives null for an entity marked destroyed even while it is still in the list; withId leaves that
// test to its caller.
Entity* World::byId(EntityId id) const {
    // Ids grow in creation order, which the room's list keeps.
    const auto it = std::lower_bound(entities_.begin(), entities_.end(), id,
                                     [](const auto& e, EntityId i) { return e->id() < i; });
    return it != entities_.end() && (*it)->id() == id && !(*it)->destroyed() ? it->get() : nullptr;
}

// Solid ground is the kind Solid: its list is kept like any kind's.
bool World::maskFree(const Mask& m, double px, double py, const Entity* ignore) const {
    for (const Entity* e : ofKind<Solid>()) {
        // ignore lets a solid entity test a new place without running into itself.
        if (e == ignore || e->destroyed() || !e->mask())
            continue;
        if (masksOverlap(m, px, py, *e->mask(), e->x, e->y))
            return false;
    }
    return true;
}

bool World::placeFree(const Entity& e, double px, double py) const {
    return !e.mask() || maskFree(*e.mask(), px, py, &e);
}

bool World::pointInSolid(double px, double py) const {
    // The point becomes one pixel here, so every mask is tested against the same pixel.
    const int i = pixelOf(px), j = pixelOf(py);
    for (const Entity* e : ofKind<Solid>())
        if (!e->destroyed() && e->mask() && maskHasPixel(*e->mask(), e->x, e->y, i, j))
            return true;
    return false;
}

Screen World::screen() const {
    Screen s;
    s.viewW = portWidth();
    s.viewH = portHeight();
    s.scaling = services.canvas.scaling();
    return s;
}

// Built anew on each call, so a resized window or a changed scaling counts at once.
Viewport World::viewport() const {
    const Window& w = services.window;
    return Viewport::inWindow(screen(), w.width(), w.height(), w.outputWidth(), w.outputHeight());
}

double World::pointerRoomX() const {
    return viewport().toWorldX(view_, services.input.pointerX());
}

double World::pointerRoomY() const {
    return viewport().toWorldY(view_, services.input.pointerY());
}

} // namespace md

/*
 * Compares the game's particle types with a table of expected values written as text. Each row
 * goes through small cell parsers into a ParticleType, and the type the game really made is found
 * through the handle that kParticleCatalogue lists under the same name. The two are compared as
 * printed text, for a readable failure, and then as values. The cell formats and the parsers
 * depend on each other and have to change together.
 */
#include "fx/ParticleCatalogue.hpp"

#include "Harness.hpp"
#include "platform/particles/Particles.hpp"

#include <gtest/gtest.h>
#include <sstream>

namespace md {
namespace {

// The catalogue as the design's tables write it, cell for cell.
struct Row {
    const char* name;
    const char* shape;
    // A ramp cell: minimum–maximum, then the change per step, then the wiggle, separated by
    // semicolons. Speed, direction and orientation are written the same way.
    const char* size;
    const char* scale;
    // One to three stops joined by arrows; a single stop is marked with "throughout". Alpha uses
    // the same arrows.
    const char* color;
    const char* alpha;
    const char* speed;
    const char* direction;
    // Either "none" or an amount and a direction joined by "towards".
    const char* gravity;
    // A ramp with a fourth part, yes or no, which says whether the particle also follows its
    // motion.
    const char* orientation;
    const char* blend;
    const char* life;
};

// Ranges use an en dash and not a hyphen, so that the minus sign of a negative number is never
// taken for a separator.
const Row kTable[] = {
    {"pt_smoke", "square", "0.02–0.05; +0.002; 0", "1 × 1", "white → grey", "0.75 → 0.4",
     "0.6–1; -0.0015; 0.01", "85–95; +0.05; 0.01", "none", "0–0; 0; 0; no", "normal", "10–30"},
    {"pt_slide", "square", "0.008–0.02; +0.0003; 0", "1 × 1", "white → grey", "0.75 → 0.4",
     "0.6–1; -0.0015; 0.01", "150–170; +0.05; 0.01", "0.01 towards 270", "0–0; 0; 0; no", "normal",
     "10–20"},
    {"pt_slowFall", "square", "0.005–0.015; -0.0003; 0", "4 × 0.75", "white → grey", "0.6 → 0.1",
     "1.3–2.5; -0.0015; 0.01", "185–185; 0; 0", "0.01 towards 185", "0–0; 0; 0; no", "normal",
     "10–20"},
    {"pt_weedUP1", "square", "0.02–0.1; 0; 0", "1 × 1", "red → pink", "1 → 0", "1.2–1.7; 0; 1",
     "0–359; +5; 20", "none", "0–0; +5; 20; yes", "additive", "30–60"},
    {"pt_killEnnemies1", "pixel", "0.15–0.6; +0.01; 0", "3 × 15", "yellow → white → yellow",
     "0 → 0.6 → 0.2", "2–5; -0.05; 0", "0–359; +1; 0", "none", "0–0; 0; 0; yes", "additive",
     "10–30"},
    {"Particle1", "smoke", "0.1–0.1; +0.01; 0", "1 × 1", "yellow → white", "1 → 1 → 0",
     "2–3; -0.1; 0", "0–359; 0; 0", "none", "0–0; 0; 0; yes", "additive", "20–50"},
    {"Particle2", "flare", "0.1–0.2; 0; 0", "5 × 1", "red → pink", "1 → 0", "2–2; 0; 1",
     "0–359; +5; 20", "none", "0–0; +5; 20; yes", "additive", "60–120"},
    {"Particle3", "sphere", "0.1–0.5; -0.01; 0", "1 × 1", "(128, 255, 255) → (0, 128, 255) → blue",
     "0.3 → 0", "5–10; 0; 0", "0–359; 0; 0", "none", "0–0; 0; 0; yes", "additive", "5–10"},
    {"Particle4", "cloud", "0.01–0.01; +0.02; 0", "1 × 1",
     "(255, 255, 128) → (255, 128, 64) → (128, 64, 0)", "1 → 0", "0.01–0.01; +0.01; 0",
     "0–359; 0; 20", "none", "0–359; 0; 20; no", "additive", "1–55"},
    {"Particle5", "spark", "0.05–0.05; +0.01; 0", "1 × 1", "red → white", "0.8 → 0",
     "0.1–1; -0.01; 5", "0–359; 0; 0", "none", "0–359; 0; 20; no", "additive", "20–20"},
    {"Particle6", "ring", "0.3–0.3; +0.01; 0", "1 × 2", "(255, 255, 128) throughout", "0.2 → 0",
     "1–1; -0.01; 1", "0–359; 0; 1", "none", "0–0; 0; 0; yes", "additive", "40–80"},
    {"Particle7", "pixel", "0.19–0.79; +0.01; 0", "3 × 15", "yellow → white → yellow",
     "0 → 0.5 → 0.2", "2–5; -0.05; 0", "0–359; +1; 0", "none", "0–0; 0; 0; yes", "additive",
     "10–30"},
    {"Particle8", "explosion", "0.5–0.5; +0.01; 0", "1 × 1", "white throughout", "0.5 → 0",
     "1–4; 0; 0", "0–359; 0; 0", "none", "0–359; 0; 0; yes", "additive", "60–60"},
    {"Particle9", "square", "0.1–0.4; 0; 0", "1 × 3.88",
     "(156, 126, 74) → (7, 139, 56) → (125, 109, 168)", "0.51 → 0.32 → 0.07", "4.23–7.57; +0.05; 0",
     "0–359; +1; 0", "none", "0–0; 0; 0; no", "additive", "33–35"},
    {"Particle10", "flare", "0.1–1.5; +0.01; 0", "0.5 × 0.5", "white throughout", "0 → 0.3 → 0",
     "1.5–2.5; 0; 0", "0–359; 0; 5", "none", "0–0; 0; 0; yes", "additive", "30–70"},
};

// --- reading the cells ---

std::vector<std::string> split(const std::string& s, const std::string& sep) {
    // The separator is a string because the dash, the cross and the arrow take several bytes each
    // in UTF-8. Text without a separator comes back whole as the only piece, and empty pieces are
    // kept.
    std::vector<std::string> out;
    size_t from = 0;
    for (size_t at; (at = s.find(sep, from)) != std::string::npos; from = at + sep.size())
        out.push_back(s.substr(from, at - from));
    out.push_back(s.substr(from));
    return out;
}

std::string trim(const std::string& s) {
    const size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    // For a blank cell both searches find nothing, and substr would throw on that position, so an
    // empty string is returned instead.
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

ParticleShape shapeNamed(const std::string& s) {
    // The position in this list is cast to ParticleShape, so the names must stand in the order of
    // the enum's values.
    const char* names[] = {"pixel", "square",    "sphere", "flare", "spark",
                           "ring",  "explosion", "cloud",  "smoke"};
    for (int i = 0; i < kParticleShapes; ++i)
        if (s == names[i])
            return static_cast<ParticleShape>(i);
    // Marks the test as failed but returns a shape all the same, so the remaining rows are still
    // compared.
    ADD_FAILURE() << "no shape " << s;
    return ParticleShape::Pixel;
}

ParticleRamp ramp(const std::string& cell) {
    // "0.6–1; -0.0015; 0.01" becomes {0.6, 1, -0.0015, 0.01}. Parts after the third are ignored,
    // which lets the orientation cell pass through here too. A part that is missing makes at()
    // throw.
    const auto parts = split(cell, ";");
    const auto range = split(parts.at(0), "–");
    return {std::stod(range.at(0)), std::stod(range.at(1)), std::stod(parts.at(1)),
            std::stod(parts.at(2))};
}

Rgb colorNamed(std::string s) {
    // Pieces cut at an arrow still carry the spaces around it, which would spoil both the test for
    // a bracket and the comparison of names.
    s = trim(s);
    if (s.front() == '(') {
        // Drops the two brackets before splitting; stoi skips the space after each comma.
        const auto c = split(s.substr(1, s.size() - 2), ",");
        return {uint8_t(std::stoi(c.at(0))), uint8_t(std::stoi(c.at(1))),
                uint8_t(std::stoi(c.at(2)))};
    }
    const std::pair<const char*, Rgb> names[] = {
        {"white", {255, 255, 255}}, {"grey", {128, 128, 128}}, {"red", {255, 0, 0}},
        {"pink", {255, 128, 192}},  {"yellow", {255, 255, 0}}, {"blue", {0, 0, 255}}};
    for (const auto& [n, c] : names)
        if (s == n)
            return c;
    ADD_FAILURE() << "no colour " << s;
    return kBlack;
}

template <class T, class F> LifeBlend<T> blendOf(std::string cell, F read) {
    const std::string throughout = " throughout";
    // Once the word is gone, "white throughout" has no arrow left and falls into the case of a
    // single stop.
    if (cell.ends_with(throughout))
        cell.resize(cell.size() - throughout.size());
    const auto v = split(cell, "→");
    // The number of stops is part of the type, so each count uses its own initialiser instead of
    // repeating the last value.
    if (v.size() == 1)
        return {read(v[0])};
    if (v.size() == 2)
        return {read(v[0]), read(v[1])};
    return {read(v[0]), read(v[1]), read(v[2])};
}

ParticleType fromRow(const Row& r) {
    ParticleType t;
    t.shape = shapeNamed(r.shape);
    t.size = ramp(r.size);
    const auto scale = split(r.scale, "×");
    t.scale = {std::stod(scale.at(0)), std::stod(scale.at(1))};
    t.color = blendOf<Rgb>(r.color, colorNamed);
    t.alpha = blendOf<double>(r.alpha, [](const std::string& s) { return std::stod(s); });
    t.speed = ramp(r.speed);
    t.direction = ramp(r.direction);
    // For "none" the gravity keeps the default of a fresh ParticleType.
    if (std::string(r.gravity) != "none") {
        const auto g = split(r.gravity, " towards ");
        t.gravity = {std::stod(g.at(0)), std::stod(g.at(1))};
    }
    t.orientation = ramp(r.orientation);
    // ramp has skipped this fourth part, so the cell is split again to read it.
    t.followsMotion = trim(split(r.orientation, ";").at(3)) == "yes";
    t.blend = std::string(r.blend) == "additive" ? Blend::Additive : Blend::Normal;
    const auto life = split(r.life, "–");
    t.life = {std::stoi(life.at(0)), std::stoi(life.at(1))};
    return t;
}

// One line per parameter, so a wrong number shows where it is.
std::string describe(const ParticleType& t) {
    std::ostringstream o;
    auto r = [&](const char* n, const ParticleRamp& p) {
        o << n << " " << p.min << " " << p.max << " " << p.incr << " " << p.wiggle << "\n";
    };
    o << "shape " << int(t.shape) << "\n";
    r("size", t.size);
    o << "scale " << t.scale.x << " " << t.scale.y << "\n";
    o << "colour";
    // Only the n stops in use are printed; what lies behind them in the array does not count.
    for (int i = 0; i < t.color.n; ++i)
        o << " (" << int(t.color.v[i].r) << "," << int(t.color.v[i].g) << "," << int(t.color.v[i].b)
          << ")";
    o << "\nalpha";
    for (int i = 0; i < t.alpha.n; ++i)
        o << " " << t.alpha.v[i];
    o << "\n";
    r("speed", t.speed);
    r("direction", t.direction);
    o << "gravity " << t.gravity.amount << " towards " << t.gravity.direction << "\n";
    r("orientation", t.orientation);
    o << "follows " << t.followsMotion << "\nblend " << int(t.blend) << "\n";
    o << "life " << t.life.min << " " << t.life.max << "\n";
    return o.str();
}

TEST(ParticleCatalogue, EveryTypeHasTheParametersOfTheTable) {
    test::Harness h; // a run with effects on: its types exist
    // The smoke type has its own initialiser, which is called here so that its handle is valid
    // before the lookup.
    pt_smoke_ini(h.world());
    // The names in the table are all different, so equal sizes and a match for each row also mean
    // that the catalogue holds no entry without a row.
    ASSERT_EQ(std::size(kTable), kParticleCatalogue.size());
    for (const Row& row : kTable) {
        const auto entry =
            std::find_if(kParticleCatalogue.begin(), kParticleCatalogue.end(),
                         [&](const CatalogueEntry& e) { return e.name == std::string(row.name); });
        ASSERT_NE(entry, kParticleCatalogue.end()) << row.name;
        // The handle is a pointer to a member of the globals, so this reads the id that the game
        // stored there for this type.
        const ParticleType* made = findParticleType(h.world(), G.*entry->handle);
        ASSERT_NE(made, nullptr) << row.name;
        const ParticleType want = fromRow(row);
        EXPECT_EQ(describe(*made), describe(want)) << row.name;
        // The text above prints numbers to six significant digits only; this comparison also
        // catches smaller differences.
        EXPECT_TRUE(*made == want) << row.name;
    }
}

} // namespace
} // namespace md

#include "platform/gfx/SpriteBank.hpp"

#include "TestSupport.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace md {
namespace {

// Shapes without a picture: a manifest needs no image files to name them.
std::string manifest(const std::vector<std::pair<std::string, int>>& sprites) {
    std::string out = R"({"sprites": [)";
    for (size_t i = 0; i < sprites.size(); ++i)
        out += (i ? "," : "") + std::string(R"({"name": ")") + sprites[i].first +
               R"(", "width": )" + std::to_string(sprites[i].second) + R"(, "height": 3})";
    return out + "]}";
}

// A later manifest's sprite of the same name replaces the earlier one, and a
// lookup by any name answers with the sprite loaded last.
TEST(SpriteBank, LookupsAnswerWithTheLastSpriteLoadedUnderEachName) {
    test::TempDir dir;
    dir.write("one.json", manifest({{"spr_a", 4}, {"spr_b", 5}}));
    dir.write("two.json", manifest({{"spr_a", 9}, {"spr_c", 7}}));
    SpriteBank bank;
    bank.loadManifest(dir.file("one.json"));
    bank.loadManifest(dir.file("two.json"));
    const struct {
        const char* name;
        int width; // 0: not there
    } cases[] = {{"spr_a", 9}, {"spr_b", 5}, {"spr_c", 7}, {"spr_d", 0}, {"spr_", 0}, {"", 0}};
    for (const auto& c : cases) {
        const Sprite* s = bank.find(c.name);
        // A name built at run time, not the literal: lookups go by the characters.
        const std::string built = std::string(c.name);
        if (c.width == 0) {
            EXPECT_EQ(s, nullptr) << c.name;
            EXPECT_EQ(bank.get(built).name, "missing") << c.name;
        } else {
            ASSERT_NE(s, nullptr) << c.name;
            EXPECT_EQ(s->width, c.width) << c.name;
            EXPECT_EQ(&bank.get(built), s) << c.name;
        }
    }
    std::vector<std::string> names;
    for (const Sprite* s : bank.all())
        names.push_back(s->name);
    EXPECT_EQ(names, (std::vector<std::string>{"spr_a", "spr_b", "spr_c"}));
    EXPECT_EQ(bank.errors().size(), 3u) << "one error for each name not there";
}

} // namespace
} // namespace md

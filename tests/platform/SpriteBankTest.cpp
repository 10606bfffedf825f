// Loading the sprite manifests: pictures decoded together, each landing in its
// own sprite, and every broken file named.

#include "platform/gfx/SpriteBank.hpp"

#include "SdlOffscreen.hpp"
#include "TestSupport.hpp"

#include <filesystem>
#include <gtest/gtest.h>

namespace md::test {

namespace {

std::string entry(const std::string& name, const std::string& file, const std::string& more = "") {
    return R"({"name": ")" + name + R"(", "file": ")" + file + "\"" + more + "}";
}

std::string manifest(const std::vector<std::string>& entries) {
    std::string out = R"({"sprites": [)";
    for (size_t i = 0; i < entries.size(); ++i)
        out += (i ? ", " : "") + entries[i];
    return out + "]}";
}

// Mask pixels solid in any frame of a strip.
size_t solidInFrames(const std::vector<uint32_t>& px, int stripW, int frameW, int h) {
    size_t n = 0;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < frameW; ++i) {
            bool solid = false;
            for (int x = i; x < stripW; x += frameW)
                solid = solid || reinterpret_cast<const uint8_t*>(&px[size_t(j) * stripW + x])[3];
            n += solid;
        }
    return n;
}

} // namespace

// More pictures than decoding threads, of different sizes and colours across two
// manifests: a picture handed to the wrong sprite shows in its size or colour.
TEST(SpriteBank, EveryPictureLandsInItsOwnSprite) {
    TempDir dir;
    std::filesystem::create_directories(dir.file("a"));
    std::filesystem::create_directories(dir.file("b"));
    std::vector<std::string> a, b;
    for (int i = 0; i < 24; ++i) {
        const int w = 1 + i, h = 1 + i % 5;
        const uint8_t shade = static_cast<uint8_t>(10 * i);
        std::vector<uint32_t> px(size_t(w) * h, rgba(shade, 0, 0));
        px.back() = rgba(0, 0, 0, 0); // one clear pixel: the alpha mask leaves it out
        const std::string file = "p" + std::to_string(i) + ".png";
        auto& list = i % 2 ? b : a;
        savePng(dir.file((i % 2 ? "b/" : "a/") + file), w, h, px);
        list.push_back(entry("spr_" + std::to_string(i), file));
    }
    dir.write("a/sprites.json", manifest(a));
    dir.write("b/sprites.json", manifest(b));

    SpriteBank bank;
    bank.loadManifests({dir.file("a/sprites.json"), dir.file("b/sprites.json")});
    EXPECT_TRUE(bank.errors().empty());
    for (int i = 0; i < 24; ++i) {
        SCOPED_TRACE(i);
        const Sprite* s = bank.find("spr_" + std::to_string(i));
        ASSERT_NE(s, nullptr);
        const int w = 1 + i, h = 1 + i % 5;
        EXPECT_EQ(s->width, w);
        EXPECT_EQ(s->height, h);
        EXPECT_EQ(s->file, dir.file((i % 2 ? "b/" : "a/") + ("p" + std::to_string(i) + ".png")));
        ASSERT_EQ(s->pixels.size(), size_t(w) * h);
        EXPECT_EQ(s->pixels.front(), w * h > 1 ? rgba(uint8_t(10 * i), 0, 0) : rgba(0, 0, 0, 0));
        EXPECT_EQ(s->mask.count(), size_t(w) * h - 1);
    }
}

TEST(SpriteBank, MasksComeFromTheAlphaABoxOrTheirOwnFile) {
    TempDir dir;
    // 4x2: the left column solid only.
    const uint32_t on = rgba(255, 255, 255), off = rgba(0, 0, 0, 0);
    savePng(dir.file("pic.png"), 4, 2, {on, off, off, off, on, off, off, off});
    // 4x2: the right column solid only.
    savePng(dir.file("shape.png"), 4, 2, {off, off, off, on, off, off, off, on});
    dir.write("sprites.json", manifest({entry("spr_alpha", "pic.png"),
                                        entry("spr_box", "pic.png", R"(, "mask": "box")"),
                                        entry("spr_file", "pic.png", R"(, "mask": "shape.png")")}));
    SpriteBank bank;
    bank.loadManifest(dir.file("sprites.json"));
    ASSERT_TRUE(bank.errors().empty());
    struct Case {
        const char* name;
        size_t solid;
        bool leftTop, rightTop;
    };
    for (const Case& c : {Case{"spr_alpha", 2, true, false}, Case{"spr_box", 8, true, true},
                          Case{"spr_file", 2, false, true}}) {
        SCOPED_TRACE(c.name);
        const Mask& m = bank.get(c.name).mask;
        EXPECT_EQ(m.count(), c.solid);
        EXPECT_EQ(m.at(0, 0), c.leftTop);
        EXPECT_EQ(m.at(3, 0), c.rightTop);
    }
}

// A windowed bank holds a picture of few colours as palette indices until it
// is uploaded; one of more colours stays as it is. Either gives back the same
// picture, and the masks come from the same pixels.
TEST(SpriteBank, AWindowedBankHoldsFewColoursAsIndicesAndGivesBackTheSamePicture) {
    TempDir dir;
    std::vector<uint32_t> few, many;
    for (int i = 0; i < 300; ++i) {
        // Runs of a colour and colours coming back, as pixel art has them.
        few.push_back(i % 7 == 0 ? rgba(0, 0, 0, 0) : rgba(uint8_t(i % 50), 9, uint8_t(i / 60)));
        many.push_back(rgba(uint8_t(i), uint8_t(i >> 8), 7, i % 3 ? 255 : 0));
    }
    savePng(dir.file("few.png"), 30, 10, few);
    savePng(dir.file("many.png"), 30, 10, many);
    dir.write("sprites.json", manifest({entry("spr_few", "few.png", R"(, "frames": 3)"),
                                        entry("spr_many", "many.png")}));
    struct Case {
        const char* name;
        const std::vector<uint32_t>& picture;
        bool indexed;
    };
    for (const bool windowed : {false, true}) {
        SpriteBank bank;
        if (windowed)
            bank.releasePixelsOnUpload();
        bank.loadManifest(dir.file("sprites.json"));
        ASSERT_TRUE(bank.errors().empty());
        for (const Case& c : {Case{"spr_few", few, windowed}, Case{"spr_many", many, false}}) {
            SCOPED_TRACE(std::string(c.name) + (windowed ? " windowed" : " headless"));
            const Sprite& s = bank.get(c.name);
            EXPECT_EQ(s.pixels.empty(), c.indexed);
            EXPECT_EQ(s.indexed.empty(), !c.indexed);
            ASSERT_TRUE(s.holdsPicture());
            std::vector<uint32_t> back;
            s.pictureInto(back);
            EXPECT_EQ(back, c.picture);
            EXPECT_EQ(s.mask.count(), solidInFrames(c.picture, 30, s.width, s.height));
            s.releasePicture();
            EXPECT_FALSE(s.holdsPicture());
        }
    }
}

// Each fault is named with its path, in the manifests' order, and the sprite is
// still there, clear and of its declared size, so the game can say what is wrong.
TEST(SpriteBank, BrokenFilesAreNamedInOrderAndLeaveClearSprites) {
    TempDir dir;
    std::filesystem::create_directories(dir.file("a"));
    savePng(dir.file("a/ok.png"), 2, 2, std::vector<uint32_t>(4, rgba(1, 2, 3)));
    dir.write("a/garbage.png", "not a picture at all");
    dir.write("a/sprites.json",
              manifest({entry("spr_missing", "gone.png", R"(, "width": 3, "height": 2)"),
                        entry("spr_ok", "ok.png"),
                        entry("spr_garbage", "garbage.png", R"(, "width": 5, "height": 1)"),
                        entry("spr_wrong", "ok.png", R"(, "width": 3)"),
                        entry("spr_nomask", "ok.png", R"(, "mask": "nomask.png")")}));
    dir.write("b/sprites.json", "{ this is not json");

    SpriteBank bank;
    bank.loadManifests({dir.file("a/sprites.json"), dir.file("b/sprites.json")});
    const std::vector<std::string> expected{
        "cannot load " + dir.file("a/gone.png"),
        "cannot load " + dir.file("a/garbage.png"),
        "spr_wrong: image is 2x2, manifest says otherwise",
        "cannot load mask nomask.png",
        "unreadable manifest " + dir.file("b/sprites.json"),
    };
    EXPECT_EQ(bank.errors(), expected);

    struct Case {
        const char* name;
        int w, h;
    };
    // A picture of another size is not cut into the frame's rows either.
    for (const Case& c :
         {Case{"spr_missing", 3, 2}, Case{"spr_garbage", 5, 1}, Case{"spr_wrong", 3, 2}}) {
        SCOPED_TRACE(c.name);
        const Sprite& s = bank.get(c.name);
        EXPECT_EQ(s.width, c.w);
        EXPECT_EQ(s.height, c.h);
        EXPECT_EQ(s.pixels, std::vector<uint32_t>(size_t(c.w) * c.h, 0));
        EXPECT_TRUE(s.mask.empty());
    }
    EXPECT_EQ(bank.get("spr_ok").pixels, std::vector<uint32_t>(4, rgba(1, 2, 3)));
}

// A later manifest's sprite of the same name replaces the earlier one, and a
// lookup by any name answers with the sprite loaded last. Shapes without a
// picture: the manifests need no image files.
TEST(SpriteBank, LookupsAnswerWithTheLastSpriteLoadedUnderEachName) {
    auto shape = [](const std::string& name, int w) {
        return R"({"name": ")" + name + R"(", "width": )" + std::to_string(w) + R"(, "height": 3})";
    };
    TempDir dir;
    dir.write("one.json", manifest({shape("spr_a", 4), shape("spr_b", 5)}));
    dir.write("two.json", manifest({shape("spr_a", 9), shape("spr_c", 7)}));
    SpriteBank bank;
    const char* const a = "spr_a"; // asked by the same characters before and after
    bank.loadManifest(dir.file("one.json"));
    ASSERT_NE(bank.find(a), nullptr);
    EXPECT_EQ(bank.find(a)->width, 4);
    bank.loadManifest(dir.file("two.json"));
    EXPECT_EQ(bank.find(a)->width, 9) << "the sprite replaced is not answered any more";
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

} // namespace md::test

namespace md::test {

// A picture finer than its frame, or reaching past it, leaves the frame, the
// origin and the collision shape the rules measure as they were.
TEST(SpriteBank, AFinerOrWiderPictureKeepsTheFrameTheRulesMeasure) {
    TempDir dir;
    savePng(dir.file("fine.png"), 60, 30, std::vector<uint32_t>(60 * 30, rgba(9, 9, 9)));
    savePng(dir.file("rim.png"), 13, 13, std::vector<uint32_t>(13 * 13, rgba(9, 9, 9)));
    savePng(dir.file("shape.png"), 11, 11, std::vector<uint32_t>(11 * 11, rgba(1, 1, 1)));
    dir.write(
        "sprites.json",
        manifest({entry("spr_fine", "fine.png",
                        R"(, "frames": 2, "width": 20, "height": 20, "density": 1.5,)"
                        R"( "origin": [10, 10], "mask": "box")"),
                  entry("spr_rim", "rim.png",
                        R"(, "width": 11, "height": 11, "margin": 1, "origin": [5, 5],)"
                        R"( "mask": "shape.png")"),
                  entry("spr_odd", "rim.png", R"(, "width": 9, "density": 1.5, "mask": "box")"),
                  entry("spr_alpha", "rim.png", R"(, "margin": 1)")}));
    SpriteBank bank;
    bank.loadManifest(dir.file("sprites.json"));
    const struct {
        const char* name;
        int w, h, pictureW, pictureH, maskW;
    } cases[] = {{"spr_fine", 20, 20, 30, 30, 20}, {"spr_rim", 11, 11, 13, 13, 11}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Sprite& s = bank.get(c.name);
        EXPECT_EQ(s.width, c.w);
        EXPECT_EQ(s.height, c.h);
        EXPECT_EQ(s.pictureWidth(), c.pictureW);
        EXPECT_EQ(s.pictureHeight(), c.pictureH);
        EXPECT_EQ(s.mask.width, c.maskW);
        EXPECT_EQ(s.mask.originX, s.originX);
        EXPECT_EQ(s.pixels.size(), size_t(s.stripWidth()) * size_t(s.pictureHeight()));
    }
    // A frame of 9 at 1.5 is no whole picture.
    const std::vector<std::string> expected{
        "spr_odd: its density makes no whole picture of its frame",
        "spr_odd: image is 13x13, manifest says otherwise",
        "spr_alpha: a finer or wider picture needs a mask of its own",
    };
    EXPECT_EQ(bank.errors(), expected);
}

} // namespace md::test

namespace md::test {

// A field of the wrong kind names its sprite and loses none of the others.
TEST(SpriteBank, AnEntryOfTheWrongShapeIsNamedAndTheRestLoad) {
    TempDir dir;
    savePng(dir.file("ok.png"), 2, 2, std::vector<uint32_t>(4, rgba(1, 2, 3)));
    const std::string bad[] = {
        R"({"name": "spr_w", "file": "ok.png", "width": "two"})",
        R"({"name": "spr_o", "file": "ok.png", "origin": 5})",
        R"({"name": "spr_d", "file": "ok.png", "density": "fine"})",
        R"({"name": "spr_f", "file": "ok.png", "frames": [2]})",
        R"(7)",
    };
    std::vector<std::string> entries(std::begin(bad), std::end(bad));
    entries.push_back(entry("spr_ok", "ok.png"));
    dir.write("sprites.json", manifest(entries));
    SpriteBank bank;
    bank.loadManifest(dir.file("sprites.json"));
    const std::string named[] = {"spr_w", "spr_o", "spr_d", "spr_f", "a sprite with no name"};
    ASSERT_EQ(bank.errors().size(), std::size(named));
    for (size_t i = 0; i < std::size(named); ++i) {
        EXPECT_TRUE(bank.errors()[i].starts_with(named[i] + ": unreadable entry"))
            << bank.errors()[i];
        EXPECT_EQ(bank.find(named[i]), nullptr);
    }
    ASSERT_NE(bank.find("spr_ok"), nullptr);
    EXPECT_EQ(bank.find("spr_ok")->pixels, std::vector<uint32_t>(4, rgba(1, 2, 3)));
}

} // namespace md::test

#include "Harness.hpp"

#include <gtest/gtest.h>

namespace md::test {

TEST(PixelFonts, EveryFaceHasAGlyphForEveryCharacterOfTheThreeLanguages) {
    // English, Spanish and Catalan, with the digits and the marks the texts use.
    const std::string needed = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
                               " .,:;!?'\"-+*/%()[]#&_<>=@"
                               "áéíóúüñÁÉÍÓÚÜÑ¡¿àèòÀÈÒçÇïÏl·l";
    for (const char* font : {"fnt_04b03_6", "fnt_Arial_CE_7", "fnt_ArialBlack_12"}) {
        SCOPED_TRACE(font);
        const PixelFace& face = sharedFonts().face(font);
        ASSERT_GT(face.size, 0) << "the face is built and found";
        std::string missing;
        for (char32_t c : codePoints(needed))
            if (!face.glyphs.count(c))
                missing += std::to_string(uint32_t(c)) + " ";
        EXPECT_EQ(missing, "");
        // An accented capital is its letter with the mark above, not a blank cell.
        const PixelFace::Glyph &e = face.glyph(U'E'), &eAcute = face.glyph(U'É');
        EXPECT_GE(eAcute.width, e.width);
        EXPECT_NE(eAcute.x, e.x);
    }
}

TEST(PixelFonts, TextIsMeasuredInFontPixelsAtTheFontsSize) {
    Fonts& f = sharedFonts();
    // The small face is 6 pixels: at 6 a font pixel is a world pixel.
    EXPECT_DOUBLE_EQ(f.pixel("fnt_04b03_6"), 1);
    EXPECT_DOUBLE_EQ(f.lineHeight("fnt_04b03_6"), f.face("fnt_04b03_6").lineHeight());
    const PixelFace& small = f.face("fnt_04b03_6");
    const int w = small.glyph(U'1').width + small.gap + small.glyph(U'2').width;
    EXPECT_DOUBLE_EQ(f.lineWidth("fnt_04b03_6", "12"), w);
    // A character no face has measures as "?", and so does a broken byte.
    EXPECT_DOUBLE_EQ(f.lineWidth("fnt_04b03_6", "\xe2\x98\x83"), f.lineWidth("fnt_04b03_6", "?"));
    EXPECT_DOUBLE_EQ(f.lineWidth("fnt_04b03_6", "\xff"), f.lineWidth("fnt_04b03_6", "?"));
    EXPECT_EQ(codePoints("a\xc3\xb1\xc2"), (std::u32string{U'a', U'ñ', U'\uFFFD'}));
}

} // namespace md::test

/*
 * Text sources become pixel faces here, and a face becomes an atlas picture with its JSON metrics.
 * readFaces runs readFace on the .font files in name order; readFace gathers rows into glyphs and
 * marks, then lets compose stack marks on base glyphs once the whole file is read. Faces that name
 * a source wait until the plain ones are in, then are made from a copy of that source by embolden.
 * Errors collect in one list shared through Parser, and a file that adds to it yields no face.
 * buildAtlas takes a finished face and relies on its glyphs being lineHeight() rows tall.
 */
#include "FontSource.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace md::font {

namespace {

namespace fs = std::filesystem;

// Rows stay as source text, with 'x' for ink; compose takes the mark's width from the first row.
struct Mark {
    bool below = false;
    std::vector<std::string> rows;
};

// The list is the caller's own, held by reference, so readFaces can tell from its growth whether
// this file failed.
struct Parser {
    std::string file;
    int line = 0;
    std::vector<std::string>& errors;
    void error(const std::string& what) {
        errors.push_back(file + ":" + std::to_string(line) + ": " + what);
    }
};

std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

// Reads "U+C1" as 0xC1, which is 193. The size test asks for at least one character after the
// prefix, and stoul throws on a missing or too large number, which ends as false with c untouched.
bool codeOf(const std::string& w, char32_t& c) {
    if (w.size() < 3 || w.rfind("U+", 0) != 0)
        return false;
    try {
        c = static_cast<char32_t>(std::stoul(w.substr(2), nullptr, 16));
    } catch (...) {
        return false;
    }
    return true;
}

// Row of the topmost ink, counted from the top of the line. A glyph without ink gives its row
// count, so a mark above it is placed as if ink began just under the line.
int inkTop(const Glyph& g) {
    for (size_t y = 0; y < g.rows.size(); ++y)
        if (std::find(g.rows[y].begin(), g.rows[y].end(), true) != g.rows[y].end())
            return static_cast<int>(y);
    return static_cast<int>(g.rows.size());
}

// The base glyph with the mark centred over it (or under its baseline), one row
// clear of its ink where the line has room, touching it where it has not.
bool compose(const Face& f, const Glyph& base, const Mark& m, Glyph& out) {
    const int mw = static_cast<int>(m.rows[0].size()), mh = static_cast<int>(m.rows.size());
    out.width = std::max(base.width, mw);
    out.rows.assign(size_t(f.lineHeight()), std::vector<bool>(size_t(out.width), false));
    // A mark wider than its base widens the glyph, and the base moves in by half the difference:
    // base 3 and mark 5 give bx 1 and mx 0. When the spare width is odd the mark leans right: base
    // 5 and mark 2 give mx 2.
    const int bx = (out.width - base.width) / 2, mx = (out.width - mw + 1) / 2;
    for (int y = 0; y < f.lineHeight(); ++y)
        for (int x = 0; x < base.width; ++x)
            out.rows[y][x + bx] = base.rows[y][x];
    // With ink from row 4 and a mark of 2 rows, top is 1: the mark fills rows 1 and 2 and row 3
    // stays clear. With ink from row 2, top is held at 0 and the mark touches the ink. With ink
    // from row 1 it would overlap, so the next test refuses it. A mark below starts on the first
    // row under the baseline.
    int top = m.below ? f.ascent : std::max(0, inkTop(base) - 1 - mh);
    if (!m.below && inkTop(base) - mh < 0)
        return false;
    if (m.below && top + mh > f.lineHeight())
        return false;
    for (int y = 0; y < mh; ++y)
        for (int x = 0; x < mw; ++x)
            if (m.rows[y][x] == 'x')
                out.rows[top + y][x + mx] = true;
    return true;
}

// Inks each pixel and its right neighbour, so "x.x" becomes "xxxx". The extra column gives the
// last pixel's neighbour a place.
Glyph embolden(const Glyph& g) {
    Glyph b;
    b.width = g.width + 1;
    b.rows.assign(g.rows.size(), std::vector<bool>(size_t(b.width), false));
    for (size_t y = 0; y < g.rows.size(); ++y)
        for (int x = 0; x < g.width; ++x)
            if (g.rows[y][x])
                b.rows[y][x] = b.rows[y][x + 1] = true;
    return b;
}

// One .font file. A derived face comes back with its source's name in `from`.
Face readFace(const fs::path& path, std::vector<std::string>& errors, std::string& from) {
    Face f;
    Parser p{path.filename().string(), 0, errors};
    std::ifstream in(path);
    std::vector<std::string> block;
    enum class In { None, Glyph, Mark } in_ = In::None;
    char32_t code = 0;
    int descends = 0;
    std::string markName;
    bool markBelow = false;
    std::map<std::string, Mark> marks;
    // Closes the open block, if there is one, and stores it as a glyph or a mark. It runs on a
    // blank line, on a line that is no row, and at the end of the file, so an error about a block
    // carries the line that ended it. Calling it with nothing open does no harm.
    auto finish = [&] {
        if (in_ == In::Glyph) {
            // Rows above the baseline. With ascent 10, nine rows and "descends 2", rise is 7: the
            // block starts at row 3 and its last two rows lie below the baseline. Ascent and
            // descent must therefore stand in the file before the first glyph.
            const int rise = static_cast<int>(block.size()) - descends;
            Glyph g;
            g.width = block.empty() ? 0 : static_cast<int>(block[0].size());
            g.rows.assign(size_t(f.lineHeight()), std::vector<bool>(size_t(g.width), false));
            bool ok = !block.empty() && rise <= f.ascent && descends <= f.descent;
            // Stops at the first row whose length differs from the first one's; the half filled
            // glyph is then dropped.
            for (size_t r = 0; ok && r < block.size(); ++r) {
                ok = static_cast<int>(block[r].size()) == g.width;
                for (int x = 0; ok && x < g.width; ++x)
                    g.rows[size_t(f.ascent - rise) + r][x] = block[r][x] == 'x';
            }
            if (ok)
                f.glyphs[code] = g;
            else
                p.error("glyph U+" + std::to_string(code) + " does not fit its line or is ragged");
        } else if (in_ == In::Mark) {
            if (block.empty())
                p.error("mark " + markName + " has no rows");
            else
                marks[markName] = Mark{markBelow, block};
        }
        block.clear();
        in_ = In::None;
    };
    std::string line;
    std::vector<std::tuple<char32_t, char32_t, std::string, int>> composes;
    while (std::getline(in, line)) {
        ++p.line;
        // A comment line does not close a block, so it may stand between rows.
        if (line.rfind("//", 0) == 0)
            continue;
        const std::vector<std::string> w = words(line);
        if (w.empty()) {
            finish();
            continue;
        }
        // Only inside a block is a line of dots and x's a row; elsewhere it falls through and is
        // reported as unreadable. A space at the end of a row also keeps it from counting as one.
        if (in_ != In::None && line.find_first_not_of(".x") == std::string::npos) {
            block.push_back(line);
            continue;
        }
        finish();
        // A missing or unreadable number gives 0. For size and ascent the test at the end of
        // readFace catches that when the face is not derived.
        auto number = [&](size_t i) { return i < w.size() ? std::atoi(w[i].c_str()) : 0; };
        if (w[0] == "face" && w.size() == 2)
            f.name = w[1];
        else if (w[0] == "size")
            f.size = number(1);
        else if (w[0] == "ascent")
            f.ascent = number(1);
        else if (w[0] == "descent")
            f.descent = number(1);
        else if (w[0] == "gap")
            f.gap = number(1);
        else if (w[0] == "derive" && w.size() == 3 && w[2] == "embolden")
            from = w[1];
        else if (w[0] == "glyph" && w.size() >= 2 && codeOf(w[1], code)) {
            in_ = In::Glyph;
            const auto d = std::find(w.begin(), w.end(), "descends");
            descends = d != w.end() && d + 1 != w.end() ? std::atoi((d + 1)->c_str()) : 0;
        } else if (w[0] == "mark" && w.size() == 3 && (w[2] == "above" || w[2] == "below")) {
            in_ = In::Mark;
            markName = w[1];
            markBelow = w[2] == "below";
        } else if (w[0] == "compose" && w.size() == 5) {
            // The letter in w[2] is not read; the base is found by its code alone.
            char32_t c = 0, b = 0;
            if (codeOf(w[1], c) && codeOf(w[3], b))
                composes.emplace_back(c, b, w[4], p.line);
            else
                p.error("compose needs U+code, the letter, U+code of its base and a mark");
        } else
            p.error("cannot read \"" + line + "\"");
    }
    finish();
    // Composing waits for the end of the file, so a base or mark may be drawn further down than
    // the line that uses it. The lines run in file order, so a composed glyph can be the base of a
    // later one, and a result replaces a glyph already stored under its code.
    for (const auto& [c, b, mark, at] : composes) {
        // Errors found now should name the compose line, not the last line of the file.
        p.line = at;
        auto base = f.glyphs.find(b);
        auto m = marks.find(mark);
        Glyph g;
        if (base == f.glyphs.end() || m == marks.end())
            p.error("compose: no base glyph or no mark " + mark);
        else if (!compose(f, base->second, m->second, g))
            p.error("compose: the mark " + mark + " leaves the line");
        else
            f.glyphs[c] = g;
    }
    // A derived face is excused, since size and ascent come from its source.
    if (from.empty() && (f.name.empty() || f.size <= 0 || f.ascent <= 0))
        p.error("a face needs a name, a size and an ascent");
    return f;
}

} // namespace

Faces readFaces(const std::string& dir) {
    Faces out;
    std::vector<fs::path> files;
    std::error_code ec;
    // With ec the iterator does not throw on a folder it cannot open; the loop finds nothing and
    // the empty list is reported at the end.
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.path().extension() == ".font")
            files.push_back(e.path());
    // Directory order is unspecified; sorting gives the faces and the errors a steady order.
    std::sort(files.begin(), files.end());
    std::vector<std::pair<Face, std::string>> derived;
    for (const fs::path& file : files) {
        const size_t before = out.errors.size();
        std::string from;
        Face f = readFace(file, out.errors, from);
        if (out.errors.size() != before)
            continue;
        if (from.empty())
            out.faces.push_back(std::move(f));
        else
            derived.emplace_back(std::move(f), from);
    }
    // Each result joins out.faces, so a derived face can be the source of one whose file name
    // sorts later.
    for (auto& [f, from] : derived) {
        auto src = std::find_if(out.faces.begin(), out.faces.end(),
                                [&](const Face& s) { return s.name == from; });
        if (src == out.faces.end()) {
            out.errors.push_back(f.name + ": no face " + from + " to derive from");
            continue;
        }
        // From its own file a derived face keeps only its name and a deeper descent; the other
        // metrics and the glyphs are the source's.
        Face b = *src;
        b.name = f.name;
        // A derived face may stand on a deeper line: blank rows under every glyph.
        const int extra = std::max(0, f.descent - b.descent);
        // The descent grows together with the rows added below, which keeps glyph height equal to
        // lineHeight(). With descent 4 over a source's 2, two rows are added; a smaller descent
        // changes nothing.
        b.descent += extra;
        for (auto& [c, g] : b.glyphs) {
            g = embolden(g);
            g.rows.resize(g.rows.size() + size_t(extra), std::vector<bool>(size_t(g.width), false));
        }
        out.faces.push_back(std::move(b));
    }
    if (files.empty())
        out.errors.push_back(dir + ": no .font sources");
    return out;
}

// Cells follow the map's order, by rising code. Widths 5 and 3 make a picture 10 wide with cells
// at x 0 and 6, the last column blank. That one column is the atlas's own spacing; the face's gap
// is only passed on in the metrics.
Atlas buildAtlas(const Face& f) {
    Atlas a;
    int width = 0;
    for (const auto& [c, g] : f.glyphs)
        width += g.width + 1;
    // Blank cells are white too, only clear.
    a.picture = tools::Image(width, f.lineHeight());
    a.picture.fill({255, 255, 255, 0});
    std::ostringstream m;
    m << "{\n  \"face\": \"" << f.name << "\", \"size\": " << f.size << ", \"ascent\": " << f.ascent
      << ", \"descent\": " << f.descent << ", \"gap\": " << f.gap << ",\n  \"image\": \"" << f.name
      << ".png\",\n  \"glyphs\": [\n";
    int x = 0;
    size_t n = 0;
    for (const auto& [c, g] : f.glyphs) {
        for (int y = 0; y < a.picture.h; ++y)
            for (int i = 0; i < g.width; ++i)
                if (g.rows[y][i])
                    a.picture.set(x + i, y, {255, 255, 255, 255});
        // The cell's code, left edge and width. The comma is left out after the last glyph, as
        // JSON allows none there.
        m << "    [" << static_cast<uint32_t>(c) << ", " << x << ", " << g.width << "]"
          << (++n < f.glyphs.size() ? "," : "") << "\n";
        x += g.width + 1;
    }
    m << "  ]\n}\n";
    a.metrics = m.str();
    return a;
}

} // namespace md::font

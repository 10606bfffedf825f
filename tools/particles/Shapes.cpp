/*
 * Small drawings in text become white pictures whose alpha holds the shape. readShapes goes
 * through the text once, filling the latest shape row by row, and notes errors without stopping,
 * so one pass reports them together. It then looks for the names the game asks for. drawShape
 * searches its result by the same names and enlarges the match, so it expects a source that was
 * read without errors.
 */
#include "Shapes.hpp"

#include <sstream>

namespace md::art {

namespace {

constexpr int kCells = 8;  // pixels a side in the source
constexpr int kBlowUp = 8; // natural size / source size

int opacity(char c) {
    switch (c) {
    case '#':
        return 255;
    case 'o':
        return 192;
    case '+':
        return 128;
    case '-':
        return 64;
    case '.':
        return 0;
    }
    // No opacity is negative, so -1 can stand for an unknown character.
    return -1;
}

} // namespace

ShapeSource readShapes(const std::string& text) {
    ShapeSource out;
    std::istringstream in(text);
    std::string line;
    int n = 0;
    Image* cur = nullptr;
    int row = 0;
    auto where = [&] { return "line " + std::to_string(n) + ": "; };
    while (std::getline(in, line)) {
        ++n;
        if (line.empty() || line.rfind("//", 0) == 0)
            continue;
        if (line.rfind("shape ", 0) == 0) {
            if (cur && row != kCells)
                out.errors.push_back(where() + "the shape before has " + std::to_string(row) +
                                     " rows, not 8");
            out.shapes.push_back({line.substr(6), Image(kCells, kCells)});
            // Taken anew after each push_back, since a growing vector may move its elements and
            // leave the old pointer dangling.
            cur = &out.shapes.back().second;
            row = 0;
            continue;
        }
        // A refused row is not counted, so its shape is usually reported again for having too few.
        if (!cur || row >= kCells || static_cast<int>(line.size()) != kCells) {
            out.errors.push_back(where() + "expected a shape name or a row of 8");
            continue;
        }
        for (int x = 0; x < kCells; ++x) {
            const int a = opacity(line[x]);
            // The bad pixel is left clear and the row goes on, so further bad ones in it are
            // reported too.
            if (a < 0)
                out.errors.push_back(where() + "unknown pixel '" + std::string(1, line[x]) + "'");
            cur->set(x, row, {255, 255, 255, static_cast<uint8_t>(a < 0 ? 0 : a)});
        }
        ++row;
    }
    if (cur && row != kCells)
        out.errors.push_back("the last shape has " + std::to_string(row) + " rows, not 8");
    for (int i = 1; i < kParticleShapes; ++i) {
        // Drops the seven characters of "spr_pt_", the part that names in the source lack.
        const std::string want(shapeSprite(static_cast<ParticleShape>(i)).substr(7));
        bool found = false;
        for (const auto& [name, _] : out.shapes)
            found = found || name == want;
        if (!found)
            out.errors.push_back("no shape " + want);
    }
    return out;
}

Image drawShape(const ShapeSource& src, ParticleShape s) {
    if (s == ParticleShape::Pixel) {
        Image dot(1, 1);
        dot.fill({255, 255, 255, 255});
        return dot;
    }
    const std::string want(shapeSprite(s).substr(7));
    // If a name occurs twice the first one is drawn. An 8 by 8 source comes out 64 by 64.
    for (const auto& [name, img] : src.shapes)
        if (name == want)
            return tools::enlarged(img, kBlowUp);
    // An empty picture; readShapes has already listed the missing name as an error.
    return {};
}

} // namespace md::art

/*
 * Places overlay text by counting lines, so a caller need not work out positions.
 */
#include "debug/DebugColumn.hpp"

#include "shell/NumberText.hpp"

#include <cmath>

namespace md {

void ColumnPen::title(std::string_view text, std::string_view font, double y) {
    c_.text(text, TextDraw{.font = font, .x = style_.x, .y = y, .halign = style_.halign}.color(
                      style_.colour));
}

void ColumnPen::put(int group, const std::string& text) {
    const double y = style_.firstLineY + group * style_.groupSep + line_ * style_.lineSep;
    // Counted even for empty text, which leaves a blank line.
    ++line_;
    if (!text.empty())
        c_.text(text,
                TextDraw{.font = style_.font, .x = style_.x, .y = y, .halign = style_.halign}.color(
                    style_.colour));
}

std::string num(double v) {
    return showNumber(v);
}

std::string rounded(double v) {
    return showNumber(std::round(v));
}

} // namespace md

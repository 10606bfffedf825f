#pragma once

#include "platform/gfx/Canvas.hpp"

#include <span>
#include <string>
#include <string_view>

namespace md {

// One line of an overlay column: its label, then its value as text. Lines
// that are not shown take no room.
template <class View> struct DebugLine {
    int group = 0;
    std::string_view label;
    std::string (*value)(const View&) = nullptr;
    bool (*shown)(const View&) = nullptr;
};

struct ColumnStyle {
    double x = 0;
    HAlign halign = HAlign::Left;
    Rgb colour = kBlack;
    std::string_view font;
    double firstLineY = 45;
    double lineSep = 12;
    double groupSep = 25;
};

// Lays a column out line by line; the line count runs on across tables so a
// column can be drawn in parts.
class ColumnPen {
public:
    ColumnPen(Canvas& c, const ColumnStyle& style) : c_(c), style_(style) {}

    void title(std::string_view text, std::string_view font, double y);
    void put(int group, const std::string& text);

    template <class View, class Seen>
    void lines(std::span<const DebugLine<View>> ls, const Seen& v) {
        for (const DebugLine<View>& l : ls)
            if (!l.shown || l.shown(v))
                put(l.group, std::string(l.label) + (l.value ? l.value(v) : std::string()));
    }

private:
    Canvas& c_;
    ColumnStyle style_;
    int line_ = 0;
};

// A value as the overlay shows it, whole or with two decimals.
std::string num(double v);
std::string rounded(double v);

} // namespace md

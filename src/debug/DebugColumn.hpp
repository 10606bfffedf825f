#pragma once

#include "platform/gfx/Canvas.hpp"

#include <span>
#include <string>
#include <string_view>

namespace md {

class Entity;

// One line of an overlay column: its label, then its value as text. Lines
// that are not shown take no room. A line of a reported field (made with
// reportedLine) has the field's name for its label and reads the value the
// report gives.
template <class View> struct DebugLine {
    int group = 0;
    std::string_view label;
    std::string (*value)(const View&) = nullptr;
    bool (*shown)(const View&) = nullptr;
    bool reported = false;
    // The entity that reports the field; none for a global.
    const Entity* (*of)(const View&) = nullptr;
    std::string (*format)(double) = nullptr;
};

// A field the entity reports (a global's without one), shown as "name: value".
template <class View>
constexpr DebugLine<View>
reportedLine(int group, std::string_view name, const Entity* (*of)(const View&) = nullptr,
             bool (*shown)(const View&) = nullptr, std::string (*format)(double) = nullptr) {
    DebugLine<View> l{group, name};
    l.shown = shown;
    l.reported = true;
    l.of = of;
    l.format = format;
    return l;
}

// The value reported under `name`, by `e` or by the globals, as the overlay
// shows it: numbers through `format` (num when none).
std::string reportedText(const Entity* e, std::string_view name, std::string (*format)(double));
// What a line shows for a name nothing reports.
inline constexpr std::string_view kNotReported = "(not reported)";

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
        for (const DebugLine<View>& l : ls) {
            if (l.shown && !l.shown(v))
                continue;
            if (l.reported)
                put(l.group, std::string(l.label) + ": " +
                                 reportedText(l.of ? l.of(v) : nullptr, l.label, l.format));
            else
                put(l.group, std::string(l.label) + (l.value ? l.value(v) : std::string()));
        }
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

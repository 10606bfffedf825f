/*
 * Places overlay text line by line and looks up reported values by name. The lookup sends a
 * visitor through the field report of an entity or of the globals and keeps one match, so a row
 * needs no access to the field itself.
 */
#include "debug/DebugColumn.hpp"

#include "platform/runtime/Entity.hpp"
#include "shell/Globals.hpp"
#include "shell/NumberText.hpp"

#include <cmath>
#include <optional>

namespace md {

void ColumnPen::title(std::string_view text, std::string_view font, double y) {
    c_.text(text, TextDraw{.font = font, .x = style_.x, .y = y, .halign = style_.halign}.color(
                      style_.colour));
}

void ColumnPen::put(int group, const std::string& text) {
    // In the default style, group 2 with three lines already put gives 45 + 2 * 25 + 3 * 12 = 131.
    // The count also rises for an empty text, which leaves a blank row.
    const double y = style_.firstLineY + group * style_.groupSep + line_ * style_.lineSep;
    ++line_;
    if (!text.empty())
        c_.text(text,
                TextDraw{.font = style_.font, .x = style_.x, .y = y, .halign = style_.halign}.color(
                    style_.colour));
}

namespace {

// Catches one field as text.
class OneField : public FieldVisitor {
public:
    OneField(std::string_view name, std::string (*format)(double))
        : name_(name), format_(format ? format : num) {}
    void field(std::string_view n, double v) override {
        // The first field of that name wins. The optional tells an empty text that was found from
        // a name that was not.
        if (n == name_ && !text)
            text = format_(v);
    }
    void field(std::string_view n, const std::string& v) override {
        if (n == name_ && !text)
            text = v;
    }
    std::optional<std::string> text;

private:
    std::string_view name_;
    std::string (*format_)(double);
};

} // namespace

std::string reportedText(const Entity* e, std::string_view name, std::string (*format)(double)) {
    OneField f(name, format);
    if (e)
        e->fields(f);
    else
        G.visit(f);
    return f.text.value_or(std::string(kNotReported));
}

std::string num(double v) {
    return showNumber(v);
}

std::string rounded(double v) {
    return showNumber(std::round(v));
}

} // namespace md

#include "platform/files/Ini.hpp"

#include "platform/files/SafeFile.hpp"
#include "platform/text/Decimal.hpp"

#include <charconv>
#include <cmath>
#include <map>
#include <vector>

namespace md {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Takes off one pair of quotes and no more, so inner quotes need no escaping: a value written as
// ""a"" reads as "a" with its quotes. A lone quote is too short to be a pair and stays.
std::string_view unquoted(std::string_view s) {
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"')
        return s.substr(1, s.size() - 2);
    return s;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// Folds only the letters A to Z, whatever the locale; bytes of accented letters must match
// exactly.
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// One line as the file held it, and what it says.
struct Line {
    // A damaged header still ends the section before it: its keys belong to no one.
    enum class Kind { Other, Section, Key, Damaged, DamagedSection };
    std::string raw, eol;
    Kind kind = Kind::Other;
    std::string name, value; // section name, or key name and value
    int section = -1;        // the section header's line, -1 before any
};

// A byte-order mark may stand at the start of any line: editors that glue
// files together leave them there, and the file must mean the same wherever
// the line ends up after a save.
Line classify(std::string raw, std::string eol) {
    Line l;
    l.raw = std::move(raw);
    l.eol = std::move(eol);
    std::string_view s = l.raw;
    while (s.substr(0, kBom.size()) == kBom)
        s.remove_prefix(kBom.size());
    s = trimmed(s);
    if (l.raw.find('\0') != std::string::npos) {
        l.kind = !s.empty() && s.front() == '[' ? Line::Kind::DamagedSection : Line::Kind::Damaged;
        return l;
    }
    if (s.empty() || s.front() == ';' || s.front() == '#')
        return l;
    if (s.front() == '[' && s.back() == ']' && s.size() >= 2) {
        l.kind = Line::Kind::Section;
        l.name = trimmed(s.substr(1, s.size() - 2));
        return l;
    }
    const size_t eq = s.find('=');
    if (eq == std::string_view::npos || trimmed(s.substr(0, eq)).empty())
        return l;
    l.kind = Line::Kind::Key;
    l.name = trimmed(s.substr(0, eq));
    l.value = trimmed(s.substr(eq + 1));
    return l;
}

// A line break inside a name or value would split it into two lines at the next load, and a NUL
// would make the line Damaged.
std::string plain(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c == '\n' || c == '\r' || c == '\0')
            c = ' ';
    return out;
}

} // namespace

struct Ini::Impl {
    std::vector<Line> lines;
    State state = State::Missing;
    std::string source;
    bool keptAside = false; // the file as loaded is safe beside the new one
    bool unopened = false;  // there, but it could not be read at all

    void relink() {
        int section = -1;
        for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
            lines[i].section = section;
            if (lines[i].kind == Line::Kind::Section || lines[i].kind == Line::Kind::DamagedSection)
                section = i;
        }
    }
    // Under a damaged header: saved nowhere, so that no other section takes it.
    bool orphaned(const Line& l) const {
        return l.kind != Line::Kind::Section && l.section >= 0 &&
               lines[l.section].kind == Line::Kind::DamagedSection;
    }
    bool inSection(const Line& l, std::string_view section) const {
        return l.section >= 0 && lines[l.section].kind == Line::Kind::Section &&
               sameName(lines[l.section].name, section);
    }
    // The last line giving the key, -1 when none does.
    int find(std::string_view section, std::string_view key) const {
        for (int i = static_cast<int>(lines.size()) - 1; i >= 0; --i)
            if (lines[i].kind == Line::Kind::Key && sameName(lines[i].name, key) &&
                inSection(lines[i], section))
                return i;
        return -1;
    }
    const std::string* raw(std::string_view section, std::string_view key) const {
        const int i = find(section, key);
        return i < 0 ? nullptr : &lines[i].value;
    }
    void set(std::string_view section, std::string_view key, const std::string& value) {
        const std::string text = plain(key) + " = " + value;
        if (const int i = find(section, key); i >= 0) {
            lines[i] = classify(text, lines[i].eol);
            relink();
            return;
        }
        // After the last header or key of the section's last appearance.
        int at = -1;
        for (int i = 0; i < static_cast<int>(lines.size()); ++i)
            if ((lines[i].kind == Line::Kind::Section && sameName(lines[i].name, section)) ||
                (lines[i].kind == Line::Kind::Key && inSection(lines[i], section)))
                at = i;
        if (at < 0) {
            if (!lines.empty())
                append(static_cast<int>(lines.size()), "");
            append(at = static_cast<int>(lines.size()), "[" + plain(section) + "]");
        }
        append(at + 1, text);
        relink();
    }
    void append(int at, std::string text) {
        // Whatever stands before a new line must end.
        if (at > 0 && lines[at - 1].eol.empty())
            lines[at - 1].eol = "\n";
        lines.insert(lines.begin() + at, classify(std::move(text), "\n"));
        relink();
    }
};

// The special members are defined here because Impl is a complete type only in this file. After a
// move impl_ is null, so the object moved from may only be destroyed or move-assigned.
Ini::Ini() : impl_(std::make_unique<Impl>()) {}
Ini::~Ini() = default;
Ini::Ini(const Ini& o) : impl_(std::make_unique<Impl>(*o.impl_)) {}
Ini& Ini::operator=(const Ini& o) {
    *impl_ = *o.impl_;
    return *this;
}
Ini::Ini(Ini&&) noexcept = default;
Ini& Ini::operator=(Ini&&) noexcept = default;

Ini Ini::parse(std::string_view text) {
    Ini ini;
    Impl& m = *ini.impl_;
    m.state = State::Read;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        const size_t eolSize = end == text.size() ? 0 : (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        const std::string_view eol = text.substr(end, eolSize);
        m.lines.push_back(classify(std::string(text.substr(start, end - start)), std::string(eol)));
        if (m.lines.back().kind == Line::Kind::Damaged ||
            m.lines.back().kind == Line::Kind::DamagedSection)
            m.state = State::Damaged;
        start = end + eol.size();
    }
    m.relink();
    return ini;
}

Ini Ini::load(const std::string& path) {
    std::string data;
    const ReadResult r = readFileCapped(path, data, kMaxIniBytes);
    if (r == ReadResult::Missing) {
        Ini ini;
        ini.impl_->source = path;
        return ini;
    }
    if (r == ReadResult::Truncated) {
        // A line cut at the cap could read as another value: it goes too.
        const size_t lastEnd = data.find_last_of("\r\n");
        data.resize(lastEnd == std::string::npos ? 0 : lastEnd + 1);
    }
    Ini ini = parse(data);
    ini.impl_->source = path;
    if (r != ReadResult::Whole)
        ini.impl_->state = State::Damaged;
    ini.impl_->unopened = r == ReadResult::Failed;
    return ini;
}

Ini::State Ini::state() const {
    return impl_->state;
}

bool Ini::unopened() const {
    return impl_->unopened;
}

bool Ini::has(std::string_view section, std::string_view key) const {
    return impl_->raw(section, key) != nullptr;
}

double Ini::number(std::string_view section, std::string_view key, double def) const {
    const std::string* v = impl_->raw(section, key);
    if (!v)
        return def;
    double out = 0;
    // "0.5" means a half on every system, whatever its locale.
    if (!parseDecimal(trimmed(unquoted(*v)), out, true) || !std::isfinite(out))
        return def;
    return out;
}

std::string Ini::text(std::string_view section, std::string_view key, std::string_view def) const {
    const std::string* v = impl_->raw(section, key);
    return std::string(v ? unquoted(*v) : def);
}

void Ini::setNumber(std::string_view section, std::string_view key, double value) {
    // What the player wrote there is no number we can read: the next save keeps
    // the file aside rather than lose it.
    if (!impl_->keptAside && has(section, key) && std::isnan(number(section, key, std::nan(""))))
        impl_->state = State::Damaged;
    impl_->set(section, key, numberText(value));
}

void Ini::setText(std::string_view section, std::string_view key, std::string_view value) {
    impl_->set(section, key, "\"" + plain(value) + "\"");
}

std::vector<Ini::Entry> Ini::entries() const {
    std::vector<Entry> out;
    std::map<std::string, size_t> seen;
    const auto& lines = impl_->lines;
    for (const Line& l : lines) {
        if (l.kind != Line::Kind::Key || impl_->orphaned(l))
            continue;
        const std::string section = l.section >= 0 ? lines[l.section].name : "";
        std::string id = (l.section >= 0 ? "s" : "-") + section + '\0' + l.name;
        for (char& c : id)
            c = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
        Entry e{section, l.name, std::string(unquoted(l.value)), l.section >= 0};
        if (auto [it, fresh] = seen.emplace(id, out.size()); fresh)
            out.push_back(std::move(e));
        else
            out[it->second] = std::move(e);
    }
    return out;
}

std::string Ini::serialize() const {
    std::string out;
    for (const Line& l : impl_->lines)
        if (l.kind != Line::Kind::Damaged && l.kind != Line::Kind::DamagedSection &&
            !impl_->orphaned(l)) {
            // A line that lost its neighbour to damage still ends before the next.
            if (!out.empty() && out.back() != '\n' && out.back() != '\r')
                out += '\n';
            out += l.raw + l.eol;
        }
    return out;
}

bool Ini::save(const std::string& path, std::string* why) const {
    const bool keepAside = impl_->state == State::Damaged && path == impl_->source;
    if (!writeFileAtomic(path, serialize(), why, keepAside))
        return false;
    // The file on disk is whole now: a later save of this copy replaces it plainly.
    if (keepAside) {
        impl_->state = State::Read;
        impl_->keptAside = true;
    }
    return true;
}

std::string numberText(double v) {
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15)
        return std::to_string(static_cast<long long>(v));
    if (std::isnan(v))
        return std::signbit(v) ? "-nan" : "nan";
    if (std::isinf(v))
        return v > 0 ? "inf" : "-inf";
    return shortestDecimal(v);
}

} // namespace md

#include "platform/files/Ini.hpp"

// Debian's header holds declarations only unless asked for the bodies.
#define SI_IMPLEMENTATION
#include <SimpleIni.h>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#if !defined(_WIN32)
#include <unistd.h>
#endif

namespace md {

namespace fs = std::filesystem;

namespace {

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

// The data reaches the disk before the rename makes it the file, so a crash
// leaves either the old file or the new one.
bool flushToDisk(std::FILE* f) {
    if (std::fflush(f) != 0)
        return false;
#if !defined(_WIN32)
    return fsync(fileno(f)) == 0;
#else
    return true;
#endif
}

} // namespace

struct Ini::Impl {
    // Quotes are ours to handle: SimpleIni would strip them on load and put
    // back only some on save, changing keys we never touched.
    CSimpleIniA ini{false, false, false};
    State state = State::Missing;
    std::string source;

    const char* raw(std::string_view section, std::string_view key) const {
        return ini.GetValue(std::string(section).c_str(), std::string(key).c_str());
    }
};

Ini::Ini() : impl_(std::make_unique<Impl>()) {}
Ini::~Ini() = default;
Ini::Ini(Ini&&) noexcept = default;
Ini& Ini::operator=(Ini&&) noexcept = default;

Ini Ini::load(const std::string& path) {
    Ini ini;
    ini.impl_->source = path;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return ini;
    std::string data;
    const bool read = readFile(path, data, kMaxIniBytes);
    // SimpleIni stops at a NUL, so half of a binary file would read as settings.
    if (!read || data.find('\0') != std::string::npos || ini.impl_->ini.LoadData(data) < 0) {
        ini.impl_->ini.Reset();
        ini.impl_->state = State::Unreadable;
        return ini;
    }
    ini.impl_->state = State::Read;
    return ini;
}

Ini::State Ini::state() const {
    return impl_->state;
}

bool Ini::has(std::string_view section, std::string_view key) const {
    return impl_->raw(section, key) != nullptr;
}

double Ini::number(std::string_view section, std::string_view key, double def) const {
    const char* v = impl_->raw(section, key);
    if (!v)
        return def;
    std::string_view s = trimmed(unquoted(v));
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    if (s.empty())
        return def;
    double out = 0;
    // from_chars ignores the locale: "0.5" means a half on every system.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(out))
        return def;
    return out;
}

std::string Ini::text(std::string_view section, std::string_view key, std::string_view def) const {
    const char* v = impl_->raw(section, key);
    return std::string(v ? unquoted(v) : def);
}

void Ini::setNumber(std::string_view section, std::string_view key, double value) {
    impl_->ini.SetValue(std::string(section).c_str(), std::string(key).c_str(),
                        numberText(value).c_str());
}

void Ini::setText(std::string_view section, std::string_view key, std::string_view value) {
    std::string quoted = "\"" + std::string(value) + "\"";
    for (char& c : quoted)
        if (c == '\n' || c == '\r')
            c = ' ';
    impl_->ini.SetValue(std::string(section).c_str(), std::string(key).c_str(), quoted.c_str());
}

bool Ini::save(const std::string& path) const {
    std::string data;
    if (impl_->ini.Save(data) < 0)
        return false;
    if (impl_->state == State::Unreadable && path == impl_->source) {
        // Not ours to understand, so not ours to destroy.
        std::error_code ec;
        fs::rename(path, path + ".bad", ec);
    }
    return writeFileAtomic(path, data);
}

std::string numberText(double v) {
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15)
        return std::to_string(static_cast<long long>(v));
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : "0";
}

bool readFile(const std::string& path, std::string& out, size_t maxBytes) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return false;
    const auto size = fs::file_size(path, ec);
    if (ec || size > maxBytes)
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.assign(static_cast<size_t>(size), '\0');
    in.read(out.data(), static_cast<std::streamsize>(size));
    return static_cast<size_t>(in.gcount()) == size;
}

bool writeFileAtomic(const std::string& path, std::string_view content) {
    std::error_code ec;
    const fs::path target(path);
    if (target.has_parent_path())
        fs::create_directories(target.parent_path(), ec);
    const fs::path tmp = target.string() + ".tmp";
    std::FILE* f = std::fopen(tmp.string().c_str(), "wb");
    if (!f)
        return false;
    const bool written =
        std::fwrite(content.data(), 1, content.size(), f) == content.size() && flushToDisk(f);
    if (std::fclose(f) != 0 || !written) {
        fs::remove(tmp, ec);
        return false;
    }
    fs::rename(tmp, target, ec);
    if (ec) {
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

} // namespace md

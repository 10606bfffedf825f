#include "platform/files/Ini.hpp"

// Debian's header holds declarations only unless asked for the bodies.
#define SI_IMPLEMENTATION
#include <SimpleIni.h>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace md {

namespace fs = std::filesystem;

// Settings files are tiny; anything bigger is not ours and reads as empty.
static constexpr size_t kMaxIniBytes = 1 << 20;

struct Ini::Impl {
    CSimpleIniA ini{false, false, false};
};

Ini::Ini() : impl_(std::make_unique<Impl>()) {
    impl_->ini.SetQuotes(true);
}
Ini::~Ini() = default;
Ini::Ini(Ini&&) noexcept = default;
Ini& Ini::operator=(Ini&&) noexcept = default;

Ini Ini::load(const std::string& path) {
    Ini ini;
    std::string data;
    if (readFile(path, data, kMaxIniBytes))
        if (ini.impl_->ini.LoadData(data) < 0)
            ini.impl_->ini.Reset();
    return ini;
}

bool Ini::has(std::string_view section, std::string_view key) const {
    return impl_->ini.GetValue(std::string(section).c_str(), std::string(key).c_str()) != nullptr;
}

double Ini::number(std::string_view section, std::string_view key, double def) const {
    const char* v = impl_->ini.GetValue(std::string(section).c_str(), std::string(key).c_str());
    if (!v)
        return def;
    std::string_view s(v);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    double out = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty() || !std::isfinite(out))
        return def;
    return out;
}

std::string Ini::text(std::string_view section, std::string_view key, std::string_view def) const {
    const char* v = impl_->ini.GetValue(std::string(section).c_str(), std::string(key).c_str());
    return v ? std::string(v) : std::string(def);
}

void Ini::setNumber(std::string_view section, std::string_view key, double value) {
    impl_->ini.SetValue(std::string(section).c_str(), std::string(key).c_str(),
                        numberText(value).c_str());
}

void Ini::setText(std::string_view section, std::string_view key, std::string_view value) {
    // Quoted, so leading or trailing spaces survive the round trip.
    const std::string quoted = "\"" + std::string(value) + "\"";
    impl_->ini.SetValue(std::string(section).c_str(), std::string(key).c_str(), quoted.c_str());
}

bool Ini::save(const std::string& path) const {
    std::string data;
    if (impl_->ini.Save(data) < 0)
        return false;
    return writeFileAtomic(path, data);
}

std::string numberText(double v) {
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15)
        return std::to_string(static_cast<long long>(v));
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : "0";
}

bool readFile(const std::string& path, std::string& out, size_t maxBytes) {
    std::error_code ec;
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
    {
        std::FILE* f = std::fopen(tmp.string().c_str(), "wb");
        if (!f)
            return false;
        const bool ok = std::fwrite(content.data(), 1, content.size(), f) == content.size() &&
                        std::fflush(f) == 0;
        if (std::fclose(f) != 0 || !ok) {
            fs::remove(tmp, ec);
            return false;
        }
    }
    fs::rename(tmp, target, ec);
    if (ec) {
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

} // namespace md

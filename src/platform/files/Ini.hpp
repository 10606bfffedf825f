#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace md {

// An INI file in memory. Loading never fails: a missing or unreadable file is
// empty. Section and key names compare without regard to case; a value in
// double quotes reads as the text between them.
class Ini {
public:
    Ini();
    ~Ini();
    Ini(Ini&&) noexcept;
    Ini& operator=(Ini&&) noexcept;

    static Ini load(const std::string& path);

    bool has(std::string_view section, std::string_view key) const;
    // A value that is not a number reads as the default.
    double number(std::string_view section, std::string_view key, double def) const;
    std::string text(std::string_view section, std::string_view key, std::string_view def) const;

    void setNumber(std::string_view section, std::string_view key, double value);
    void setText(std::string_view section, std::string_view key, std::string_view value);

    // Writes through a temporary file renamed over the old one, creating missing
    // folders; false (and the old file untouched) when anything fails.
    bool save(const std::string& path) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The shortest text that reads back as the same number: whole values without decimals.
std::string numberText(double v);

// Writes a whole file the same safe way.
bool writeFileAtomic(const std::string& path, std::string_view content);
bool readFile(const std::string& path, std::string& out, size_t maxBytes = 1 << 20);

} // namespace md

#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace md {

// An INI file in memory. Loading never fails and never touches the file; what
// a bad file reads as:
// - missing, a folder, or not a regular file: empty;
// - bigger than kMaxIniBytes, or holding a NUL byte (binary data, UTF-16): empty,
//   and state() says Unreadable so a save keeps the old file aside;
// - a UTF-8 byte-order mark is skipped; CRLF, CR and LF all end a line;
// - lines that are neither "[section]" nor "key = value" are skipped;
// - a key given twice in a section: the last one wins; a section given twice
//   is one section;
// - a key before any section belongs to none of the named sections.
// Section and key names compare without regard to case; spaces around names and
// values do not count. A value in double quotes reads as the text between them.
class Ini {
public:
    static constexpr size_t kMaxIniBytes = 1 << 20;
    enum class State { Missing, Read, Unreadable };

    Ini();
    ~Ini();
    Ini(Ini&&) noexcept;
    Ini& operator=(Ini&&) noexcept;

    static Ini load(const std::string& path);
    State state() const;

    bool has(std::string_view section, std::string_view key) const;
    // A value that is not a plain decimal number (empty, trailing text, a comma
    // for the point, hex, inf, nan, out of range) reads as the default.
    double number(std::string_view section, std::string_view key, double def) const;
    std::string text(std::string_view section, std::string_view key, std::string_view def) const;

    void setNumber(std::string_view section, std::string_view key, double value);
    // Written in quotes, so outer spaces and quotes survive; line breaks become spaces.
    void setText(std::string_view section, std::string_view key, std::string_view value);

    // Writes through a temporary file renamed over the old one, creating missing
    // folders; false (and the old file untouched) when anything fails. Other
    // sections, keys and comments stay as they were loaded. When load() found the
    // file unreadable, the old file is kept beside the new one as PATH.bad.
    bool save(const std::string& path) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The shortest text that reads back as the same number: whole values without decimals.
std::string numberText(double v);

// Writes a whole file the same safe way.
bool writeFileAtomic(const std::string& path, std::string_view content);
// False when the file is missing, not a regular file, or bigger than maxBytes.
bool readFile(const std::string& path, std::string& out, size_t maxBytes = 1 << 20);

} // namespace md

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace md {

// An INI file in memory. Loading never fails and never touches the file; it
// reads what can be read:
// - missing, a folder, or not a regular file: empty;
// - lines that are neither "[section]" nor "key = value", and lines holding a
//   NUL byte, are skipped; every other line counts; a header holding a NUL byte
//   still ends the section before it, and its keys belong to no section (nor
//   are they saved again);
// - past kMaxIniBytes the rest is not read;
// - any number of UTF-8 byte-order marks at the start are skipped; CRLF, CR
//   and LF all end a line;
// - a key given twice in a section: the last one wins; a section given twice
//   is one section;
// - a key before any section belongs to none of the named sections.
// A file with NUL bytes, cut at the cap, or that could not be read is Damaged:
// a save keeps the original aside. Section and key names compare without
// regard to case; spaces around names and values do not count. A value in
// double quotes reads as the text between them.
class Ini {
public:
    static constexpr size_t kMaxIniBytes = 1 << 20;
    enum class State { Missing, Read, Damaged };

    Ini();
    ~Ini();
    Ini(const Ini&);
    Ini& operator=(const Ini&);
    Ini(Ini&&) noexcept;
    Ini& operator=(Ini&&) noexcept;

    static Ini load(const std::string& path);
    // The same rules on text already in memory.
    static Ini parse(std::string_view text);
    State state() const;
    // Damaged because the file, there, could not be read at all (no right to,
    // or locked by another program): nothing of it was seen.
    bool unopened() const;

    bool has(std::string_view section, std::string_view key) const;
    // A value that is not a plain decimal number (empty, trailing text, a comma
    // for the point, hex, inf, nan, out of range) reads as the default.
    double number(std::string_view section, std::string_view key, double def) const;
    std::string text(std::string_view section, std::string_view key, std::string_view def) const;

    // Names are plain: no line breaks, "=", brackets or outer spaces. A key the
    // file holds is changed where it stands; a new one goes at the end of its
    // section, a new section at the end of the file. Setting a number over a
    // value that reads as none makes the file Damaged, so its save keeps the
    // original aside.
    void setNumber(std::string_view section, std::string_view key, double value);
    // Written in quotes, so outer spaces and quotes survive; line breaks become spaces.
    void setText(std::string_view section, std::string_view key, std::string_view value);

    // Every key as it reads: one per section and name, with the last value, in
    // the order of first appearance; keys before any section have inSection false.
    struct Entry {
        std::string section, key, value;
        bool inSection = true;
    };
    std::vector<Entry> entries() const;

    // The file's text: every line not set is as it was loaded (damaged lines
    // left out).
    std::string serialize() const;

    // Writes the file safely (see writeFileAtomic), creating missing folders;
    // false, with the reason in `why`, and the old file untouched when anything
    // fails. A Damaged file loaded from this path is kept beside the new one
    // under a name of its own (keptAsideName), once: the file saved is whole.
    bool save(const std::string& path, std::string* why = nullptr) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The shortest text that reads back as the same number: whole values without decimals.
std::string numberText(double v);

} // namespace md

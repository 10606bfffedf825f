/*
 * Splits a source file into blocks of words and gives the readers checked access to them. Each
 * line carries its file and number, and the accessors and parseNumber report mistakes through
 * Line::fail, which throws, so callers need not test what they get back.
 */
#include "Source.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace synth {

const std::string& Line::arg(size_t i) const {
    if (i + 1 >= words.size())
        fail("'" + key() + "' needs more values");
    return words[i + 1];
}

double Line::num(size_t i) const {
    return parseNumber(arg(i), *this);
}

// `from` counts words, key included, unlike the index of arg(). The first match wins.
double Line::option(const std::string& name, double def, size_t from) const {
    for (size_t i = from; i + 1 < words.size(); ++i)
        if (words[i] == name)
            return parseNumber(words[i + 1], *this);
    return def;
}

void Line::fail(const std::string& why) const {
    throw Error(where + ": " + why);
}

double parseNumber(const std::string& word, const Line& at) {
    // Fractions read as music does: 3/16 is three sixteenths.
    const auto slash = word.find('/');
    if (slash != std::string::npos)
        return parseNumber(word.substr(0, slash), at) / parseNumber(word.substr(slash + 1), at);
    char* end = nullptr;
    const double v = std::strtod(word.c_str(), &end);
    // strtod stops at what it cannot read, so "2x" leaves `end` on the x. An empty word, as after
    // the slash in "3/", needs its own test.
    if (word.empty() || *end != '\0')
        at.fail("'" + word + "' is not a number");
    return v;
}

std::vector<Block> readBlocks(const std::string& path) {
    std::ifstream in(path);
    if (!in)
        throw Error(path + ": cannot read");
    std::vector<Block> blocks;
    std::string text;
    for (int n = 1; std::getline(in, text); ++n) {
        // A comment starts at a '#' that begins a word, so C#4 stays a note.
        for (size_t i = 0; i < text.size(); ++i)
            if (text[i] == '#' && (i == 0 || text[i - 1] == ' ' || text[i - 1] == '\t')) {
                text.erase(i);
                break;
            }
        Line line;
        line.where = path + ":" + std::to_string(n);
        std::istringstream words(text);
        for (std::string w; words >> w;)
            line.words.push_back(w);
        // Blank and comment lines do not end a block. Past this point `text` is not empty, so
        // text[0] is a real character.
        if (line.words.empty())
            continue;
        const bool indented = text[0] == ' ' || text[0] == '\t';
        if (!indented)
            blocks.push_back({line, {}});
        else if (blocks.empty())
            line.fail("indented line before any block");
        else
            blocks.back().body.push_back(line);
    }
    return blocks;
}

} // namespace synth

#pragma once

#include "common/Error.hpp"

#include <stdexcept>
#include <string>
#include <vector>

namespace synth {

// A mistake in the sound sources, with file and line; main reports it and stops.
using tools::Error;

// One line of a block: its words, split on blanks, comments gone.
struct Line {
    std::vector<std::string> words;
    std::string where; // "file:line" for messages

    const std::string& key() const { return words.front(); }
    // The word after the key at index i (0 is the first value).
    const std::string& arg(size_t i) const;
    double num(size_t i) const;
    // Reads "name value name value ..." options from index `from` on.
    double option(const std::string& name, double def, size_t from = 1) const;
    [[noreturn]] void fail(const std::string& why) const;
};

// A header line ("instrument pad") and the indented lines under it.
struct Block {
    Line head;
    std::vector<Line> body;

    const std::string& kind() const { return head.key(); }
    const std::string& name() const { return head.arg(0); }
};

// Top-level lines start in the first column; a block's body is indented.
// A top-level line without a body is a block with an empty body.
std::vector<Block> readBlocks(const std::string& path);

double parseNumber(const std::string& word, const Line& at);

} // namespace synth

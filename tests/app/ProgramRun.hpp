#pragma once

#include <string>

namespace md::test {

// What a program said and how it ended.
struct Ran {
    int code = -1;
    std::string out, err;
};

// Runs a shell command line in dir, its standard output and error captured apart.
Ran runIn(const std::string& dir, const std::string& command);

// A word quoted for the shell.
std::string shellWord(const std::string& word);

// True when the tool is on PATH.
bool haveTool(const std::string& tool);

} // namespace md::test

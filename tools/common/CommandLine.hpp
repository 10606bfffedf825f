#pragma once

#include <map>
#include <set>
#include <string>

namespace tools {

// Every tool's command line: `--src DIR --out DIR [--check DIR]` and the few
// options of its own, each `--name VALUE`. With --check the tool builds into
// --out and fails when the committed files in the --check folder differ.
struct CommandLine {
    std::string src, out, check;
    std::map<std::string, std::string> extra; // the tool's own options, by name without "--"
    bool help = false;                        // --help or -h: nothing else was read

    // Throws tools::Error on an unknown option, a missing value, or no --src/--out.
    // `flags` are the tool's options that take no value; a given one reads "1".
    static CommandLine parse(int argc, char** argv, const std::set<std::string>& own = {},
                             const std::set<std::string>& flags = {});
    std::string option(const std::string& name) const;
};

// parse() for a tool's main. `usage` is the tool's help, its first line
// "usage: ...". --help prints it and ends the tool with 0; a mistake prints
// "TOOL: MISTAKE" and the usage on stderr and ends it with 2.
CommandLine parseOrExit(int argc, char** argv, const std::string& tool, const std::string& usage,
                        const std::set<std::string>& own = {},
                        const std::set<std::string>& flags = {});

} // namespace tools

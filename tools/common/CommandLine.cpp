/*
 * Turns argv into a CommandLine in two passes: the first looks only for help, the second reads
 * flags and name-value pairs. Mistakes are thrown as Error, which parseOrExit turns into a
 * message, the usage and an exit code.
 */
#include "common/CommandLine.hpp"

#include "common/Error.hpp"

#include <cstdio>
#include <cstdlib>

namespace tools {

CommandLine CommandLine::parse(int argc, char** argv, const std::set<std::string>& own,
                               const std::set<std::string>& flags) {
    CommandLine c;
    for (int i = 1; i < argc; ++i)
        if (const std::string k = argv[i]; k == "--help" || k == "-h") {
            c.help = true;
            return c;
        }
    // Steps over a name and its value together. A flag has no value, so it takes one step back: at
    // i = 1, --i gives 0 and the loop's += 2 lands on 2. A repeated option keeps its last value.
    for (int i = 1; i < argc; i += 2) {
        const std::string k = argv[i];
        if (k.rfind("--", 0) == 0 && flags.count(k.substr(2))) {
            c.extra[k.substr(2)] = "1";
            --i;
            continue;
        }
        if (k.rfind("--", 0) != 0)
            throw Error(k + ": not an option");
        const std::string name = k.substr(2);
        if (name != "src" && name != "out" && name != "check" && !own.count(name))
            throw Error("unknown option " + k);
        if (i + 1 >= argc)
            throw Error(k + " needs a value");
        const std::string v = argv[i + 1];
        if (name == "src")
            c.src = v;
        else if (name == "out")
            c.out = v;
        else if (name == "check")
            c.check = v;
        else
            c.extra[name] = v;
    }
    if (c.src.empty() || c.out.empty())
        throw Error("--src and --out are needed");
    return c;
}

// An option that was not given and one given as an empty string both read as empty.
std::string CommandLine::option(const std::string& name) const {
    auto it = extra.find(name);
    return it == extra.end() ? std::string() : it->second;
}

CommandLine parseOrExit(int argc, char** argv, const std::string& tool, const std::string& usage,
                        const std::set<std::string>& own, const std::set<std::string>& flags) {
    try {
        CommandLine c = CommandLine::parse(argc, argv, own, flags);
        if (c.help) {
            std::printf("%s", usage.c_str());
            std::exit(0);
        }
        return c;
    } catch (const Error& e) {
        std::fprintf(stderr, "%s: %s\n%s", tool.c_str(), e.what(), usage.c_str());
        std::exit(2);
    }
}

} // namespace tools

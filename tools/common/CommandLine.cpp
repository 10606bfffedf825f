#include "common/CommandLine.hpp"

#include "common/Error.hpp"

namespace tools {

CommandLine CommandLine::parse(int argc, char** argv, const std::set<std::string>& own,
                               const std::set<std::string>& flags) {
    CommandLine c;
    for (int i = 1; i < argc; i += 2) {
        const std::string k = argv[i];
        if (k.rfind("--", 0) == 0 && flags.count(k.substr(2))) {
            c.extra[k.substr(2)] = "1";
            --i;
            continue;
        }
        if (k.rfind("--", 0) != 0 || i + 1 >= argc)
            throw Error(k + (i + 1 >= argc ? " needs a value" : ": not an option"));
        const std::string name = k.substr(2), v = argv[i + 1];
        if (name == "src")
            c.src = v;
        else if (name == "out")
            c.out = v;
        else if (name == "check")
            c.check = v;
        else if (own.count(name))
            c.extra[name] = v;
        else
            throw Error("unknown option " + k);
    }
    if (c.src.empty() || c.out.empty())
        throw Error("--src and --out are needed");
    return c;
}

std::string CommandLine::option(const std::string& name) const {
    auto it = extra.find(name);
    return it == extra.end() ? std::string() : it->second;
}

} // namespace tools

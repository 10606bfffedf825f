#pragma once

#include <stdexcept>
#include <string>

namespace tools {

// A mistake in a tool's sources; the tool reports it and stops. It names the
// file and line when it knows them.
struct Error : std::runtime_error {
    explicit Error(const std::string& what) : std::runtime_error(what) {}
    Error(const std::string& file, int line, const std::string& what)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + what), file(file),
          line(line) {}

    std::string file;
    int line = 0;
};

} // namespace tools

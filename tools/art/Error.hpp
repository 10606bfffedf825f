#pragma once

#include <stdexcept>
#include <string>

namespace art {

// A mistake in the art sources; main reports it and stops the build.
struct Error : std::runtime_error {
    explicit Error(const std::string& what) : std::runtime_error(what) {}
};

} // namespace art

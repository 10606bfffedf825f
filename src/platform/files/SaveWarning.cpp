#include "platform/files/SaveWarning.hpp"

#include <cstdio>

namespace md {

void warnSaveFailed(const std::string& file, const std::string& why) {
    std::fprintf(stderr, "moondash: warning: %s was not saved (%s)\n", file.c_str(), why.c_str());
}

} // namespace md

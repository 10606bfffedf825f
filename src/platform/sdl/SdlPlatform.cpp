#include "platform/sdl/SdlPlatform.hpp"

namespace md {

std::unique_ptr<SdlPlatform> SdlPlatform::open(const std::string&, Fonts&, std::string& error) {
    error = "the windowed backend is not built yet";
    return nullptr;
}

} // namespace md

// The input-script parser on any bytes: no crash and no undefined behaviour,
// and what it accepts plays into an Input without either.

#include "platform/input/InputScript.hpp"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const md::InputScript s =
        md::InputScript::parse(std::string(reinterpret_cast<const char*>(data), size));
    md::Input in;
    for (uint64_t frame = 0; frame < 64; ++frame) {
        in.beginFrame();
        s.apply(frame, in);
    }
    return 0;
}

#pragma once

#include "common/Palette.hpp"

namespace art {

using tools::Palette;

} // namespace art

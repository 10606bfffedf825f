#pragma once

#include "common/Image.hpp"

namespace art {

using tools::enlarged;
using tools::Image;
using tools::kClear;
using tools::loadPng;
using tools::Rgba;
using tools::savePng;
using tools::strip;

} // namespace art

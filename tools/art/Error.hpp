#pragma once

#include "common/Error.hpp"

namespace art {

// A mistake in the art sources; main reports it and stops the build.
using tools::Error;

} // namespace art

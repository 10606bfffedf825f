#include "platform/runtime/Console.hpp"

namespace md {

void useParentConsole() {}

} // namespace md

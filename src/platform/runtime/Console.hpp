#pragma once

namespace md {

// A Windows GUI program gets no console: when started from one, its output
// goes there (unless it was redirected). Elsewhere nothing to do. Call first.
void useParentConsole();

} // namespace md

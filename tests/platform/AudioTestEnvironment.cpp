// CTest's environment list for discovered tests only carries its first entry,
// so the null OpenAL device is asked for here, before any test opens audio.
// A caller who set ALSOFT_DRIVERS keeps it.
#include <cstdlib>

namespace {

const bool kNullAudioDriver = [] {
    setenv("ALSOFT_DRIVERS", "null", 0);
    return true;
}();

} // namespace

/*
 * Opens libcurl's shared library at run time and fills a table with its functions, each looked up
 * by name. curlApi hands out the complete table or nullptr, never a partly filled one, so callers
 * need not test single pointers.
 */
#include "platform/net/CurlApi.hpp"

#include <dlfcn.h>

namespace md {

namespace {

constexpr const char* kLibrary = "libcurl.so.4";

struct Loaded {
    CurlApi api{};
    bool ok = false;
    std::string why;
};

// F is deduced from the field, so the symbol is cast to the signature CurlApi declares; nothing
// checks that the library agrees. Only the first missing name is kept in why.
template <typename F> bool bind(void* lib, const char* name, F& to, std::string& why) {
    to = reinterpret_cast<F>(dlsym(lib, name));
    if (!to && why.empty())
        why = std::string(kLibrary) + " has no " + name;
    return to != nullptr;
}

Loaded load() {
    Loaded l;
    // Kept for the life of the process: curl's threads and handles may outlive any owner.
    void* lib = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        // dlerror may return null, and building a string from null is undefined, hence the
        // fallback text.
        const char* e = dlerror();
        l.why = e ? e : std::string("cannot load ") + kLibrary;
        return l;
    }
    CurlApi& a = l.api;
    // With &= each lookup runs even after one has failed, and a single failure leaves ok false.
    bool ok = bind(lib, "curl_global_init", a.globalInit, l.why);
    ok &= bind(lib, "curl_global_cleanup", a.globalCleanup, l.why);
    ok &= bind(lib, "curl_multi_init", a.multiInit, l.why);
    ok &= bind(lib, "curl_multi_cleanup", a.multiCleanup, l.why);
    ok &= bind(lib, "curl_multi_add_handle", a.multiAdd, l.why);
    ok &= bind(lib, "curl_multi_remove_handle", a.multiRemove, l.why);
    ok &= bind(lib, "curl_multi_perform", a.multiPerform, l.why);
    ok &= bind(lib, "curl_multi_poll", a.multiPoll, l.why);
    ok &= bind(lib, "curl_multi_info_read", a.multiInfoRead, l.why);
    ok &= bind(lib, "curl_easy_init", a.easyInit, l.why);
    ok &= bind(lib, "curl_easy_cleanup", a.easyCleanup, l.why);
    ok &= bind(lib, "curl_easy_setopt", a.easySetopt, l.why);
    ok &= bind(lib, "curl_easy_getinfo", a.easyGetinfo, l.why);
    l.ok = ok;
    return l;
}

} // namespace

const CurlApi* curlApi(std::string* why) {
    // Initialised once, even when several threads call at the same time. A failure is kept too:
    // later calls do not try again.
    static const Loaded loaded = load();
    if (why)
        *why = loaded.why;
    return loaded.ok ? &loaded.api : nullptr;
}

} // namespace md

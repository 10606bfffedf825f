// The user's languages as a desktop program reads them from the environment.
#include "platform/window/Window.hpp"

#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <optional>

namespace md {
namespace {

// Sets the locale variables for one case and puts back what was there.
class LocaleEnvironment {
public:
    // Clears all four variables before setting the case's own, so the machine's locale cannot leak
    // into a result.
    explicit LocaleEnvironment(const std::map<std::string, std::string>& set) {
        for (const char* name : kNames) {
            // The value is copied into a string before unsetenv, which may invalidate the pointer
            // getenv gave.
            if (const char* v = std::getenv(name))
                saved_[name] = v;
            unsetenv(name);
        }
        for (const auto& [name, value] : set)
            setenv(name.c_str(), value.c_str(), 1);
    }
    ~LocaleEnvironment() {
        for (const char* name : kNames) {
            // Unsetting first removes what the case set; a variable that was absent before has no
            // saved entry and so stays absent.
            unsetenv(name);
            if (auto it = saved_.find(name); it != saved_.end())
                setenv(name, it->second.c_str(), 1);
        }
    }

private:
    // Only these names are saved and restored: a case that sets another variable would leave it
    // behind for later tests.
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::map<std::string, std::string> saved_;
};

TEST(SystemLanguage, ReadAsDesktopProgramsReadIt) {
#if !defined(__unix__)
    GTEST_SKIP() << "the system lists the languages itself here";
#endif
    using Vars = std::map<std::string, std::string>;
    using Codes = std::vector<std::string>;
    // LC_ALL wins over LC_MESSAGES, which wins over LANG, and an empty value counts as unset.
    // LANGUAGE goes before the locale's own language: "pt_BR::ast" with de_DE gives pt, ast, de,
    // the empty piece dropped.
    const struct {
        Vars vars;
        Codes codes;
    } cases[] = {
        {{}, {}},
        {{{"LANG", "es_ES.UTF-8"}}, {"es"}},
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "ca_ES.UTF-8"}}, {"ca"}},
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "ca_ES"}, {"LC_ALL", "es_MX"}}, {"es"}},
        {{{"LANG", "en_US.UTF-8"}, {"LC_ALL", ""}, {"LC_MESSAGES", "ca_ES"}}, {"ca"}},
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "ca:es_ES"}}, {"ca", "es", "de"}},
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "pt_BR::ast"}}, {"pt", "ast", "de"}},
        {{{"LANG", "ca_ES@valencia"}}, {"ca"}},
        // The untranslated locale: LANGUAGE is not looked at.
        {{{"LC_ALL", "C"}, {"LANGUAGE", "es"}}, {}},
        {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "es"}}, {}},
        {{{"LANG", "POSIX"}, {"LANGUAGE", "es"}}, {}},
        {{{"LANGUAGE", "es"}}, {}},
    };
    for (const auto& c : cases) {
        std::string trace;
        for (const auto& [k, v] : c.vars)
            trace += k + "=" + v + " ";
        SCOPED_TRACE(trace);
        // Lives until the end of the iteration, so both calls below see the case's variables and
        // the old ones are back before the next case saves them.
        const LocaleEnvironment env(c.vars);
        EXPECT_EQ(preferredLanguages(), c.codes);
        EXPECT_EQ(preferredLanguage(), c.codes.empty() ? "" : c.codes.front());
    }
}

} // namespace
} // namespace md

/*
 * Runs shell commands for tests: runIn sends both output streams to temporary files, waits for the
 * command, reads the files into a Ran and removes them.
 */
#include "app/ProgramRun.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/wait.h>

namespace md::test {

namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace

std::string shellWord(const std::string& word) {
    // A single quote cannot stand inside single quotes, so it's becomes 'it'\''s': close, escaped
    // quote, reopen.
    std::string q = "'";
    for (char c : word)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

Ran runIn(const std::string& dir, const std::string& command) {
    // The random number keeps the files of simultaneous runs apart.
    const fs::path base =
        fs::temp_directory_path() / ("moondash-run-" + std::to_string(std::random_device{}()));
    const fs::path out = base.string() + ".out", err = base.string() + ".err";
    const std::string line = "cd " + shellWord(dir) + " && " + command + " >" +
                             shellWord(out.string()) + " 2>" + shellWord(err.string());
    const int status = std::system(line.c_str());
    Ran r;
    // -1 means the shell did not exit normally.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = slurp(out), r.err = slurp(err);
    // With an error code passed in, a failed removal does not throw.
    std::error_code ec;
    fs::remove(out, ec), fs::remove(err, ec);
    return r;
}

bool haveTool(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

} // namespace md::test

#pragma once

#include <string>

namespace md {

// The per-user folder for settings and records, as the system names it; it is
// not created here, only when something is first saved in it. `dir` is empty,
// and `problem` says why, when the system gives no folder that could be made or
// written (no home folder, or one that is read-only).
struct SaveFolder {
    std::string dir;
    std::string problem;
};
SaveFolder defaultSaveFolder();

// Why a save folder at this path could not be made or written; empty when it
// could. Creates nothing.
std::string saveFolderProblem(const std::string& dir);

} // namespace md

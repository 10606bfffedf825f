#pragma once

#include <string>
#include <vector>

namespace md {

// Where the game looks for its data folder (the one holding assets/ and fonts/),
// best first: the MOONDASH_DATA override alone when it is set; else beside the
// program (data/, the build tree and portable copies), the installed layout
// relative to the program (../share/moondash), and where the package puts it
// (/usr/share/moondash).
std::vector<std::string> dataCandidates(const char* overrideDir, const std::string& programDir,
                                        const std::string& installDir);

struct DataSearch {
    std::string dir;                // "" when no candidate holds the data
    std::vector<std::string> tried; // every place looked at, in order
};
DataSearch findDataDir();

// The data folder found at the first call (the first candidate when none was).
const std::string& dataDir();

// Why the data in dir cannot be used ("" when it can): a missing manifest or
// fonts folder, or a file that cannot be read, named by its path.
std::string dataProblem(const std::string& dir);

} // namespace md

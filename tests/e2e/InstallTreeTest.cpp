// The install tree as a packager makes it: installed to a fresh prefix, the
// program finds its data from wherever it is started, the desktop files pass
// their validators, and it says so plainly when the data is gone.

#include "Harness.hpp"
#include "app/ProgramRun.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace md::test {
namespace {

namespace fs = std::filesystem;

const std::string kId = MOONDASH_APP_ID;

// A PNG's size from its header.
bool pngSize(const fs::path& p, int& w, int& h) {
    std::ifstream in(p, std::ios::binary);
    // A PNG starts with an 8-byte signature, then the length and type of the header chunk, 4 bytes
    // each. Width and height follow at bytes 16 and 20, so 24 bytes are enough. A shorter file
    // returns false and leaves the caller's sizes alone.
    unsigned char b[24] = {};
    if (!in.read(reinterpret_cast<char*>(b), sizeof b))
        return false;
    // The numbers are stored with the high byte first: 512 is the bytes 0, 0, 2, 0, which gives 2
    // << 8.
    w = (b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19];
    h = (b[20] << 24) | (b[21] << 16) | (b[22] << 8) | b[23];
    return true;
}

class InstallTree : public testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new TempDir;
        installed_ = runIn(dir_->path(), "cmake --install " + shellWord(MOONDASH_BUILD_DIR) +
                                             " --prefix " + shellWord(prefix()));
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }
    static std::string prefix() { return dir_->file("prefix"); }
    // Debian's policy puts games in games/, GNU's layout in bin/.
    static std::string game() {
        const std::string games = prefix() + "/games/moondash";
        return fs::exists(games) ? games : prefix() + "/bin/moondash";
    }
    // Run from a folder that has nothing to do with the game.
    static Ran play(const std::string& args, const std::string& env = "") {
        fs::create_directories(dir_->file("elsewhere"));
        return runIn(dir_->file("elsewhere"), env + " " + shellWord(game()) + " " + args);
    }

    static TempDir* dir_;
    static Ran installed_;
};
TempDir* InstallTree::dir_ = nullptr;
Ran InstallTree::installed_;

TEST_F(InstallTree, PutsTheProgramDataDesktopFilesIconsAndManPageUnderThePrefix) {
    ASSERT_EQ(installed_.code, 0) << installed_.err;
    const fs::path p = prefix();
    EXPECT_NE(fs::exists(p / "bin/moondash"), fs::exists(p / "games/moondash"));
    for (const std::string& rel : std::vector<std::string>{
             "share/moondash/assets/sprites.json", "share/moondash/fonts/regular.json",
             "share/moondash/fonts/bold.png", "share/applications/" + kId + ".desktop",
             "share/metainfo/" + kId + ".metainfo.xml", "share/man/man6/moondash.6.gz",
             "share/doc/moondash/LICENSE", "share/doc/moondash/LICENSE-ASSETS",
             "share/doc/moondash/copyright", "share/doc/moondash/changelog.gz"})
        EXPECT_TRUE(fs::is_regular_file(p / rel)) << rel;
    // The tools' sources are not for players, nor the text the terrain and the
    // palette are painted from.
    EXPECT_FALSE(fs::exists(p / "share/moondash/assets/art"));
    for (const auto& e : fs::recursive_directory_iterator(p / "share/moondash"))
        EXPECT_NE(e.path().extension(), ".txt") << e.path();
    for (int size : {16, 32, 48, 64, 128, 256, 512}) {
        const std::string s = std::to_string(size);
        int w = 0, h = 0;
        EXPECT_TRUE(
            pngSize(p / "share/icons/hicolor" / (s + "x" + s) / "apps" / (kId + ".png"), w, h))
            << size;
        EXPECT_EQ(w, size);
        EXPECT_EQ(h, size);
    }
}

TEST_F(InstallTree, TheInstalledGamePlaysHeadlessFromAnotherFolder) {
    ASSERT_EQ(installed_.code, 0) << installed_.err;
    const Ran r = play("--headless --room game --frames 30");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("\"room\": \"rm_game\""), std::string::npos);
}

TEST_F(InstallTree, TheDesktopEntryAndMetainfoPassTheirValidators) {
    ASSERT_EQ(installed_.code, 0) << installed_.err;
    if (!haveTool("desktop-file-validate") || !haveTool("appstreamcli"))
        GTEST_SKIP() << "desktop-file-utils or appstream is not installed";
    const Ran desktop =
        runIn(prefix(), "desktop-file-validate share/applications/" + kId + ".desktop");
    EXPECT_EQ(desktop.code, 0) << desktop.out << desktop.err;
    // The --no-net option keeps the result independent of a network connection.
    const Ran meta =
        runIn(prefix(), "appstreamcli validate --no-net share/metainfo/" + kId + ".metainfo.xml");
    EXPECT_EQ(meta.code, 0) << meta.out << meta.err;
}

TEST_F(InstallTree, OneVersionInTheProgramAndTheMetainfo) {
    ASSERT_EQ(installed_.code, 0) << installed_.err;
    const Ran r = play("--version");
    EXPECT_EQ(r.code, 0);
    // The version is spelled out here, in the metainfo search below and in the Debian package
    // test; a new version has to change them together.
    EXPECT_EQ(r.out, "moondash 0.01.00\n");
    std::ifstream meta(prefix() + "/share/metainfo/" + kId + ".metainfo.xml");
    // The empty braces make the end-of-stream iterator, so the whole file is read.
    const std::string xml{std::istreambuf_iterator<char>(meta), {}};
    EXPECT_NE(xml.find("<release version=\"0.01.00\""), std::string::npos);
}

TEST_F(InstallTree, MissingDataStopsTheGameNamingThePathWithExitCode1) {
    ASSERT_EQ(installed_.code, 0) << installed_.err;
    const Ran wrong = play("--headless --frames 5", "MOONDASH_DATA=/no/such/place");
    EXPECT_EQ(wrong.code, 1);
    EXPECT_NE(wrong.err.find("/no/such/place"), std::string::npos) << wrong.err;
    // Nothing may reach standard output, where a successful headless run prints its report.
    EXPECT_EQ(wrong.out, "");

    const std::string copy = dir_->file("nofonts");
    fs::copy(prefix() + "/share/moondash", copy, fs::copy_options::recursive);
    // Here the data folder exists but is incomplete, so the message must name the fonts folder
    // inside it and not just the root.
    fs::remove_all(copy + "/fonts");
    const Ran fonts = play("--headless --frames 5", "MOONDASH_DATA=" + shellWord(copy));
    EXPECT_EQ(fonts.code, 1);
    EXPECT_NE(fonts.err.find(copy + "/fonts"), std::string::npos) << fonts.err;
}

TEST_F(InstallTree, ADamagedPictureStopsTheGameNamingIt) {
    ASSERT_EQ(installed_.code, 0) << installed_.err;
    const std::string copy = dir_->file("damaged");
    fs::copy(prefix() + "/share/moondash", copy, fs::copy_options::recursive);
    const fs::path picture = fs::path(copy) / "assets/sprites/spr_icon.png";
    // The temporary stream closes at the end of this statement, so the bad bytes are on disk
    // before the game starts.
    std::ofstream(picture, std::ios::binary | std::ios::trunc) << "not a picture";
    const Ran r = play("--headless --frames 5", "MOONDASH_DATA=" + shellWord(copy));
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find(picture.string()), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
}

// A font that does not read would leave every text out: the start stops and
// names the file, windowed as headless.
TEST_F(InstallTree, ADamagedOrMissingFontStopsTheGameNamingIt) {
    ASSERT_EQ(installed_.code, 0) << installed_.err;
    const struct {
        const char* file;
        const char* content; // nullptr: the file is removed
    } cases[] = {
        {"fonts/bold.json", "not a font"},
        {"fonts/bold.json", nullptr},
        {"fonts/regular.json", "{\"face\": \"regular\", \"size\": 10}"},
        {"fonts/small.json",
         "{\"size\": 6, \"ascent\": 7, \"descent\": 1, \"glyphs\": [[\"A\", 0, 3]]}"},
        {"fonts/title.png", "not a picture"},
        {"fonts/small.png", nullptr},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string copy = dir_->file("font" + std::to_string(n++));
        fs::copy(prefix() + "/share/moondash", copy, fs::copy_options::recursive);
        const fs::path file = fs::path(copy) / c.file;
        if (c.content)
            std::ofstream(file, std::ios::binary | std::ios::trunc) << c.content;
        else
            fs::remove(file);
        for (const char* how : {"--headless --frames 5", "--windowed"}) {
            SCOPED_TRACE(how);
            const Ran r = play(how, "MOONDASH_DATA=" + shellWord(copy));
            EXPECT_EQ(r.code, 1);
            EXPECT_NE(r.err.find("error: assets: "), std::string::npos) << r.err;
            EXPECT_NE(r.err.find(file.string()), std::string::npos) << r.err;
            EXPECT_EQ(r.out, "");
        }
    }
}

// A folder in a picture's place cannot be read by anyone, root included; a
// locked file only stops the others.
TEST_F(InstallTree, AnUnreadablePictureStopsTheGameNamingIt) {
    ASSERT_EQ(installed_.code, 0) << installed_.err;
    const struct {
        const char* name;
        void (*spoil)(const fs::path&);
    } cases[] = {
        {"folder",
         [](const fs::path& p) {
             fs::remove(p);
             fs::create_directory(p);
         }},
        {"locked", [](const fs::path& p) { fs::permissions(p, fs::perms::none); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Not the real install's files: a copy of its data with one picture spoilt.
        const std::string copy = dir_->file(std::string("spoilt-") + c.name);
        fs::copy(prefix() + "/share/moondash", copy, fs::copy_options::recursive);
        const fs::path picture = fs::path(copy) / "assets/sprites/spr_icon.png";
        c.spoil(picture);
        if (fs::is_regular_file(picture) && std::ifstream(picture))
            continue; // root reads a locked file
        const Ran r = play("--headless --frames 5", "MOONDASH_DATA=" + shellWord(copy));
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find(picture.string()), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

// A tree where only the game was built: the install copies nothing and says
// how to finish the build; once the rest is there it installs everything.
TEST(InstallFromABuild, AnIncompleteBuildInstallsNothingAndSaysWhatFinishesIt) {
    TempDir dir;
    const std::string build = dir.file("build"), prefix = dir.file("prefix");
    const Ran configured = runIn(dir.path(), "cmake -S " + shellWord(MOONDASH_SOURCE_DIR) +
                                                 " -B build -DCMAKE_BUILD_TYPE=Release "
                                                 "-DMOONDASH_TESTS=OFF -DMOONDASH_BENCH=OFF");
    ASSERT_EQ(configured.code, 0) << configured.err;
    fs::copy_file(MOONDASH_BINARY, build + "/moondash");
    const Ran half = runIn(dir.path(), "cmake --install build --prefix prefix");
    EXPECT_NE(half.code, 0);
    // CMake wraps its messages: read them as one line.
    std::string said, text;
    for (std::istringstream words(half.err); words >> said;)
        text += said + " ";
    EXPECT_NE(text.find("cmake --build " + build), std::string::npos) << half.err;
    EXPECT_NE(text.find("icons/hicolor"), std::string::npos) << half.err;
    EXPECT_FALSE(fs::exists(prefix)) << "half an install tree";

    fs::create_directories(build + "/icons");
    fs::copy(std::string(MOONDASH_BUILD_DIR) + "/icons", build + "/icons",
             fs::copy_options::recursive);
    const Ran whole = runIn(dir.path(), "cmake --install build --prefix prefix");
    EXPECT_EQ(whole.code, 0) << whole.err;
    EXPECT_TRUE(fs::is_regular_file(prefix + "/share/icons/hicolor/512x512/apps/" + kId + ".png"));
}

// A release build is hardened as distributions build programs; a debug build
// is left as the debugger wants it.
TEST(InstallFromABuild, ReleaseBuildsAreHardened) {
    TempDir dir;
    for (const std::string type : {"Release", "Debug"}) {
        SCOPED_TRACE(type);
        const Ran configured =
            runIn(dir.path(), "cmake -G 'Unix Makefiles' -S " + shellWord(MOONDASH_SOURCE_DIR) +
                                  " -B " + type + " -DCMAKE_BUILD_TYPE=" + type +
                                  " -DMOONDASH_TESTS=OFF -DMOONDASH_BENCH=OFF");
        ASSERT_EQ(configured.code, 0) << configured.err;
        const bool release = type == "Release";
        for (const char* t : {"moondash_platform", "moondash_shell", "moondash_fx", "moondash_run",
                              "moondash_menu", "moondash_debug", "moondash_app", "moondash"})
            EXPECT_EQ(dir.read(type + "/CMakeFiles/" + t + ".dir/flags.make")
                              .find("-D_FORTIFY_SOURCE=2") != std::string::npos,
                      release)
                << t;
        EXPECT_EQ(dir.read(type + "/CMakeFiles/moondash.dir/link.txt").find("-z,relro,-z,now") !=
                      std::string::npos,
                  release);
    }
}

// The documented ways to build make everything the install takes.
TEST(InstallFromABuild, TheDocumentedBuildsMakeTheIcons) {
    for (const char* file : {"README.md", "run"}) {
        std::ifstream in(std::string(MOONDASH_SOURCE_DIR) + "/" + file);
        int builds = 0;
        for (std::string line; std::getline(in, line);) {
            if (line.find("cmake --build build/release") == std::string::npos)
                continue;
            ++builds;
            if (line.find("--target") != std::string::npos) {
                EXPECT_NE(line.find(" icons"), std::string::npos) << file << ": " << line;
            }
        }
        EXPECT_GE(builds, 1) << file;
    }
}

// The build's Debian package, made into `dir`; `deb` is its path.
void packDeb(const TempDir& dir, std::string& deb) {
    const Ran packed = runIn(MOONDASH_BUILD_DIR, "cpack -G DEB -B " + shellWord(dir.path()));
    ASSERT_EQ(packed.code, 0) << packed.out << packed.err;
    for (const auto& e : fs::directory_iterator(dir.path()))
        if (e.path().extension() == ".deb")
            deb = e.path().string();
    ASSERT_FALSE(deb.empty()) << packed.out;
}

TEST(DebianPackage, HoldsTheInstallTreeAndPlaysWhereverItIsUnpacked) {
    if (!haveTool("dpkg-deb") || !haveTool("dpkg-shlibdeps"))
        GTEST_SKIP() << "dpkg-dev is not installed";
    TempDir dir;
    std::string deb;
    ASSERT_NO_FATAL_FAILURE(packDeb(dir, deb));
    ASSERT_NE(deb.find("moondash_0.01.00_"), std::string::npos) << deb;
    const Ran info =
        runIn(dir.path(), "dpkg-deb -f " + shellWord(deb) + " Package Version Depends");
    EXPECT_NE(info.out.find("Version: 0.01.00"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("libsdl2"), std::string::npos) << info.out;
    // Loaded by the first request, not linked: the scan of libraries misses it.
    EXPECT_NE(info.out.find("libcurl4"), std::string::npos) << info.out;
    ASSERT_EQ(runIn(dir.path(), "dpkg-deb -x " + shellWord(deb) + " root").code, 0);
    EXPECT_TRUE(fs::is_regular_file(dir.file("root/usr/share/applications/" + kId + ".desktop")));
    const Ran r = runIn(dir.path(), "root/usr/games/moondash --headless --frames 10");
    EXPECT_EQ(r.code, 0) << r.err;
}

// What a packager checks before anything else: lintian finds no error and no
// warning in the package.
TEST(DebianPackage, PassesLintian) {
    if (!haveTool("dpkg-deb") || !haveTool("lintian"))
        GTEST_SKIP()
            << "dpkg-dev or lintian is not installed (scripts/deps.sh --test installs them)";
    TempDir dir;
    std::string deb;
    ASSERT_NO_FATAL_FAILURE(packDeb(dir, deb));
    const Ran lint = runIn(dir.path(), "lintian --no-tag-display-limit " + shellWord(deb));
    std::istringstream lines(lint.out);
    for (std::string line; std::getline(lines, line);)
        EXPECT_FALSE(line.starts_with("E: ") || line.starts_with("W: ")) << line;
    EXPECT_EQ(lint.code, 0) << lint.out << lint.err;
    // The package's program looks for its data where the package puts it.
    ASSERT_EQ(runIn(dir.path(), "dpkg-deb -x " + shellWord(deb) + " root").code, 0);
    // Alone, away from its data, it names the place it looked last.
    fs::create_directories(dir.file("alone"));
    fs::copy_file(dir.file("root/usr/games/moondash"), dir.file("alone/moondash"));
    const Ran lost =
        runIn(dir.path(), "env -u MOONDASH_DATA alone/moondash --verbose --headless --frames 1");
    EXPECT_NE(lost.err.find("/usr/share/moondash"), std::string::npos) << lost.err;
    EXPECT_EQ(lost.err.find("/usr/local"), std::string::npos) << lost.err;
}

} // namespace
} // namespace md::test

/*
 * Joins the C++ game to the browser page: the functions run short pieces of JavaScript through
 * Emscripten and bring back numbers or copied strings. Saves sit in an in-memory folder backed by
 * IndexedDB: mountSaves starts the read back, savesReady is polled until it ends, and syncSaves
 * copies later changes out. The frame and report callbacks are kept in file-level variables, since
 * the plain C functions that call them take no arguments.
 */
#include "platform/web/Page.hpp"

#include <cstdlib>
#include <emscripten.h>
#include <string>

// src/web/library_moondash.js: the browser's side of SDL that its own port would bring.
extern "C" void moondash_sdl_needs();

namespace md::page {

namespace {

std::function<void()> frameFn;
std::function<std::string()> reportFn;
// Outlives the call to moondash_report, so the pointer handed to the page stays good until the
// next report replaces it.
std::string reportText;

void onFrame() {
    if (frameFn)
        frameFn();
}

// Takes ownership of text, which the JavaScript side allocated on the C heap: it is copied, then
// freed. Null gives "", and freeing null does nothing.
std::string fromJs(char* text) {
    std::string out = text ? text : "";
    std::free(text);
    return out;
}

} // namespace

// The page's script (src/web/shell.html) holds the JavaScript: clang-format
// would take apart its operators here.
std::string query(const std::string& key) {
    // The pointer travels as an integer, 0 standing for no value; an empty value is falsy in
    // JavaScript and so gives 0 too.
    return fromJs(reinterpret_cast<char*>(EM_ASM_INT(
        {
            const v = window.moondash.query(UTF8ToString($0));
            return v ? allocateUTF8(v) : 0;
        },
        key.c_str())));
}

bool touchFirst() {
    return EM_ASM_INT({ return window.moondash.touchFirst() ? 1 : 0; });
}

bool hidden() {
    return EM_ASM_INT({ return document.hidden ? 1 : 0; });
}

void viewportSize(int& width, int& height) {
    width = EM_ASM_INT({ return window.innerWidth; });
    height = EM_ASM_INT({ return window.innerHeight; });
}

double now() {
    return emscripten_get_now();
}

void mountSaves(const std::string& dir) {
    moondash_sdl_needs();
    EM_ASM(
        {
            const dir = UTF8ToString($0);
            const page = window.moondash;
            page.savesReady = false;
            try {
                // mkdir throws when the folder already exists; that is ignored so the mount still
                // goes ahead.
                FS.mkdir(dir);
            } catch (e) {
            }
            try {
                FS.mount(IDBFS, {}, dir);
            } catch (e) {
                page.storageFailed(e);
                // Every failure path sets savesReady as well, or a game polling it would wait for
                // ever.
                page.savesReady = true;
                return;
            }
            try {
                // true copies from IndexedDB into memory. The copy is asynchronous, so mountSaves
                // returns before the files are there.
                FS.syncfs(
                    true, function(err) {
                        if (err)
                            page.storageFailed(err);
                        page.savesReady = true;
                    });
            } catch (e) {
                page.storageFailed(e);
                page.savesReady = true;
            }
        },
        dir.c_str());
}

bool savesReady() {
    return EM_ASM_INT({ return window.moondash.savesReady ? 1 : 0; });
}

void syncSaves() {
    EM_ASM({
        const page = window.moondash;
        if (page.storageBroken)
            return;
        // One copy at a time; a save during a copy is taken by the next.
        if (page.syncing) {
            // A flag, not a count: three saves during one copy lead to a single further copy,
            // which takes in all of them.
            page.syncAgain = true;
            return;
        }
        const sync = function() {
            page.syncing = true;
            // Cleared before the copy starts, so that a request made while it runs is still seen
            // in the callback.
            page.syncAgain = false;
            try {
                FS.syncfs(
                    false, function(err) {
                        page.syncing = false;
                        if (err)
                            page.storageFailed(err);
                        else {
                            page.saves = (page.saves || 0) + 1;
                            if (page.syncAgain)
                                sync();
                        }
                    });
            } catch (e) {
                // When syncfs itself throws, the flag must be dropped here; left set, later calls
                // would only mark syncAgain and never copy.
                page.syncing = false;
                page.storageFailed(e);
            }
        };
        sync();
    });
}

void runFrames(std::function<void()> frame) {
    // Stored before the loop starts: with its last argument 1, emscripten_set_main_loop does not
    // return, so nothing after runFrames in the caller runs.
    frameFn = std::move(frame);
    // 0 frames a second: on the browser's animation frames, whatever the display's rate.
    emscripten_set_main_loop(onFrame, 0, 1);
}

void firstFrameShown() {
    EM_ASM({ window.moondash.firstFrameShown(); });
}

bool soundsArrived() {
    return EM_ASM_INT({ return window.moondash.soundsArrived() ? 1 : 0; });
}

void exposeReport(std::function<std::string()> report) {
    reportFn = std::move(report);
}

void publish(const std::string& name, const std::string& text) {
    EM_ASM({ window.moondash.published[UTF8ToString($0)] = UTF8ToString($1); }, name.c_str(),
           text.c_str());
}

} // namespace md::page

// window.moondash.report() calls this.
extern "C" EMSCRIPTEN_KEEPALIVE const char* moondash_report() {
    md::page::reportText = md::page::reportFn ? md::page::reportFn() : "";
    return md::page::reportText.c_str();
}

#pragma once

#include <functional>
#include <string>

namespace md::page {

// The web page around the game: its address, its storage, its frame clock.

// The value of ?key=... in the page's address, "" when absent.
std::string query(const std::string& key);
// The device's main pointer is a finger, or the first input was a touch.
bool touchFirst();
// The tab is hidden (another tab in front, the window minimised).
bool hidden();
// The page's size in CSS pixels: the window the game draws in fills it.
void viewportSize(int& width, int& height);
// Milliseconds on the page's monotonic clock.
double now();

// Mounts IndexedDB at dir and starts reading what it holds back into it.
void mountSaves(const std::string& dir);
// The saves have been read back (or storage turned out unusable, and the
// folder plays on in memory): the game may start.
bool savesReady();
// Copies the folder to IndexedDB. Storage that is blocked or full shows one
// line on the page; the game goes on without saving.
void syncSaves();

// Calls frame on every animation frame of the page, for ever.
void runFrames(std::function<void()> frame);

// Tells the page (and whoever watches it) that the first frame is on screen;
// the page then fetches the sounds.
void firstFrameShown();
// The sounds' files are in the page's file system.
bool soundsArrived();
// What window.moondash.report() answers: the live game's report.
void exposeReport(std::function<std::string()> report);
// Puts text where the page's watchers find it as window.moondash.published[name].
void publish(const std::string& name, const std::string& text);

} // namespace md::page

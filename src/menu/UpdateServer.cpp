/*
 * Picks the server for the update check and builds the two addresses used with it. Upload keeps
 * the result of updateServer() and gives up if it is empty; manifestUrl() and downloadPage() do
 * not check the address again.
 */
#include "menu/UpdateServer.hpp"

#include "platform/files/Ini.hpp"
#include "shell/Launch.hpp"

#include <algorithm>
#include <cctype>

namespace md {

namespace {

bool startsWithNoCase(std::string_view s, std::string_view lowerPrefix) {
    return s.size() >= lowerPrefix.size() &&
           std::equal(lowerPrefix.begin(), lowerPrefix.end(), s.begin(), [](char p, char c) {
               // The cast matters: tolower is undefined for a negative char.
               return p == std::tolower(static_cast<unsigned char>(c));
           });
}

std::string_view base(std::string_view server) {
    while (!server.empty() && server.back() == '/')
        server.remove_suffix(1);
    return server;
}

} // namespace

bool isWebAddress(std::string_view url) {
    size_t rest = 0;
    if (startsWithNoCase(url, "https://"))
        rest = 8;
    else if (startsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    // Printable ASCII only: a name in other bytes is no address curl should be
    // handed, and it would reach the report and the screen as it came.
    const bool plain = std::all_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u > 0x20 && u < 0x7f;
    });
    return plain && url.size() > rest && url[rest] != '/';
}

// The launch option wins whenever it is set; if it is no web address the result is empty, without
// falling back to the file.
std::string updateServer() {
    const std::string server =
        launch.updateServer.empty()
            ? Ini::load(savePath("config/update.ini")).text("Update", "server", "")
            : launch.updateServer;
    return isWebAddress(server) ? server : std::string();
}

std::string manifestUrl(std::string_view server) {
    return std::string(base(server)) + "/MDVersions/version.ini";
}

std::string downloadPage(std::string_view server, std::string_view lang) {
    const bool spanish = lang == "es" || lang == "ca";
    return std::string(base(server)) + (spanish ? "/es/Moondash" : "/en/Moondash");
}

} // namespace md

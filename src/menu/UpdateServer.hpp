#pragma once

#include <string>
#include <string_view>

namespace md {

// The update server: an http or https address, from --update-server or else
// config/update.ini ("Update", "server"). Empty means no check: nothing is
// asked of any server unless the player or the packager named one.
std::string updateServer();

// An absolute http or https address with a host, and nothing a shell or a
// browser would read as a second argument.
bool isWebAddress(std::string_view url);

// The manifest, and the download page for a language: Spanish and Catalan
// share the Spanish page, every other language gets the English one.
std::string manifestUrl(std::string_view server);
std::string downloadPage(std::string_view server, std::string_view lang);

} // namespace md

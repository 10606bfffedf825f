#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tools {

using Json = nlohmann::ordered_json;

// A sprite manifest ({"sprites": [...]}) with one sprite a line, in the order
// given, so that a change to one sprite is a one-line diff.
std::string manifestText(const std::vector<Json>& sprites);

} // namespace tools

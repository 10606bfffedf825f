/*
 * Maps recipe names to their painting functions in one table, built on the first call and returned
 * by reference on every later one.
 */
#include "Recipes.hpp"

namespace tools::art {

const std::map<std::string, Recipe>& recipes() {
    static const std::map<std::string, Recipe> table = {
        {"sky", recipeSky},     {"stars", recipeStars}, {"ridge", recipeRidge},
        {"flash", recipeFlash}, {"veil", recipeVeil},   {"panel", recipePanel},
        {"flags", recipeFlags}, {"text", recipeText},   {"compose", recipeCompose},
        {"crop", recipeCrop},
    };
    return table;
}

} // namespace tools::art

#pragma once

// Shuffles a range and says which permutation it applied, so that the analytics event of a quiz
// can tell in which order the child saw the options.

#include <algorithm>
#include <iterator>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

// Reorders [first, last) by a uniformly drawn permutation perm (position i then holds the item that
// was at position perm[i]) and returns the permutation as text: each index in lower-case hex, two
// digits per index (perm 2, 0, 1 gives "020001"). Ranges of more than 256 items write every index
// with the same, larger number of digits, so the text still splits into equal parts. An empty range
// gives "" and moves nothing. The draw uses the app's one seedable generator.
template <typename RandomIt>
std::string shuffleWithPermutationId(RandomIt first, RandomIt last) {
    const auto n = static_cast<std::size_t>(std::distance(first, last));
    if (n < 1) return std::string();

    std::vector<std::size_t> perm(n);
    std::iota(perm.begin(), perm.end(), std::size_t{0});
    std::shuffle(perm.begin(), perm.end(), Common::Utilities::getRandomGenerator());

    std::size_t width = 2;
    for (std::size_t top = (n - 1) >> 8; top > 0; top >>= 4) ++width;
    static const char kDigits[] = "0123456789abcdef";
    std::string id;
    id.reserve(n * width);
    for (std::size_t v : perm)
        for (std::size_t d = width; d-- > 0;) id.push_back(kDigits[(v >> (4 * d)) & 0xF]);

    using Item = typename std::iterator_traits<RandomIt>::value_type;
    std::vector<Item> items;
    items.reserve(n);
    for (std::size_t i = 0; i < n; ++i) items.push_back(std::move(first[perm[i]]));
    for (std::size_t i = 0; i < n; ++i) first[i] = std::move(items[i]);
    return id;
}

}  // namespace Quiz
}  // namespace QvApp

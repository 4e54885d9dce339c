#pragma once

// Shuffles a range and says which permutation it applied, so that the analytics event of a quiz
// can tell in which order the child saw the options; and shuffles a board's pieces out of their
// answer's order.

#include <algorithm>
#include <functional>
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

// Shuffles [first, last) into an order that reads differently from the one it had, drawing again
// while it reads the same (items that compare equal are alike to the eye): a caller that lays out
// the pieces of a board in the order of their answer places deals them so, and the board never shows
// its answer before the child has moved a piece. A range of fewer than two different items cannot
// change and is left as it is.
template <typename RandomIt>
void shuffleOutOfOrder(RandomIt first, RandomIt last) {
    using Item = typename std::iterator_traits<RandomIt>::value_type;
    if (std::adjacent_find(first, last, std::not_equal_to<Item>()) == last) return;
    const std::vector<Item> dealt(first, last);
    do std::shuffle(first, last, Common::Utilities::getRandomGenerator());
    while (std::equal(first, last, dealt.begin()));
}

}  // namespace Quiz
}  // namespace QvApp

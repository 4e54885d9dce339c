/*
 * Walks a pugixml tree in document order. xmlNextInSubtree makes one step; the other two functions
 * start at a node's first child and repeat that step until it gives a null node.
 */
#include "XmlText.h"

#include <cstring>

namespace Platform {

pugi::xml_node xmlNextInSubtree(pugi::xml_node node, const pugi::xml_node& root) {
    // Depth first, without recursion: a deep document cannot exhaust the stack.
    if (node.first_child()) return node.first_child();
    while (node && node != root && !node.next_sibling()) node = node.parent();
    // Climbing back to root means its subtree is finished; going on would lead into root's own
    // siblings.
    if (!node || node == root) return {};
    return node.next_sibling();
}

std::string xmlInnerText(const pugi::xml_node& node) {
    // A text node has no children, so the loop below would give an empty string for it.
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) return node.value();
    std::string out;
    for (pugi::xml_node n = node.first_child(); n; n = xmlNextInSubtree(n, node))
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) out += n.value();
    return out;
}

pugi::xml_node xmlFirstDescendant(const pugi::xml_node& node, const char* name) {
    for (pugi::xml_node n = node.first_child(); n; n = xmlNextInSubtree(n, node))
        if (n.type() == pugi::node_element && std::strcmp(n.name(), name) == 0) return n;
    return {};
}

}  // namespace Platform

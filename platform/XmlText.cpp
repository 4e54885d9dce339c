#include "XmlText.h"

#include <cstring>

namespace Platform {

std::string xmlInnerText(const pugi::xml_node& node) {
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) return node.value();
    std::string out;
    for (pugi::xml_node n = node.first_child(); n;) {
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) out += n.value();
        // Depth first, without recursion: a deep document cannot exhaust the stack.
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n && n != node && !n.next_sibling()) n = n.parent();
        if (!n || n == node) break;
        n = n.next_sibling();
    }
    return out;
}

pugi::xml_node xmlFirstDescendant(const pugi::xml_node& node, const char* name) {
    for (pugi::xml_node n = node.first_child(); n;) {
        if (n.type() == pugi::node_element && std::strcmp(n.name(), name) == 0) return n;
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n && n != node && !n.next_sibling()) n = n.parent();
        if (!n || n == node) break;
        n = n.next_sibling();
    }
    return {};
}

}  // namespace Platform

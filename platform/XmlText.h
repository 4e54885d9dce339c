#pragma once

#include <pugixml.hpp>
#include <string>

namespace Platform {

// The XML DOM's InnerText: every text and CDATA below the node, in document order.
std::string xmlInnerText(const pugi::xml_node& node);
// The node after `node` in document order inside `root`'s subtree, or null at its end.
pugi::xml_node xmlNextInSubtree(pugi::xml_node node, const pugi::xml_node& root);
// The first element of that name among the node's descendants, in document order.
pugi::xml_node xmlFirstDescendant(const pugi::xml_node& node, const char* name);

}  // namespace Platform

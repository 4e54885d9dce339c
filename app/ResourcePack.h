#pragma once

#include <string>

namespace QvApp {

// The folder of the generated resource pack, searched in this order: the folder given (--resources),
// $CURIOLA_RESOURCES, the build tree's pack ($CURIOLA_BINARY_DIR/Resources), then the packs beside
// the program (build tree, then installed). "" when there is none.
std::string findResources(const std::string& given = "");

}  // namespace QvApp

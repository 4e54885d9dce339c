#pragma once

#include <istream>
#include <string>
#include <vector>

namespace cocos2d {

// Whole contents of an open stream, read in large blocks (one read of a file's size, then blocks
// until the end); false on a read error. Byte-wise reading cost a large catalogue more time than
// parsing it.
bool readWholeStream(std::istream& in, std::vector<unsigned char>& out);
bool readWholeStream(std::istream& in, std::string& out);

}  // namespace cocos2d

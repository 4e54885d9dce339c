#pragma once

// The text side of sprite URIs, free of any drawing: the kind table, the kind lookup and the
// parameter readers. "potsprite://" + kind + ["/"] + ["?" key=value&...]; kinds and keys compare
// exactly, case included; an absent parameter and an empty value read alike.

#include <string>

namespace QvApp {
namespace Common {

class Url;

namespace SpriteUri {

extern const char* const kProtocol;      // "potsprite"
extern const char* const kDigitalClock;  // a kind name with no builder: such URIs give an empty sprite

// Number of kinds in the dispatch table and the name of row i (0-based, table order).
int kindCount();
const char* kindName(int row);

// Row of the first table entry whose name equals kind exactly; -1 when none does.
int findKind(const std::string& kind);

// True when text parses with the protocol "potsprite".
bool isSpriteUri(const std::string& text);

// Parameter readers: the default when the parameter is absent or empty, else the value read with
// atof / atoi (leading digits count, "12ab" reads 12, "ab" reads 0) or as it is.
float floatParam(const Url* url, const std::string& key, float fallback);
int intParam(const Url* url, const std::string& key, int fallback);
std::string stringParam(const Url* url, const std::string& key, const std::string& fallback);

// atoi / atof that never overflow: values beyond the int range saturate, non-finite floats read 0.
int toInt(const std::string& text);
float toFloat(const std::string& text);

}  // namespace SpriteUri
}  // namespace Common
}  // namespace QvApp

#pragma once

// One pass of a sprite URI through the text side of the sprite kit: the Url parser, the
// "potsprite" test, the kind lookup and every parameter reader the builders use. Returns an empty
// string when every rule holds, else the rule that broke. Shared by the libFuzzer target and the
// corpus replay test.

#include <cctype>
#include <cmath>
#include <string>

#include "sprites/SpriteUri.h"
#include "utils/Url.h"

namespace curiola::fuzz {

inline std::string exerciseSpriteUri(const std::string& text) {
    namespace SpriteUri = QvApp::Common::SpriteUri;
    using QvApp::Common::Url;

    Url url(text);
    if (SpriteUri::isSpriteUri(text) != (url.getProtocol() == SpriteUri::kProtocol)) return "isSpriteUri disagrees";
    const int row = SpriteUri::findKind(url.getHostName());
    if (row >= SpriteUri::kindCount()) return "row outside the table";
    if (row >= 0 && url.getHostName() != SpriteUri::kindName(row)) return "kind lookup returned another row";

    static const char* const keys[] = {
        "number",
        "alphabet",
        "color",
        "id",
        "text",
        "size",
        "bgOpacity",
        "fontColor",
        "objOpacity",
        "balloon",
        "sceneId",
        "colorCode",
        "colorcode",
        "opacity",
        "except",
        "nrow",
        "ncolumn",
        "padding",
        "h",
        "w",
        "x",
        "y",
        "length",
        "n",
        "scale",
        "rotate",
        "nrows",
        "ncols",
        "idx",
        "border",
        "nRows",
        "nCols",
        "rowIndex",
        "colIndex",
        "numberOfFishes",
        "hours",
        "minutes",
        "nInstances",
        "spacing",
        "titleFontSize",
        "innerPadding",
        "fontSize",
        "bubbleUri",
        "ShadowCoreElement",
    };
    for (const char* key : keys) {
        const std::string raw = url.getParam(key);
        const int i = SpriteUri::intParam(&url, key, 24);
        const float f = SpriteUri::floatParam(&url, key, 1.5f);
        const std::string s = SpriteUri::stringParam(&url, key, "fallback");
        if (!std::isfinite(f)) return std::string("float reader gave a non-finite value for ") + key;
        if (raw.empty() && (i != 24 || f != 1.5f || s != "fallback"))
            return std::string("empty value not defaulted: ") + key;
        if (!raw.empty() && s != raw) return std::string("string reader changed the value of ") + key;
    }

    // What the parser read must survive being written back. Brace groups ("q1={id=x}") belong to
    // app-protocol links, never to sprite URIs, and Url does not yet write a repeated key's
    // unclosed "{" value back safely, so texts with braces skip this rule, as do texts that
    // are not sprite URIs.
    if (text.find('{') != std::string::npos || url.getProtocol() != SpriteUri::kProtocol) return std::string();
    Url again(url.getUri());
    if (again.getProtocol() != url.getProtocol() || again.getHostName() != url.getHostName())
        return "protocol or kind changed on a round trip";
    // Sprite URI keys are plain names and values printable text; only those are checked (Url
    // escapes neither keys nor control characters when it writes a query).
    auto plainKey = [](const std::string& key) {
        if (key.empty()) return false;
        for (unsigned char c : key)
            if (!std::isalnum(c) && c != '_') return false;
        return true;
    };
    auto printable = [](const std::string& value) {
        for (unsigned char c : value)
            if (c < 0x20 || c == 0x7f) return false;
        return true;
    };
    for (const auto& p : url.getParams())
        if (!plainKey(p.first) || !printable(url.getParam(p.first))) return std::string();
    for (const auto& p : url.getParams())
        if (again.getParam(p.first) != url.getParam(p.first))
            return "parameter \"" + p.first + "\" changed on a round trip";
    return std::string();
}

}  // namespace curiola::fuzz

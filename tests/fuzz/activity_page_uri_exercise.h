#pragma once

// One pass of a link through the activity page's reader: the activity's name and its parameter as
// the page reads them. Returns an empty string when every rule holds, else the rule that broke.
// Joins the URI fuzz target (potsprite_uri_fuzz) and its corpus replay.

#include <cctype>
#include <string>

#include "Playfold/ActivityPage.h"
#include "utils/Url.h"

namespace curiola::fuzz {

inline std::string exerciseActivityPageUri(const std::string& text) {
    namespace Page = QvApp::Playfold;
    const Page::ActivityPageRequest request = Page::readActivityPageUri(text);
    const QvApp::Common::Url url(text);
    if (request.name != url.getParam("name")) return "the name is not the link's \"name\"";
    const bool known = request.name == Page::kCarRacingActivityName || request.name == Page::kCarSelectionActivityName ||
                       request.name == Page::kPianoActivityName;
    if (request.known != known) return "an activity is known that is not one of the three (or the reverse)";
    // A link the page writes reads back: the name and a plain parameter value.
    auto plain = [](const std::string& s) {
        for (unsigned char c : s)
            if (!std::isalnum(c)) return false;
        return true;
    };
    if (!plain(request.name) || !plain(request.carType)) return std::string();
    const Page::ActivityPageRequest again = Page::readActivityPageUri(Page::activityPageUri(request.name, "carType", request.carType));
    if (again.name != request.name || again.carType != request.carType) return "a written page link does not read back";
    return std::string();
}

}  // namespace curiola::fuzz

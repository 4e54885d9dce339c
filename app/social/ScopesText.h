#pragma once

#include <list>
#include <string>

namespace QvApp {
namespace Social {

// The text form of a permission list: the names in list order joined by "," with no spaces and no
// trailing comma ("public_profile,email"). It is what the login dialog is asked for and the key of
// the token cache, so one list always gives one text.
std::string joinScopes(const std::list<std::string>& permissions);

// The names of a scopes text, in order; empty names (",," or a comma at either end) are skipped.
std::list<std::string> splitScopes(const std::string& scopes);

}  // namespace Social
}  // namespace QvApp

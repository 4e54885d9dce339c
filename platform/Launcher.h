#pragma once

#include <functional>
#include <string>

namespace Platform {

// The system launcher: opens an address with the desktop's handler (xdg-open, or the program
// named by CURIOLA_URI_OPENER), the address one argument, never a shell command. A test may put
// a recorder in its place.
class Launcher {
public:
    // False when the opener could not be started (or the recorder refused).
    static bool launchUri(const std::string& uri);
    // Replaces the opener (an empty function restores it); returns the previous replacement.
    static std::function<bool(const std::string&)> setHandler(std::function<bool(const std::string&)> handler);
};

}  // namespace Platform

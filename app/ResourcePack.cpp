/*
 * Locates the resource folder by trying explicit settings first and then places around the running
 * executable.
 */
#include "ResourcePack.h"

#include <cstdlib>
#include <filesystem>

namespace QvApp {

std::string findResources(const std::string& given) {
    namespace fs = std::filesystem;
    // The given folder and $CURIOLA_RESOURCES are returned unchecked, even if missing; the later
    // candidates must be existing directories.
    if (!given.empty()) return given;
    if (const char* env = std::getenv("CURIOLA_RESOURCES"); env && *env) return env;
    std::error_code ec;
    if (const char* bin = std::getenv("CURIOLA_BINARY_DIR"); bin && *bin) {
        fs::path p = fs::path(bin) / "Resources";
        if (fs::is_directory(p, ec)) return p.string();
    }
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return "";
    const fs::path dir = exe.parent_path();
    // For /opt/x/bin/app the first candidate is /opt/x/Resources.
    for (const fs::path& candidate : {dir / ".." / "Resources", dir / "Resources", dir / ".." / "share" / "curiola" / "Resources"}) {
        if (fs::is_directory(candidate, ec)) return fs::weakly_canonical(candidate, ec).string();
    }
    return "";
}

}  // namespace QvApp

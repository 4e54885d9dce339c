/*
 * Produces the device values: a persistent random token, MD5 digests, a local IPv4 address and a
 * region code, plus two text escapers. The token and the digest share one lazily opened libcrypto
 * table, while the other values come from the system's route table, its adapter list and the
 * locale environment. Failures are reported as an empty string, so callers must be ready for one;
 * nothing here throws on its own account.
 */
#include "DeviceIdentity.h"

#include <arpa/inet.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "base/Log.h"

namespace Platform {

namespace {

// OpenSSL's libcrypto, opened the first time a device value needs it: the program does not link
// it, and a start that makes no device value does not map it.
struct Crypto {
    int (*randBytes)(unsigned char*, int);
    int (*digest)(const void*, size_t, unsigned char*, unsigned int*, const EVP_MD*, ENGINE*);
    const EVP_MD* (*md5)();
};

const Crypto* openCrypto() {
    constexpr const char* soname = "libcrypto.so.3";
    void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        cocos2d::log("DeviceIdentity: cannot open %s (%s)", soname, why ? why : "unknown reason");
        return nullptr;
    }
    // The table is filled from the open handle, which stays open on success because these function
    // pointers lead into the library. It is closed only when a symbol is missing and the table is
    // not handed out.
    static Crypto crypto;
    crypto.randBytes = reinterpret_cast<int (*)(unsigned char*, int)>(dlsym(handle, "RAND_bytes"));
    crypto.digest = reinterpret_cast<decltype(crypto.digest)>(dlsym(handle, "EVP_Digest"));
    crypto.md5 = reinterpret_cast<const EVP_MD* (*)()>(dlsym(handle, "EVP_md5"));
    if (!crypto.randBytes || !crypto.digest || !crypto.md5) {
        cocos2d::log("DeviceIdentity: %s lacks RAND_bytes, EVP_Digest or EVP_md5", soname);
        dlclose(handle);
        return nullptr;
    }
    return &crypto;
}

const Crypto* crypto() {
    // The static is initialised once, even when threads race to it, and a failed open is
    // remembered as null too, so the library is not tried again in this process.
    static const Crypto* const library = openCrypto();
    return library;
}

}  // namespace

std::string DeviceIdentity::packageToken(const std::string& folder) {
    const std::string path = folder + "/package_token";
    {
        std::ifstream in(path, std::ios::binary);
        std::string token((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The token is raw binary and may contain zero bytes, so only its length is checked. A
        // missing file reads as empty, and a file of any other size is replaced by a new token.
        if (token.size() == 32) return token;
    }
    unsigned char bytes[32];
    const Crypto* lib = crypto();
    if (!lib || lib->randBytes(bytes, sizeof bytes) != 1) return {};
    std::string token(reinterpret_cast<const char*>(bytes), sizeof bytes);
    // The bytes go to a sibling file that is then renamed over the real name. A rename within one
    // folder swaps the file in one step, so a reader does not meet a half-written token.
    const std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return {};
    bool ok = ::write(fd, token.data(), token.size()) == static_cast<ssize_t>(token.size());
    // The close comes first in the expression so that the descriptor is released even after a
    // failed or short write. A token that could not be stored is not returned, since the next
    // start would make a different one.
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return {};
    }
    return token;
}

std::string DeviceIdentity::md5Hex(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    const Crypto* lib = crypto();
    if (!lib || lib->digest(bytes.data(), bytes.size(), digest, &length, lib->md5(), nullptr) != 1) return {};
    static const char* hex = "0123456789abcdef";
    std::string out;
    // Each byte gives two digits, high half first: 0x4f gives 4 and then 15, written "4f". MD5's
    // 16 bytes therefore make 32 digits.
    for (unsigned int i = 0; i < length; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

std::string DeviceIdentity::defaultRouteAddress() {
    std::ifstream routes("/proc/net/route");
    std::string line, iface;
    std::getline(routes, line);  // header
    while (std::getline(routes, line)) {
        std::istringstream fields(line);
        std::string name, destination;
        fields >> name >> destination;
        if (destination == "00000000") {
            iface = name;
            break;
        }
    }
    if (iface.empty()) return {};
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return {};
    std::string address;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        // An adapter may have no address at all, so the null test must come before the family is
        // read.
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET || iface != a->ifa_name) continue;
        char text[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(a->ifa_addr)->sin_addr, text, sizeof text);
        address = text;  // the last address of the adapter wins
    }
    freeifaddrs(list);
    return address;
}

std::string DeviceIdentity::homeRegion(const std::string& configured) {
    auto twoLetters = [](const std::string& s) {
        return s.size() == 2 && std::isalpha(static_cast<unsigned char>(s[0])) &&
               std::isalpha(static_cast<unsigned char>(s[1]));
    };
    auto upper = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    };
    if (twoLetters(configured)) return upper(configured);
    // LC_ALL is asked first, as it overrides LANG in the locale rules. A value without an
    // underscore, such as "C", or with no two letters after it, moves on to the next variable.
    for (const char* name : {"LC_ALL", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value) continue;
        std::string text = value;
        auto underscore = text.find('_');
        if (underscore == std::string::npos) continue;
        // For "en_GB.UTF-8" the underscore is at 2, so the two characters from 3 are "GB".
        std::string region = text.substr(underscore + 1, 2);
        if (twoLetters(region)) return upper(region);
    }
    return {};
}

std::string escapeUriComponent(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned bytes keep values above 127 valid for isalnum and as table indexes. A slash, 0x2F,
    // becomes "%2F"; multi-byte characters are escaped byte by byte.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '!' || c == '~' || c == '*' || c == '\'' ||
            c == '(' || c == ')') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Reads the input once and writes to a separate string, so the ampersands of the entities it adds
// are not escaped again.
std::string escapeHtml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace Platform

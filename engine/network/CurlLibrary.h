#pragma once

#include <curl/curl.h>

namespace cocos2d {
namespace network {

// libcurl, opened the first time a transfer needs it. The program does not link it: a home page
// or a game that never goes to the network maps neither libcurl nor the TLS, LDAP, SSH and
// Kerberos libraries it brings (some 3.6 MB resident, and a share of the start-up's symbol
// lookups). Integer options are passed as long, as curl's option table asks.
struct CurlLibrary {
    CURL* (*easyInit)();
    CURLcode (*easySetopt)(CURL*, CURLoption, ...);
    CURLcode (*easyPerform)(CURL*);
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...);
    void (*easyCleanup)(CURL*);
    const char* (*easyStrerror)(CURLcode);
    curl_slist* (*slistAppend)(curl_slist*, const char*);
    void (*slistFreeAll)(curl_slist*);
};

// The library, opened and globally initialised once for the process (from any thread); nullptr
// when it cannot be opened or initialised, which is logged once with the loader's reason.
const CurlLibrary* curlLibrary();

// Whether curlLibrary() has opened the library in this process.
bool curlLibraryOpened();

}  // namespace network
}  // namespace cocos2d

/*
 * Keeps the pointer to the live application object, runs the start-up hooks and works out the
 * user's language from the environment. run() calls initGLContextAttrs() before
 * applicationDidFinishLaunching() and turns the latter's result into an exit code; it starts no
 * frame loop.
 */
#include "platform/Application.h"

#include <cctype>
#include <cstdlib>

#include "base/Director.h"
#include "base/Log.h"

namespace cocos2d {

namespace {
Application* s_sharedApplication = nullptr;

// "de_DE.UTF-8" -> "de"; anything that does not start with two letters (C, POSIX, empty) -> "".
std::string languageFromLocale(const char* locale) {
    if (!locale) return "";
    // The tests run left to right, so a short string is not read past its terminator. "deu_DE"
    // fails on its third character.
    if (std::isalpha(static_cast<unsigned char>(locale[0])) && std::isalpha(static_cast<unsigned char>(locale[1])) &&
        (locale[2] == '\0' || locale[2] == '_' || locale[2] == '.' || locale[2] == '@' || locale[2] == '-')) {
        std::string code{static_cast<char>(std::tolower(static_cast<unsigned char>(locale[0]))),
                         static_cast<char>(std::tolower(static_cast<unsigned char>(locale[1])))};
        return code;
    }
    return "";
}
}  // namespace

Application::Application() {
    if (s_sharedApplication) log("Application: a second application object replaces the first");
    s_sharedApplication = this;
}

Application::~Application() {
    // A later object may have taken over the pointer; then this one must leave it alone.
    if (s_sharedApplication == this) s_sharedApplication = nullptr;
}

Application* Application::getInstance() { return s_sharedApplication; }

int Application::run() {
    initGLContextAttrs();
    if (!applicationDidFinishLaunching()) {
        log("Application::run: applicationDidFinishLaunching failed");
        return 1;
    }
    return 0;
}

const char* Application::getCurrentLanguageCode() {
    // LC_ALL overrides everything, then LC_MESSAGES, then LANG, as the C library resolves them.
    _languageCode.clear();
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        // The first non-empty variable decides, even when it yields no code: LC_ALL=C with
        // LANG=de_DE gives "en".
        _languageCode = languageFromLocale(value);
        break;
    }
    if (_languageCode.empty()) _languageCode = "en";
    return _languageCode.c_str();
}

void Application::setAnimationInterval(float interval) { Director::getInstance()->setAnimationInterval(interval); }

std::string Application::getVersion() const { return "1.0"; }

}  // namespace cocos2d

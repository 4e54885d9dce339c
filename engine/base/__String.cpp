/*
 * Builds reference-counted strings and reads them back as numbers, flags or comparisons. The
 * createWith… factories gather their text and hand it to create, which returns an autoreleased
 * object, so a caller that keeps one must retain it. Null text or data counts as empty.
 */
#include "base/__String.h"

#include <strings.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace cocos2d {

__String::__String() = default;
__String::__String(const char* str) : _string(str ? str : "") {}
__String::__String(const std::string& str) : _string(str) {}
__String::__String(const __String& other) : Ref(), _string(other._string) {}
__String::~__String() = default;

__String& __String::operator=(const __String& other) {
    if (this != &other) _string = other._string;
    return *this;
}

__String* __String::create(const std::string& str) {
    auto* ret = new (std::nothrow) __String(str);
    if (ret) ret->autorelease();
    return ret;
}

__String* __String::createWithFormat(const char* format, ...) {
    std::string text;
    if (format) {
        va_list args;
        va_start(args, format);
        // vsnprintf consumes the list it is given, so the measuring pass uses a copy and the
        // writing pass gets args untouched. For "%d-%s" with 42 and "ab", needed is 5, the buffer
        // is 6 with its terminator, and text keeps 5.
        va_list copy;
        va_copy(copy, args);
        int needed = std::vsnprintf(nullptr, 0, format, copy);
        va_end(copy);
        if (needed > 0) {
            std::vector<char> buf(static_cast<size_t>(needed) + 1);
            std::vsnprintf(buf.data(), buf.size(), format, args);
            text.assign(buf.data(), static_cast<size_t>(needed));
        }
        va_end(args);
    }
    return create(text);
}

__String* __String::createWithData(const unsigned char* data, size_t length) {
    return create(data ? std::string(reinterpret_cast<const char*>(data), length) : std::string());
}

int __String::compare(const char* str) const { return std::strcmp(getCString(), str ? str : ""); }

int __String::intValue() const { return std::atoi(_string.c_str()); }
// A minus sign is accepted and wraps: "-1" reads as the largest unsigned int.
unsigned int __String::uintValue() const {
    return static_cast<unsigned int>(std::strtoul(_string.c_str(), nullptr, 10));
}
float __String::floatValue() const { return static_cast<float>(std::atof(_string.c_str())); }
double __String::doubleValue() const { return std::atof(_string.c_str()); }

// The whole text is matched, so "00" and "0.0" read as true.
bool __String::boolValue() const {
    if (_string.empty()) return false;
    const char* s = _string.c_str();
    return !(std::strcmp(s, "0") == 0 || strcasecmp(s, "false") == 0 || strcasecmp(s, "no") == 0);
}

// The cast gives null for a null object or another type, so both compare unequal.
bool __String::isEqual(const Ref* object) const {
    auto* other = dynamic_cast<const __String*>(object);
    return other && other->_string == _string;
}

}  // namespace cocos2d

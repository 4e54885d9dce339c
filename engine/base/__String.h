#pragma once

#include <string>

#include "base/Ref.h"

namespace cocos2d {

// A reference-counted string, for APIs that pass a Ref* (e.g. a sender or a user object).
class __String : public Ref {
public:
    __String();
    explicit __String(const char* str);
    explicit __String(const std::string& str);
    __String(const __String& other);
    ~__String() override;

    __String& operator=(const __String& other);

    static __String* create(const std::string& str);
    // printf-style; the result may be of any length.
    static __String* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static __String* createWithData(const unsigned char* data, size_t length);

    const char* getCString() const { return _string.c_str(); }
    int length() const { return static_cast<int>(_string.length()); }
    // strcmp of the contents: negative, zero or positive.
    int compare(const char* str) const;

    // Numeric readers; text that does not start with a number reads as 0.
    int intValue() const;
    unsigned int uintValue() const;
    float floatValue() const;
    double doubleValue() const;
    // False for an empty string and for "0", "false" and "no" (any case); true otherwise.
    bool boolValue() const;

    void append(const std::string& str) { _string.append(str); }
    bool isEqual(const Ref* object) const;

    std::string _string;
};

}  // namespace cocos2d

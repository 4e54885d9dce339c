/*
 * Holds one dynamically typed value as a tag plus a union, so that numbers, text and nested
 * containers can share a single type inside a vector or map. Constructors and assignments take
 * plain C++ values, getType and isNull look at the tag alone, and the as…() readers hand the
 * content back. Text and containers sit behind raw pointers in the union, so tag and union must
 * change together, and a memberwise copy would leave two values sharing one pointer.
 */
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace cocos2d {

class Value;

using ValueVector = std::vector<Value>;
using ValueMap = std::unordered_map<std::string, Value>;
using ValueMapIntKey = std::unordered_map<int, Value>;

// A variant holding one number, flag, string, vector or map. The as…() readers convert between the
// scalar kinds (numbers, bools and strings) the way the engine always has; asking a scalar for a
// container answers an empty one and logs.
class Value {
public:
    enum class Type { NONE = 0, BYTE, INTEGER, UNSIGNED, FLOAT, DOUBLE, BOOLEAN, STRING, VECTOR, MAP, INT_KEY_MAP };

    static const Value Null;

    Value();
    explicit Value(unsigned char v);
    explicit Value(int v);
    explicit Value(unsigned int v);
    explicit Value(float v);
    explicit Value(double v);
    explicit Value(bool v);
    // Without this overload a string literal would pick the bool constructor, because pointer to
    // bool is a built-in conversion and beats the user-defined one to std::string.
    explicit Value(const char* v);
    explicit Value(const std::string& v);
    explicit Value(const ValueVector& v);
    explicit Value(ValueVector&& v);
    explicit Value(const ValueMap& v);
    explicit Value(ValueMap&& v);
    explicit Value(const ValueMapIntKey& v);
    explicit Value(ValueMapIntKey&& v);
    Value(const Value& other);
    // Being noexcept matters to ValueVector: when std::vector grows, it moves copyable elements
    // only if the move cannot throw, and copies them otherwise.
    Value(Value&& other) noexcept;
    ~Value();

    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    Value& operator=(unsigned char v);
    Value& operator=(int v);
    Value& operator=(unsigned int v);
    Value& operator=(float v);
    Value& operator=(double v);
    Value& operator=(bool v);
    Value& operator=(const char* v);
    Value& operator=(const std::string& v);
    Value& operator=(const ValueVector& v);
    Value& operator=(ValueVector&& v);
    Value& operator=(const ValueMap& v);
    Value& operator=(ValueMap&& v);
    Value& operator=(const ValueMapIntKey& v);
    Value& operator=(ValueMapIntKey&& v);

    bool operator==(const Value& v) const;
    bool operator!=(const Value& v) const { return !(*this == v); }

    unsigned char asByte() const;
    int asInt() const;
    unsigned int asUnsignedInt() const;
    float asFloat() const;
    double asDouble() const;
    bool asBool() const;
    std::string asString() const;

    ValueVector& asValueVector();
    const ValueVector& asValueVector() const;
    ValueMap& asValueMap();
    const ValueMap& asValueMap() const;
    ValueMapIntKey& asIntKeyMap();
    const ValueMapIntKey& asIntKeyMap() const;

    bool isNull() const { return _type == Type::NONE; }
    Type getType() const { return _type; }
    // Readable dump for logs: scalars as asString, containers as bracketed lists.
    std::string getDescription() const;
    void clear();

private:
    void reset(Type type);
    void copyFrom(const Value& other);

    // Only the member that _type names may be read. The containers are held by pointer because
    // Value is still incomplete here, so it cannot embed a container of itself by value.
    union {
        unsigned char byteVal;
        int intVal;
        unsigned int unsignedVal;
        float floatVal;
        double doubleVal;
        bool boolVal;
        std::string* strVal;
        ValueVector* vectorVal;
        ValueMap* mapVal;
        ValueMapIntKey* intKeyMapVal;
    } _field;
    Type _type;
};

}  // namespace cocos2d

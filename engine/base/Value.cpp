/*
 * Implements a variant value: _type names the kind held and selects the member of _field that is
 * valid. Scalars sit directly in _field, while strings and containers are heap objects owned
 * through a pointer. Allocation and release therefore meet in the constructors, reset, copyFrom
 * and the move operations, which must keep _type and _field in step so that each object is deleted
 * once. The as... methods convert between scalar kinds, falling back to asInt for the simple
 * cases, and hand out references to the stored containers. Comparison and description recurse
 * through nested values.
 */
#include "base/Value.h"

#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <sstream>

#include "base/Log.h"

namespace cocos2d {

const Value Value::Null;

namespace {

const char* typeName(Value::Type t) {
    switch (t) {
        case Value::Type::NONE:
            return "NONE";
        case Value::Type::BYTE:
            return "BYTE";
        case Value::Type::INTEGER:
            return "INTEGER";
        case Value::Type::UNSIGNED:
            return "UNSIGNED";
        case Value::Type::FLOAT:
            return "FLOAT";
        case Value::Type::DOUBLE:
            return "DOUBLE";
        case Value::Type::BOOLEAN:
            return "BOOLEAN";
        case Value::Type::STRING:
            return "STRING";
        case Value::Type::VECTOR:
            return "VECTOR";
        case Value::Type::MAP:
            return "MAP";
        case Value::Type::INT_KEY_MAP:
            return "INT_KEY_MAP";
    }
    // Reached only if t holds a number outside the enumerators.
    return "?";
}

// Strings read as bools the way the engine does: only "0" and "false" are false.
bool stringAsBool(const std::string& s) { return !(s == "0" || s == "false"); }

template <class T>
std::string fixedString(T v, int precision) {
    // Fixed notation keeps trailing zeros and avoids exponents: 1.5 with precision 3 gives 1.500
    // in the default locale.
    std::ostringstream out;
    out << std::fixed << std::setprecision(precision) << v;
    return out.str();
}

void logWrongContainer(const char* wanted, Value::Type actual) {
    log("Value::%s: value of type %s is not a container of that kind", wanted, typeName(actual));
}

}  // namespace

Value::Value() : _type(Type::NONE) { _field.intVal = 0; }
Value::Value(unsigned char v) : _type(Type::BYTE) { _field.byteVal = v; }
Value::Value(int v) : _type(Type::INTEGER) { _field.intVal = v; }
Value::Value(unsigned int v) : _type(Type::UNSIGNED) { _field.unsignedVal = v; }
Value::Value(float v) : _type(Type::FLOAT) { _field.floatVal = v; }
Value::Value(double v) : _type(Type::DOUBLE) { _field.doubleVal = v; }
Value::Value(bool v) : _type(Type::BOOLEAN) { _field.boolVal = v; }
// A null pointer is stored as an empty string, since building a std::string from null is
// undefined.
Value::Value(const char* v) : _type(Type::STRING) { _field.strVal = new std::string(v ? v : ""); }
Value::Value(const std::string& v) : _type(Type::STRING) { _field.strVal = new std::string(v); }
Value::Value(const ValueVector& v) : _type(Type::VECTOR) { _field.vectorVal = new ValueVector(v); }
// The heap container is new, but it takes over the elements of v instead of copying them.
Value::Value(ValueVector&& v) : _type(Type::VECTOR) { _field.vectorVal = new ValueVector(std::move(v)); }
Value::Value(const ValueMap& v) : _type(Type::MAP) { _field.mapVal = new ValueMap(v); }
Value::Value(ValueMap&& v) : _type(Type::MAP) { _field.mapVal = new ValueMap(std::move(v)); }
Value::Value(const ValueMapIntKey& v) : _type(Type::INT_KEY_MAP) { _field.intKeyMapVal = new ValueMapIntKey(v); }
Value::Value(ValueMapIntKey&& v) : _type(Type::INT_KEY_MAP) { _field.intKeyMapVal = new ValueMapIntKey(std::move(v)); }

// Starting as NONE matters: copyFrom calls reset, which would otherwise try to delete an
// uninitialized pointer.
Value::Value(const Value& other) : _type(Type::NONE) { copyFrom(other); }

Value::Value(Value&& other) noexcept : _field(other._field), _type(other._type) {
    // The pointer now belongs to this value. Turning the source into NONE keeps its destructor
    // from deleting the same object.
    other._type = Type::NONE;
    other._field.intVal = 0;
}

Value::~Value() { clear(); }

void Value::clear() { reset(Type::NONE); }

// Frees owned storage and switches the type; containers and strings of the new type start empty.
void Value::reset(Type type) {
    switch (_type) {
        case Type::STRING:
            delete _field.strVal;
            break;
        case Type::VECTOR:
            delete _field.vectorVal;
            break;
        case Type::MAP:
            delete _field.mapVal;
            break;
        case Type::INT_KEY_MAP:
            delete _field.intKeyMapVal;
            break;
        // The remaining types hold their data in _field itself and own nothing to delete.
        default:
            break;
    }
    _field.doubleVal = 0.0;
    _type = type;
    switch (type) {
        case Type::STRING:
            _field.strVal = new std::string();
            break;
        case Type::VECTOR:
            _field.vectorVal = new ValueVector();
            break;
        case Type::MAP:
            _field.mapVal = new ValueMap();
            break;
        case Type::INT_KEY_MAP:
            _field.intKeyMapVal = new ValueMapIntKey();
            break;
        default:
            break;
    }
}

// Deep copy in a fixed order: duplicate the other value's data, release the old contents, then
// install the duplicate. This makes an assignment such as v = v.asValueVector()[0] work, although
// reset destroys the element being copied from. If an allocation throws, reset has not run yet and
// this value is unchanged.
void Value::copyFrom(const Value& other) {
    if (this == &other) return;
    // Copy first: `other` may live inside this value's own container, freed by reset().
    const Type type = other._type;
    switch (type) {
        case Type::STRING: {
            auto* s = new std::string(*other._field.strVal);
            // Resetting to NONE, not to STRING, matters: reset(STRING) would allocate an empty
            // string that the next line would leak. The container cases follow the same rule.
            reset(Type::NONE);
            _field.strVal = s;
            break;
        }
        case Type::VECTOR: {
            auto* v = new ValueVector(*other._field.vectorVal);
            reset(Type::NONE);
            _field.vectorVal = v;
            break;
        }
        case Type::MAP: {
            auto* m = new ValueMap(*other._field.mapVal);
            reset(Type::NONE);
            _field.mapVal = m;
            break;
        }
        case Type::INT_KEY_MAP: {
            auto* m = new ValueMapIntKey(*other._field.intKeyMapVal);
            reset(Type::NONE);
            _field.intKeyMapVal = m;
            break;
        }
        default: {
            // Even a scalar is copied out before reset, because other may be an element of the
            // container being freed.
            auto field = other._field;
            reset(Type::NONE);
            _field = field;
            break;
        }
    }
    // Uses the type saved at the top; by now other may have been destroyed, and reset has left
    // _type as NONE.
    _type = type;
}

Value& Value::operator=(const Value& other) {
    copyFrom(other);
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        Value tmp(std::move(other));  // other may be owned by this value's container
        // Frees the old contents only once tmp holds the new ones. If other was an element of the
        // old container, it is destroyed here as an already emptied NONE.
        clear();
        _field = tmp._field;
        _type = tmp._type;
        // Ownership has passed to this value, so tmp must not delete the storage when it goes out
        // of scope.
        tmp._type = Type::NONE;
    }
    return *this;
}

// This and the following assignments build a temporary Value and move it in. The argument is thus
// copied or moved before the old contents are freed, so it may refer to data inside this value.
Value& Value::operator=(unsigned char v) { return *this = Value(v); }
Value& Value::operator=(int v) { return *this = Value(v); }
Value& Value::operator=(unsigned int v) { return *this = Value(v); }
Value& Value::operator=(float v) { return *this = Value(v); }
Value& Value::operator=(double v) { return *this = Value(v); }
Value& Value::operator=(bool v) { return *this = Value(v); }
Value& Value::operator=(const char* v) { return *this = Value(v); }
Value& Value::operator=(const std::string& v) { return *this = Value(v); }
Value& Value::operator=(const ValueVector& v) { return *this = Value(v); }
Value& Value::operator=(ValueVector&& v) { return *this = Value(std::move(v)); }
Value& Value::operator=(const ValueMap& v) { return *this = Value(v); }
Value& Value::operator=(ValueMap&& v) { return *this = Value(std::move(v)); }
Value& Value::operator=(const ValueMapIntKey& v) { return *this = Value(v); }
Value& Value::operator=(ValueMapIntKey&& v) { return *this = Value(std::move(v)); }

// Types must match before contents are compared, without numeric conversion: an INTEGER 1 and a
// DOUBLE 1.0 are unequal.
bool Value::operator==(const Value& v) const {
    if (this == &v) return true;
    if (v._type != _type) return false;
    switch (_type) {
        case Type::NONE:
            return true;
        case Type::BYTE:
            return _field.byteVal == v._field.byteVal;
        case Type::INTEGER:
            return _field.intVal == v._field.intVal;
        case Type::UNSIGNED:
            return _field.unsignedVal == v._field.unsignedVal;
        case Type::BOOLEAN:
            return _field.boolVal == v._field.boolVal;
        case Type::FLOAT:
            // The tolerance is absolute, not relative. It absorbs small rounding errors near 1,
            // but from 16 upwards neighbouring floats are more than 1e-6 apart, so there the test
            // amounts to exact equality.
            return std::fabs(_field.floatVal - v._field.floatVal) <= 1e-6f;
        case Type::DOUBLE:
            return std::fabs(_field.doubleVal - v._field.doubleVal) <= 1e-12;
        case Type::STRING:
            return *_field.strVal == *v._field.strVal;
        case Type::VECTOR:
            // Containers are compared by content, so nested values come back through this operator
            // with the same tolerances.
            return *_field.vectorVal == *v._field.vectorVal;
        case Type::MAP:
            return *_field.mapVal == *v._field.mapVal;
        case Type::INT_KEY_MAP:
            return *_field.intKeyMapVal == *v._field.intKeyMapVal;
    }
    return false;
}

// Keeps only the low eight bits of the integer: 300 becomes 44 and -1 becomes 255.
unsigned char Value::asByte() const { return static_cast<unsigned char>(asInt()); }

int Value::asInt() const {
    switch (_type) {
        case Type::BYTE:
            return _field.byteVal;
        case Type::INTEGER:
            return _field.intVal;
        case Type::UNSIGNED:
            // Values above the int range come out negative on the usual two's complement
            // platforms: 4294967295 becomes -1.
            return static_cast<int>(_field.unsignedVal);
        case Type::FLOAT:
            // The cast truncates towards zero, so 2.9 gives 2 and -2.9 gives -2.
            return static_cast<int>(_field.floatVal);
        case Type::DOUBLE:
            return static_cast<int>(_field.doubleVal);
        case Type::BOOLEAN:
            return _field.boolVal ? 1 : 0;
        case Type::STRING:
            // Parses the leading number and ignores the rest: "12px" gives 12, and text without a
            // leading number gives 0.
            return std::atoi(_field.strVal->c_str());
        default:
            // NONE and the containers read as 0, and the other numeric getters inherit this
            // through their fallback to asInt.
            return 0;
    }
}

unsigned int Value::asUnsignedInt() const {
    switch (_type) {
        case Type::UNSIGNED:
            return _field.unsignedVal;
        case Type::STRING:
            // Parsed directly because a number such as 3000000000 fits an unsigned int but not the
            // int that asInt returns.
            return static_cast<unsigned int>(std::strtoul(_field.strVal->c_str(), nullptr, 10));
        default:
            // Negative integers wrap around: -1 becomes 4294967295 with a 32-bit unsigned int.
            return static_cast<unsigned int>(asInt());
    }
}

float Value::asFloat() const {
    switch (_type) {
        case Type::FLOAT:
            return _field.floatVal;
        case Type::DOUBLE:
            return static_cast<float>(_field.doubleVal);
        case Type::UNSIGNED:
            // Needs its own case, since going through asInt would turn 3000000000 into a negative
            // number.
            return static_cast<float>(_field.unsignedVal);
        case Type::STRING:
            return static_cast<float>(std::atof(_field.strVal->c_str()));
        default:
            return static_cast<float>(asInt());
    }
}

double Value::asDouble() const {
    switch (_type) {
        case Type::FLOAT:
            // Widening keeps the float's rounding error: 0.1f reads as about 0.100000001, not 0.1.
            return _field.floatVal;
        case Type::DOUBLE:
            return _field.doubleVal;
        case Type::UNSIGNED:
            return _field.unsignedVal;
        case Type::STRING:
            return std::atof(_field.strVal->c_str());
        default:
            return asInt();
    }
}

bool Value::asBool() const {
    switch (_type) {
        case Type::BOOLEAN:
            return _field.boolVal;
        case Type::BYTE:
            return _field.byteVal != 0;
        case Type::INTEGER:
            return _field.intVal != 0;
        case Type::UNSIGNED:
            return _field.unsignedVal != 0;
        case Type::FLOAT:
            // Tests the value itself instead of asInt, so 0.4 is true although it truncates to 0.
            return _field.floatVal != 0.0f;
        case Type::DOUBLE:
            return _field.doubleVal != 0.0;
        case Type::STRING:
            // Text is not parsed as a number here: "0.0" is true, while asInt gives 0 for it.
            return stringAsBool(*_field.strVal);
        // NONE and all containers are false, even a container with elements.
        default:
            return false;
    }
}

std::string Value::asString() const {
    switch (_type) {
        case Type::STRING:
            return *_field.strVal;
        case Type::BYTE:
            return std::to_string(static_cast<int>(_field.byteVal));
        case Type::INTEGER:
            return std::to_string(_field.intVal);
        case Type::UNSIGNED:
            return std::to_string(_field.unsignedVal);
        case Type::FLOAT:
            // Always writes seven decimals, so 1.5f becomes "1.5000000"; doubles get sixteen.
            return fixedString(_field.floatVal, 7);
        case Type::DOUBLE:
            return fixedString(_field.doubleVal, 16);
        case Type::BOOLEAN:
            return _field.boolVal ? "true" : "false";
        default:
            // NONE and containers give an empty string; getDescription is the method that spells
            // them out.
            return "";
    }
}

// Asking a scalar for a container is a caller bug; answer a scratch empty container instead of
// crashing. The scratch is emptied on every such call so nothing written into it survives.
ValueVector& Value::asValueVector() {
    if (_type == Type::VECTOR) return *_field.vectorVal;
    logWrongContainer("asValueVector", _type);
    // Each thread has its own scratch, so mismatched calls on different threads don't share it.
    // Within a thread, a reference from an earlier mismatched call names the same object and sees
    // it emptied by the next one.
    static thread_local ValueVector scratch;
    scratch.clear();
    return scratch;
}

// Casting away const changes nothing in this value, because the other overload only returns a
// reference or clears the scratch. The const return type keeps callers from writing through it.
const ValueVector& Value::asValueVector() const { return const_cast<Value*>(this)->asValueVector(); }

ValueMap& Value::asValueMap() {
    if (_type == Type::MAP) return *_field.mapVal;
    logWrongContainer("asValueMap", _type);
    static thread_local ValueMap scratch;
    scratch.clear();
    return scratch;
}

const ValueMap& Value::asValueMap() const { return const_cast<Value*>(this)->asValueMap(); }

ValueMapIntKey& Value::asIntKeyMap() {
    if (_type == Type::INT_KEY_MAP) return *_field.intKeyMapVal;
    logWrongContainer("asIntKeyMap", _type);
    // Separate from the scratch containers of the other getters, so a mismatch there doesn't empty
    // this one.
    static thread_local ValueMapIntKey scratch;
    scratch.clear();
    return scratch;
}

const ValueMapIntKey& Value::asIntKeyMap() const { return const_cast<Value*>(this)->asIntKeyMap(); }

// Builds readable text by recursion: a vector holding 1, true and a NONE value gives [1, true,
// null]. Strings are written without quotes or escaping, so the result is not meant to be parsed
// back.
std::string Value::getDescription() const {
    switch (_type) {
        case Type::NONE:
            return "null";
        case Type::VECTOR: {
            std::string out = "[";
            for (size_t i = 0; i < _field.vectorVal->size(); ++i) {
                if (i) out += ", ";
                out += (*_field.vectorVal)[i].getDescription();
            }
            return out + "]";
        }
        case Type::MAP: {
            std::string out = "{";
            bool first = true;
            // Entries appear in the map's own iteration order; first only keeps a separator from
            // being written before the opening entry.
            for (const auto& kv : *_field.mapVal) {
                if (!first) out += ", ";
                first = false;
                out += kv.first + ": " + kv.second.getDescription();
            }
            return out + "}";
        }
        case Type::INT_KEY_MAP: {
            std::string out = "{";
            bool first = true;
            for (const auto& kv : *_field.intKeyMapVal) {
                if (!first) out += ", ";
                first = false;
                // Integer keys need converting to text before they can be joined; otherwise this
                // matches the MAP case.
                out += std::to_string(kv.first) + ": " + kv.second.getDescription();
            }
            return out + "}";
        }
        default:
            return asString();
    }
}

}  // namespace cocos2d

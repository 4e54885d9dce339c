#include "data/CSJsonDictionary.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "utils/Utilities.h"

namespace QvApp {
namespace Services {

using rapidjson::Value;

// The node points into doc's tree without owning it, so the two must be set together: a node
// without its document would dangle once the last other holder goes.
struct CSJsonDictionary::Impl {
    std::shared_ptr<rapidjson::Document> doc;  // keeps the tree alive for every view into it
    const Value* node = nullptr;

    // The empty key is answered before the object test, which lets the array getters work on a
    // root such as [1,2]. A member literally named "" can therefore not be reached by key.
    const Value* member(const std::string& key) const {
        if (!node) return nullptr;
        if (key.empty()) return node;
        if (!node->IsObject()) return nullptr;
        auto it = node->FindMember(rapidjson::StringRef(key.data(), key.size()));
        return it == node->MemberEnd() ? nullptr : &it->value;
    }
    const Value* element(const std::string& key, int index) const {
        const Value* arr = member(key);
        if (!arr || !arr->IsArray() || index < 0 || static_cast<rapidjson::SizeType>(index) >= arr->Size()) return nullptr;
        return &(*arr)[static_cast<rapidjson::SizeType>(index)];
    }
};

namespace {

// Integers are tried before the general number case, so 12345678901 keeps all its digits, while a
// fraction goes through float. JSON null, objects and arrays give an empty text.
std::string toText(const Value* v) {
    if (!v) return "";
    if (v->IsString()) return std::string(v->GetString(), v->GetStringLength());
    if (v->IsBool()) return v->GetBool() ? "true" : "false";
    if (v->IsInt64()) return std::to_string(v->GetInt64());
    if (v->IsUint64()) return std::to_string(v->GetUint64());
    if (v->IsNumber()) return QvApp::Common::Utilities::ftos(static_cast<float>(v->GetDouble()));
    return "";
}

// Writes `out` only on success, so callers must test the result before reading it.
bool toDouble(const Value* v, double& out) {
    if (!v) return false;
    if (v->IsNumber()) {
        out = v->GetDouble();
        return true;
    }
    if (v->IsString()) {
        const char* s = v->GetString();
        char* end = nullptr;
        double d = std::strtod(s, &end);
        if (end == s) return false;
        while (*end == ' ') ++end;
        // Trailing blanks are passed over, but other trailing text refuses the value: "12 " gives
        // 12, "12px" gives the getter's default.
        if (*end != '\0') return false;
        out = d;
        return true;
    }
    if (v->IsBool()) {
        out = v->GetBool() ? 1.0 : 0.0;
        return true;
    }
    return false;
}

int toInt(const Value* v, int def) {
    if (v && v->IsInt()) return v->GetInt();
    double d;
    // NaN compares false with everything and would slip past both range tests below, so it takes
    // the default here.
    if (!toDouble(v, d) || std::isnan(d)) return def;
    // Out-of-range numbers (1e10, "inf") saturate instead of overflowing the conversion.
    if (d >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (d <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    // Fractions are cut towards zero: 12.7 gives 12, "-3.9" gives -3.
    return static_cast<int>(d);
}

// Text must be one of the two words, in upper or lower case: "TRUE" is true, but the text "1"
// gives the default although the number 1 is true.
bool toBool(const Value* v, bool def) {
    if (!v) return def;
    if (v->IsBool()) return v->GetBool();
    if (v->IsString()) {
        std::string s(v->GetString());
        QvApp::Common::Utilities::tolower(s);
        if (s == "true") return true;
        if (s == "false") return false;
        return def;
    }
    if (v->IsNumber()) return v->GetDouble() != 0.0;
    return def;
}

}  // namespace

// An Impl is allocated even for an empty dictionary, so the methods use _impl without a null test.
CSJsonDictionary::CSJsonDictionary() : _impl(std::make_unique<Impl>()) {}
CSJsonDictionary::~CSJsonDictionary() = default;
CSJsonDictionary::CSJsonDictionary(const CSJsonDictionary& other) : _impl(std::make_unique<Impl>(*other._impl)) {}
CSJsonDictionary& CSJsonDictionary::operator=(const CSJsonDictionary& other) {
    if (this != &other) *_impl = *other._impl;
    return *this;
}

bool CSJsonDictionary::initWithDescription(const std::string& text) {
    // Parsing goes into a fresh document, so dictionaries taken from an earlier text keep their
    // own tree.
    auto doc = std::make_shared<rapidjson::Document>();
    doc->Parse(text.c_str(), text.size());
    if (doc->HasParseError()) {
        _impl->doc.reset();
        _impl->node = nullptr;
        return false;
    }
    _impl->doc = doc;
    _impl->node = doc.get();
    return true;
}

std::string CSJsonDictionary::getDescription() const {
    if (!_impl->node) return "";
    rapidjson::StringBuffer buf;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buf);
    _impl->node->Accept(writer);
    return std::string(buf.GetString(), buf.GetSize());
}

// A member whose value is JSON null still counts as present.
bool CSJsonDictionary::isKeyValidate(const std::string& key) const { return _impl->member(key) != nullptr; }

std::vector<std::string> CSJsonDictionary::getAllMemberNames() const {
    std::vector<std::string> names;
    if (_impl->node && _impl->node->IsObject())
        for (auto it = _impl->node->MemberBegin(); it != _impl->node->MemberEnd(); ++it)
            names.emplace_back(it->name.GetString(), it->name.GetStringLength());
    return names;
}

bool CSJsonDictionary::isObject() const { return _impl->node && _impl->node->IsObject(); }

void CSJsonDictionary::forEachMember(
    const std::function<void(const std::string& name, const CSJsonDictionary& value)>& visit) const {
    if (!_impl->node || !_impl->node->IsObject()) return;
    // One view and one name are reused for the whole walk, so a visitor that wants to keep a value
    // must copy the dictionary, not its address. It must not parse new text into the dictionary
    // being walked, because the loop reads that node again at each step.
    CSJsonDictionary view;
    view._impl->doc = _impl->doc;
    std::string name;
    for (auto it = _impl->node->MemberBegin(); it != _impl->node->MemberEnd(); ++it) {
        name.assign(it->name.GetString(), it->name.GetStringLength());
        view._impl->node = &it->value;
        visit(name, view);
    }
}

std::string CSJsonDictionary::getItemStringValue(const std::string& key) const { return toText(_impl->member(key)); }

int CSJsonDictionary::getItemIntValue(const std::string& key, int defaultValue) const {
    return toInt(_impl->member(key), defaultValue);
}

float CSJsonDictionary::getItemFloatValue(const std::string& key, float defaultValue) const {
    double d;
    return toDouble(_impl->member(key), d) ? static_cast<float>(d) : defaultValue;
}

double CSJsonDictionary::getItemDoubleValue(const std::string& key, double defaultValue) const {
    double d;
    return toDouble(_impl->member(key), d) ? d : defaultValue;
}

bool CSJsonDictionary::getItemBoolvalue(const std::string& key, bool defaultValue) const {
    return toBool(_impl->member(key), defaultValue);
}

// A missing key or a value that is not an array also counts 0, so a counting loop needs no test of
// its own.
int CSJsonDictionary::getArrayItemCount(const std::string& key) const {
    const Value* v = _impl->member(key);
    return v && v->IsArray() ? static_cast<int>(v->Size()) : 0;
}

CSJsonDictionary* CSJsonDictionary::getSubItemFromArray(const std::string& key, int index) const {
    const Value* v = _impl->element(key, index);
    // Plain values give null, so a loop over a mixed array must test each result.
    if (!v || !(v->IsObject() || v->IsArray())) return nullptr;
    auto* d = new CSJsonDictionary();
    d->_impl->doc = _impl->doc;
    d->_impl->node = v;
    return d;
}

std::string CSJsonDictionary::getSubStringFromArray(const std::string& key, int index) const {
    return toText(_impl->element(key, index));
}

int CSJsonDictionary::getIntValueFromArray(const std::string& key, int index, int defaultValue) const {
    return toInt(_impl->element(key, index), defaultValue);
}

float CSJsonDictionary::getFloatValueFromArray(const std::string& key, int index, float defaultValue) const {
    double d;
    return toDouble(_impl->element(key, index), d) ? static_cast<float>(d) : defaultValue;
}

bool CSJsonDictionary::getBoolValueFromArray(const std::string& key, int index, bool defaultValue) const {
    return toBool(_impl->element(key, index), defaultValue);
}

CSJsonDictionary* CSJsonDictionary::getSubDictionary(const std::string& key) const {
    const Value* v = _impl->member(key);
    // Unlike getSubItemFromArray, this refuses arrays; read an array member through the getters
    // that take a key and an index.
    if (!v || !v->IsObject()) return nullptr;
    auto* d = new CSJsonDictionary();
    d->_impl->doc = _impl->doc;
    d->_impl->node = v;
    return d;
}

}  // namespace Services
}  // namespace QvApp

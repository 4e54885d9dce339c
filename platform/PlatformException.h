#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace Platform {

// Result codes carried by platform failures.
constexpr int32_t E_FAIL = static_cast<int32_t>(0x80004005);
constexpr int32_t E_INVALIDARG = static_cast<int32_t>(0x80070057);

// A failed platform call: a result code and a text.
class Exception : public std::runtime_error {
public:
    Exception(int32_t hresult, const std::string& message) : std::runtime_error(message), _hresult(hresult) {}
    int32_t hresult() const { return _hresult; }

private:
    int32_t _hresult;
};

}  // namespace Platform

#pragma once

#include <cstddef>
#include <vector>

namespace cocos2d {

// A block of bytes read from a file (FileUtils::getDataFromFile). Owns its storage; copies copy it.
class Data {
public:
    static const Data Null;

    Data() = default;
    Data(const unsigned char* bytes, size_t size) { copy(bytes, size); }
    explicit Data(std::vector<unsigned char>&& bytes) : _bytes(std::move(bytes)) {}

    unsigned char* getBytes() { return _bytes.empty() ? nullptr : _bytes.data(); }
    const unsigned char* getBytes() const { return _bytes.empty() ? nullptr : _bytes.data(); }
    size_t getSize() const { return _bytes.size(); }
    bool isNull() const { return _bytes.empty(); }

    void copy(const unsigned char* bytes, size_t size) {
        if (bytes && size)
            _bytes.assign(bytes, bytes + size);
        else
            _bytes.clear();
    }
    void clear() { _bytes.clear(); }

    // The bytes as a vector, for code that prefers one.
    const std::vector<unsigned char>& asVector() const { return _bytes; }

private:
    std::vector<unsigned char> _bytes;
};

}  // namespace cocos2d

#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace cocos2d {

// A fast 64-bit running hash of plain bytes, for telling whether what a command draws changed
// between frames (not for security: collisions are only improbable).
class ContentHash {
public:
    void add(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        while (size >= 8) {
            uint64_t word;
            std::memcpy(&word, p, 8);
            mix(word);
            p += 8;
            size -= 8;
        }
        uint64_t tail = 0;
        if (size > 0) std::memcpy(&tail, p, size);
        mix(tail ^ (static_cast<uint64_t>(size) << 56));
    }
    template <typename T>
    void addValue(const T& value) {
        add(&value, sizeof(T));
    }
    uint64_t value() const {
        uint64_t h = _h;
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdULL;
        h ^= h >> 33;
        return h;
    }

private:
    void mix(uint64_t word) {
        word *= 0x87c37b91114253d5ULL;
        word = (word << 31) | (word >> 33);
        _h ^= word * 0x4cf5ad432745937fULL;
        _h = ((_h << 27) | (_h >> 37)) * 5 + 0x52dce729;
    }

    uint64_t _h = 0x9e3779b97f4a7c15ULL;
};

}  // namespace cocos2d

#pragma once

// The committed seed corpus of a fuzz target (tests/fuzz/corpus/<name>), for the tests that replay
// it in builds without libFuzzer: each input's file name and bytes, in no particular order. Read
// from $CURIOLA_SOURCE_DIR, else from the source tree this header belongs to; empty when the
// folder is missing.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace curiola::fuzz {

inline std::vector<std::pair<std::string, std::string>> readCorpus(const std::string& name) {
    const char* source = std::getenv("CURIOLA_SOURCE_DIR");
    const std::filesystem::path root = source
                                           ? std::filesystem::path(source)
                                           : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
    std::vector<std::pair<std::string, std::string>> inputs;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(root / "tests/fuzz/corpus" / name, ec)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        inputs.emplace_back(entry.path().filename().string(), text.str());
    }
    return inputs;
}

}  // namespace curiola::fuzz

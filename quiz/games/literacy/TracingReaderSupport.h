#pragma once

// What the readers of the tracing quizzes' own data files share: walking an array of entries and
// requesting a file through the data controller with one owner for the parsed record.

#include <memory>
#include <string>

#include "base/Log.h"
#include "data/CSJsonDictionary.h"
#include "data/DataController.h"

namespace QvApp {
namespace Quiz {
namespace TracingReaders {

// Calls fn with each entry of the array `key`, in array order. An entry that is neither an object
// nor an array is skipped with one log line naming the reader; a missing array has no entries.
template <class Fn>
void forEachEntry(const Services::CSJsonDictionary& dict, const std::string& key, const char* reader, Fn fn) {
    const int count = dict.getArrayItemCount(key);
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<Services::CSJsonDictionary> entry(dict.getSubItemFromArray(key, i));
        if (!entry) {
            cocos2d::log("%s: entry %d of \"%s\" is not an object, skipped", reader, i, key.c_str());
            continue;
        }
        fn(*entry);
    }
}

// The file at `path` read with `parser` (which returns a new T); null, after the data controller's
// log line, when the file is missing or is not JSON.
template <class T>
std::unique_ptr<T> request(const std::string& path, Services::JsonParser parser) {
    Services::Query query(path, parser);
    return std::unique_ptr<T>(static_cast<T*>(Services::DataController::getInstance()->Request(&query)));
}

}  // namespace TracingReaders
}  // namespace Quiz
}  // namespace QvApp

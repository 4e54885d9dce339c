#pragma once

#include <string>
#include <vector>

#include "data/CSJsonDictionary.h"

namespace QvApp {
namespace Services {

using JsonParser = void* (*)(CSJsonDictionary&);

// One request for a package JSON file. Callers create it with new and usually delete it after the call.
class Query {
public:
    Query() = default;
    explicit Query(const std::string& path, JsonParser p = nullptr, const std::string& server = "")
        : uri(path), parser(p), serverPath(server) {}
    virtual ~Query() = default;

    std::string uri;         // resource path of the file
    JsonParser parser = nullptr;
    std::string serverPath;  // kept for callers; files are always read locally
};

// Answer of RequestV2: the parser's result first, then what was read.
class ResponseSchema {
public:
    void* data = nullptr;
    std::string uri;
    std::string text;
};

// A sticker of the older sticker board, as kept by the legacy counters store.
struct LegacyStickerSchema {
    std::string imagePath;
    bool earned = false;
};
struct LegacyStickerSetSchema {
    std::string name;
    std::vector<LegacyStickerSchema*> stickers;
    ~LegacyStickerSetSchema() {
        for (auto* s : stickers) delete s;
    }
};

// Reads package JSON synchronously on the calling thread.
class DataController {
public:
    static DataController* getInstance();

    // Parser result for the query's file; null (and one log line) when the file is missing or its
    // text is not JSON. The parser gets the file's root dictionary.
    void* Request(Query* query, JsonParser parser);
    void* Request(Query* query) { return Request(query, query ? query->parser : nullptr); }
    // Same reading; the result wrapped in a new ResponseSchema (caller deletes). Null when the file
    // is missing or malformed or the query has no parser.
    ResponseSchema* RequestV2(Query* query);
    // Runs the query's parser on `text`. With no parser, reads the older sticker-set list
    // ({"stickerSets":[{"name","stickers":[{"image","earned"}]}]} or a bare array of sets) and
    // returns a new std::vector<LegacyStickerSetSchema*>*; null for text that is not such a list.
    void* ResponseDeserializer(const std::string& text, Query* query);

private:
    DataController() = default;
    bool load(const char* caller, Query* query, CSJsonDictionary& root, std::string* text = nullptr);
};

}  // namespace Services
}  // namespace QvApp

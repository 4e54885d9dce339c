/*
 * Turns JSON text, read from a resource file or passed in, into whatever object a parser function
 * builds. Request and RequestV2 share load, which reads and parses the file and logs the reason
 * when it fails; ResponseDeserializer needs no file and falls back on the sticker-set parser
 * below. Results are untyped pointers, so the caller must know which type its parser makes in
 * order to cast and free them.
 */
#include "data/DataController.h"

#include "base/Log.h"
#include "data/ResourceFile.h"

namespace QvApp {
namespace Services {

DataController* DataController::getInstance() {
    static DataController instance;
    return &instance;
}

bool DataController::load(const char* caller, Query* query, CSJsonDictionary& root, std::string* textOut) {
    if (!query) {
        cocos2d::log("DataController::%s: no query", caller);
        return false;
    }
    std::string text;
    if (!Common::readResourceText(query->uri, text)) {
        cocos2d::log("DataController::%s: file \"%s\" not found", caller, query->uri.c_str());
        return false;
    }
    if (!root.initWithDescription(text)) {
        cocos2d::log("DataController::%s: \"%s\" is not valid JSON", caller, query->uri.c_str());
        return false;
    }
    // The text can be moved out here because the parsed tree holds its own copy of the strings.
    if (textOut) *textOut = std::move(text);
    return true;
}

void* DataController::Request(Query* query, JsonParser parser) {
    // This root ends with the call; a parser that keeps part of it must copy the dictionary or the
    // values.
    CSJsonDictionary root;
    if (!load("Request", query, root)) return nullptr;
    if (!parser) return nullptr;
    return parser(root);
}

ResponseSchema* DataController::RequestV2(Query* query) {
    CSJsonDictionary root;
    std::string text;
    if (!load("RequestV2", query, root, &text)) return nullptr;
    auto* response = new ResponseSchema();
    response->uri = query->uri;
    response->text = std::move(text);
    // Without a parser the response is still returned, with data null and the text filled in.
    response->data = query->parser ? query->parser(root) : nullptr;
    return response;
}

namespace {
void* parseLegacyStickerSets(CSJsonDictionary& root) {
    std::string key = root.getArrayItemCount("stickerSets") > 0 ? "stickerSets" : "";
    int count = root.getArrayItemCount(key);
    // {"stickerSets":[]} gives an empty list, while {} and [] give null.
    if (count == 0 && !root.isKeyValidate("stickerSets")) {
        if (root.getArrayItemCount("") == 0) return nullptr;
    }
    // The vector does not own its sets: the caller deletes each set, which deletes its stickers,
    // and then the vector.
    auto* sets = new std::vector<LegacyStickerSetSchema*>();
    for (int i = 0; i < count; ++i) {
        CSJsonDictionary* s = root.getSubItemFromArray(key, i);
        if (!s) continue;
        auto* set = new LegacyStickerSetSchema();
        set->name = s->getItemStringValue("name");
        for (int j = 0, n = s->getArrayItemCount("stickers"); j < n; ++j) {
            CSJsonDictionary* st = s->getSubItemFromArray("stickers", j);
            if (!st) continue;
            auto* sticker = new LegacyStickerSchema();
            sticker->imagePath = st->getItemStringValue("image");
            sticker->earned = st->getItemBoolvalue("earned", false);
            set->stickers.push_back(sticker);
            delete st;
        }
        sets->push_back(set);
        delete s;
    }
    return sets;
}
}  // namespace

void* DataController::ResponseDeserializer(const std::string& text, Query* query) {
    CSJsonDictionary root;
    if (!root.initWithDescription(text)) {
        cocos2d::log("DataController::ResponseDeserializer: text is not valid JSON");
        return nullptr;
    }
    JsonParser parser = query && query->parser ? query->parser : parseLegacyStickerSets;
    return parser(root);
}

}  // namespace Services
}  // namespace QvApp

/*
 * Parses the pictures' JSON into a map on first use, and cuts a texture's path down to what
 * follows its screen-class folder, the form in which the map is keyed.
 */
#include "PictureRecords.h"

#include <rapidjson/document.h>

#include <fstream>
#include <sstream>

#include "TestEnv.h"

namespace curiola::games {

const std::unordered_map<std::string, PictureRecord>& pictureRecords() {
    static const std::unordered_map<std::string, PictureRecord> loaded = [] {
        std::unordered_map<std::string, PictureRecord> out;
        std::ifstream in(curiola::test::binaryDir() + "/content-work/facing.json");
        std::stringstream text;
        text << in.rdbuf();
        rapidjson::Document doc;
        doc.Parse(text.str().c_str());
        // A file that did not open leaves the text empty, which counts as a parse error, so it
        // ends here with an empty map too.
        if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("pictures") || !doc["pictures"].IsObject())
            return out;
        auto text_of = [](const rapidjson::Value& v, const char* key) {
            return v.HasMember(key) && v[key].IsString() ? std::string(v[key].GetString()) : std::string();
        };
        for (auto it = doc["pictures"].MemberBegin(); it != doc["pictures"].MemberEnd(); ++it) {
            const auto& v = it->value;
            if (!v.IsObject()) continue;
            PictureRecord r;
            r.facing = text_of(v, "facing");
            // A missing or non-string "anim" reads as "", so the picture does not spin.
            r.spins = text_of(v, "anim") == "spin";
            if (v.HasMember("own") && v["own"].IsArray())
                for (const auto& part : v["own"].GetArray())
                    if (part.IsString()) r.own.insert(part.GetString());
            r.laid = text_of(v, "laid");
            r.one = text_of(v, "one");
            // When a name occurs twice, emplace keeps the first record.
            out.emplace(it->name.GetString(), std::move(r));
        }
        return out;
    }();
    return loaded;
}

std::string packPath(const std::string& file) {
    // The closing slash keeps "/ipad/" from matching "/ipadhd/". In "/a/ipad/b/c.png" the match at
    // 2 plus its length 6 leaves "b/c.png".
    for (const char* cls : {"/ipadhd/", "/ipad/", "/iphone/"}) {
        const auto at = file.rfind(cls);
        if (at != std::string::npos) return file.substr(at + std::char_traits<char>::length(cls));
    }
    return "";
}

}  // namespace curiola::games

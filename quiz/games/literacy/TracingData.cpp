/*
 * Turns a tracing file's "positions" array into a map from id to point list and looks lists up in
 * it. loadTracingData hands parseTracingData to the data controller as a callback and takes the
 * record it returns into one owner. A file that cannot be read and an id that is not in the map
 * both end in an empty result and a log line.
 */
#include "games/literacy/TracingData.h"

#include "games/literacy/TracingReaderSupport.h"

namespace QvApp {
namespace Quiz {

using Services::CSJsonDictionary;

namespace {
const char* const kReader = "parseTracingData";
}

void* parseTracingData(CSJsonDictionary& root) {
    // The record leaves as void* and is cast back by request, so the type created here must stay
    // the template argument used in loadTracingData.
    auto* data = new TracingData();
    TracingReaders::forEachEntry(root, "positions", kReader, [&](const CSJsonDictionary& entry) {
        std::vector<cocos2d::Vec2> points;
        TracingReaders::forEachEntry(entry, "points", kReader, [&](const CSJsonDictionary& point) {
            points.emplace_back(static_cast<float>(point.getItemDoubleValue("x", 0.0)),
                                static_cast<float>(point.getItemDoubleValue("y", 0.0)));
        });
        data->emplace(entry.getItemStringValue("id"), std::move(points));  // the first entry of an id stays
    });
    return data;
}

TracingData loadTracingData(const std::string& path) {
    std::unique_ptr<TracingData> data = TracingReaders::request<TracingData>(path, &parseTracingData);
    if (!data) {
        cocos2d::log("loadTracingData: no tracing data in \"%s\", no candy positions", path.c_str());
        return TracingData();
    }
    // The map is moved out, not copied; the emptied record is freed with its unique_ptr on return.
    return std::move(*data);
}

std::vector<cocos2d::Vec2> candyPositionsFor(const TracingData& data, const std::string& id) {
    auto it = data.find(id);
    if (it != data.end()) return it->second;
    cocos2d::log("candyPositionsFor: no tracing data for \"%s\", no candy positions", id.c_str());
    return {};
}

}  // namespace Quiz
}  // namespace QvApp

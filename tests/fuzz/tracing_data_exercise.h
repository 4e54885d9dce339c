#pragma once

// One pass of a text through the readers of the literacy quizzes' data files: the quiz file of the
// picture tracing quiz, the interacting objects, the tracing data, the sight-word file and the
// colouring pages' quiz file in its three layouts, the world quizzes' body-parts and robot files,
// sort it out's quiz file and the jigsaw puzzle's quiz file. Returns an empty string when
// every rule holds (or the text is not JSON, which the data controller refuses before any reader
// runs), else the rule that broke. Shared by the libFuzzer target and the corpus replay test.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/CSJsonDictionary.h"
#include "framework/ColorQuizData.h"
#include "games/literacy/InteractingObjectSet.h"
#include "games/literacy/SightWordsQuiz.h"
#include "games/literacy/TracingData.h"
#include "games/literacy/TracingQuizData.h"
#include "games/matching/SortItOut.h"
#include "games/puzzles/FindDifferencesQuizData.h"
#include "games/puzzles/JigsawPuzzleData.h"
#include "games/world/BodyPartsQuizData.h"
#include "games/world/RobotObjectData.h"

namespace curiola::fuzz {

inline std::string exerciseTracingReaders(const std::string& text) {
    using namespace QvApp::Quiz;
    QvApp::Services::CSJsonDictionary root;
    if (!root.initWithDescription(text)) return "";

    std::unique_ptr<TracingQuizData> quiz(static_cast<TracingQuizData*>(parseTracingQuizData(root)));
    if (!quiz) return "parseTracingQuizData returned null";
    if (quiz->sets.size() > static_cast<size_t>(root.getArrayItemCount("sets"))) return "more sets than entries";
    if (quiz->colorSets.size() > static_cast<size_t>(root.getArrayItemCount("colorSets")))
        return "more colour entries than entries";

    std::unique_ptr<InteractingObjectSet> objects(
        static_cast<InteractingObjectSet*>(parseInteractingObjects(root)));
    if (!objects) return "parseInteractingObjects returned null";
    if (objects->objectList.size() > static_cast<size_t>(root.getArrayItemCount("objectList")))
        return "more interacting objects than entries";

    std::unique_ptr<TracingData> tracing(static_cast<TracingData*>(parseTracingData(root)));
    if (!tracing) return "parseTracingData returned null";
    // Each id keeps the points of its first entry; no id comes from nowhere.
    std::set<std::string> seen;
    const int entries = root.getArrayItemCount("positions");
    for (int i = 0; i < entries; ++i) {
        std::unique_ptr<QvApp::Services::CSJsonDictionary> entry(root.getSubItemFromArray("positions", i));
        if (!entry) continue;
        const std::string id = entry->getItemStringValue("id");
        if (!seen.insert(id).second) continue;
        auto it = tracing->find(id);
        if (it == tracing->end()) return "an entry's id is missing from the map";
        if (it->second.size() > static_cast<size_t>(entry->getArrayItemCount("points")))
            return "more points than the first entry lists";
        if (candyPositionsFor(*tracing, id) != it->second) return "candyPositionsFor disagrees with the map";
    }
    if (tracing->size() != seen.size()) return "the map holds ids of no entry";

    std::unique_ptr<std::vector<SightWord>> words(static_cast<std::vector<SightWord>*>(parseSightWords(root)));
    if (!words) return "parseSightWords returned null";
    if (words->size() > static_cast<size_t>(root.getArrayItemCount("sightWords")))
        return "more sight words than entries";
    for (const SightWord& w : *words)
        if (w.word.empty()) return "a sight word without its word";
    for (auto* parser : {&parseColorQuizData, &parseColorQuizDataShort, &parseColorQuizDataWithQuizType}) {
        std::unique_ptr<ColorQuizData> colour(static_cast<ColorQuizData*>(parser(root)));
        if (!colour) return "a colour quiz reader returned null";
        if (colour->sets.size() > static_cast<size_t>(root.getArrayItemCount("sets"))) return "more colour sets than entries";
        if (colour->objects.size() > static_cast<size_t>(root.getArrayItemCount("objectsList")))
            return "more colour objects than entries";
        if (colour->colorSets.size() > static_cast<size_t>(root.getArrayItemCount("colorSets")))
            return "more palette entries than entries";
        // The playability check must answer without touching anything out of range.
        (void)isColorQuizPlayable(*colour, "fuzz");
    }

    std::unique_ptr<BodyPartsQuizData> body(static_cast<BodyPartsQuizData*>(parseBodyPartsQuizData(root)));
    if (!body) return "parseBodyPartsQuizData returned null";
    if (body->sets.size() > static_cast<size_t>(root.getArrayItemCount("sets"))) return "more body-parts sets than entries";
    for (const auto& [list, key] : {std::pair<const std::vector<BodyPartsItem>*, const char*>{&body->eyes, "eyes"},
                                    {&body->hairs, "hairs"}, {&body->specs, "specs"}, {&body->dresses, "dresses"}})
        if (list->size() > static_cast<size_t>(root.getArrayItemCount(key))) return std::string("more ") + key + " than entries";
    // A figure that can be dressed has an item in every list.
    const std::string empty = body->firstEmptyList();
    if (empty.empty() && (body->sets.empty() || body->eyes.empty() || body->dresses.empty())) return "an empty list passed as complete";

    std::unique_ptr<RobotObjectData> robots(static_cast<RobotObjectData*>(parseRobotObjectData(root)));
    if (!robots) return "parseRobotObjectData returned null";
    if (robots->robots.size() > static_cast<size_t>(root.getArrayItemCount("robotList"))) return "more robots than entries";

    std::unique_ptr<SortItOutData> sorting(static_cast<SortItOutData*>(SortItOut::parseSortItOutData(root)));
    if (!sorting) return "parseSortItOutData returned null";
    if (sorting->sets.size() > static_cast<size_t>(root.getArrayItemCount("sets"))) return "more sort sets than entries";

    std::unique_ptr<JigsawPuzzleData> jigsaw(static_cast<JigsawPuzzleData*>(parseJigsawPuzzleData(root)));
    if (!jigsaw) return "parseJigsawPuzzleData returned null";
    if (jigsaw->images.size() > static_cast<size_t>(root.getArrayItemCount("images"))) return "more images than entries";
    for (const JigsawPuzzleImage& image : jigsaw->images)
        if (image.name.empty()) return "a jigsaw image without its picture";

    std::unique_ptr<FindDifferencesQuizData> differences(
        static_cast<FindDifferencesQuizData*>(parseFindDifferencesData(root)));
    if (!differences) return "parseFindDifferencesData returned null";
    if (differences->sets.size() > static_cast<size_t>(root.getArrayItemCount("sets"))) return "more difference sets than entries";
    return "";
}

}  // namespace curiola::fuzz

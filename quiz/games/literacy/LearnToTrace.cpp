#include "games/literacy/LearnToTrace.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <new>

#include "base/Log.h"
#include "controls/ColorPicker.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "games/literacy/TracingQuizData.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

using Common::ResourceLoader;
using Common::Utilities;

namespace {
const char* const kQuizName = "LearnToTrace";
const char* const kModes[] = {"word_number", "word_letter", "word_shape"};
constexpr int kModeCount = 3;
const char* const kOutline = "quiz";
}  // namespace

LearnToTrace* LearnToTrace::create() { return createQuizLayer<LearnToTrace>(); }

LearnToTrace::~LearnToTrace() = default;

bool LearnToTrace::isPlayable(const TracingQuizData& data) {
    if (static_cast<int>(data.sets.size()) < kModeCount) {
        cocos2d::log("%s: the quiz file has %d sets, the number, letter and shape sets are needed", kQuizName,
                     static_cast<int>(data.sets.size()));
        return false;
    }
    for (int mode = 0; mode < kModeCount; ++mode) {
        const TracingQuizSet& set = data.sets[static_cast<size_t>(mode)];
        if (set.objects.empty()) {
            cocos2d::log("%s: set %d has no pictures", kQuizName, mode);
            return false;
        }
        for (size_t i = 0; i < set.objects.size(); ++i) {
            const auto& images = set.objects[i].imageSet;
            if (std::none_of(images.begin(), images.end(), [](const TracingQuizImage& im) { return im.type == kOutline; })) {
                cocos2d::log("%s: set %d, picture %d has no outline to trace", kQuizName, mode, static_cast<int>(i));
                return false;
            }
        }
    }
    return true;
}

Schema::AttributeQuizSchema* LearnToTrace::getData() {
    // The parsed file has one owner here; the question record copies what it needs.
    std::unique_ptr<TracingQuizData> data(
        static_cast<TracingQuizData*>(requestQuizDataWithParser(kQuizName, &parseTracingQuizData)));
    if (!data || !isPlayable(*data)) return nullptr;

    const int mode = Utilities::getRandomNumberWithinRange(0, kModeCount);
    const TracingQuizSet& set = data->sets[static_cast<size_t>(mode)];
    if (data->isFullBleed) applyFullBleed();

    const cocos2d::Size area = getQuizAreaSize();
    const float W = area.width, H = area.height - (data->isFullBleed ? 36.0f : 0.0f);
    const cocos2d::Vec2 o = getQuizAreaOrigin();
    const int cx = static_cast<int>(W / 2 + o.x), cy = static_cast<int>(H / 2 + o.y);
    const int pick = Utilities::getRandomNumberWithinRange(0, static_cast<int>(set.objects.size()));
    const TracingQuizObject& picture = set.objects[static_cast<size_t>(pick)];

    auto* record = new Schema::AttributeQuizSchema();
    record->backgroundUri = picture.background;
    record->questionBarColor = data->titleBGColor;

    ResourceLoader* loader = ResourceLoader::getInstance();
    std::string word = Utilities::trim(loader->format(loader->getLocString(kModes[mode]), ""));
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    record->questionText = loader->format(loader->getLocString(set.question), word);
    record->questionAudio = loader->getAudio(loader->format(set.bgMusic, word));

    for (size_t i = 0; i < data->colorSets.size(); ++i) {
        auto* entry = new Schema::ColorBoardSchema(data->colorSets[i]);
        entry->y = static_cast<float>(static_cast<int>(entry->y - H / 2));
        entry->x = static_cast<float>(i < 3 ? static_cast<int>(W / 2 - entry->x) : static_cast<int>(entry->x - W / 2));
        record->colorBoards.push_back(entry);
    }

    for (const TracingQuizImage& image : picture.imageSet) {
        auto* sprite = new Schema::AttributeSpriteSchema();
        sprite->imageUri = data->directory + image.img;
        sprite->alternateImageUri = sprite->imageUri;
        sprite->scale = 0.8f;
        sprite->position = cocos2d::Vec2(static_cast<float>(cx + image.x), static_cast<float>(cy + image.y));
        sprite->zOrder = image.zIndex;
        if (image.type == kOutline) {
            sprite->traceStart = cocos2d::Vec2(static_cast<float>(image.sx), static_cast<float>(image.sy));
            sprite->revealOnTraceComplete = false;
            addTextureToRelease(sprite->imageUri);
        } else {
            sprite->revealOnTraceComplete = true;
        }
        record->spriteSchemas.push_back(sprite);
    }
    record->matchKeys = {"colored_object"};
    return record;
}

void LearnToTrace::loadView(Schema::AttributeQuizSchema* quiz) {
    initWithColor(cocos2d::Color4B(255, 255, 255, 255));
    for (Schema::AttributeSpriteSchema* schema : quiz->spriteSchemas) {
        AttributeQuizBaseSprite* sprite = AttributeQuizBaseSprite::create();
        if (!sprite || !sprite->initWithUri(schema->imageUri)) {
            cocos2d::log("%s: cannot show \"%s\"", kQuizName, schema->imageUri.c_str());
            continue;
        }
        sprite->setScale(0.8f);
        sprite->setPosition(schema->position);
        if (!schema->revealOnTraceComplete) {
            sprite->setOpacity(255);
            sprite->traceable = true;
            sprite->generateTracePath(schema->traceStart);
            pendingSolutions.push_back(sprite);
            holes.push_back(sprite);
            sprites.push_back(sprite);
        } else {
            sprite->setOpacity(0);  // the reveal brings in a copy of its own
        }
        addChild(sprite, schema->zOrder);
    }
    if (cocos2d::Node* board = Controls::ColorPicker::getInstance()->getColorBoard(quiz->colorBoards))
        addChild(board, 6000);
}

}  // namespace Quiz
}  // namespace QvApp

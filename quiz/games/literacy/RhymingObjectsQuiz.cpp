/*
 * Builds a rhyming question from one object set and answers the taps on it. getData shuffles the
 * set, chooseObjects picks the buttons and puts the card's object last, and createOptions turns
 * that list into sprite records, which loadView lays out at their stored positions. Each record
 * keeps its object's name in uri, and the tap handlers read it back through wordAudioId to find
 * the spoken word. The card colour and the audio prefix are set in getData, so it has to run
 * before a tap can be answered.
 */
#include "games/literacy/RhymingObjectsQuiz.h"

#include <algorithm>
#include <new>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "controls/ColorPicker.h"
#include "controls/LayoutHelper.h"
#include "dom/DomUtils.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/literacy/WordQuizSupport.h"
#include "resources/AudioManager.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "sprites/PotpourriSprite.h"
#include "utils/Url.h"

namespace QvApp {
namespace Quiz {

using Common::DomUtils;
using Common::Utilities;
using Schema::RealWorldObjectSchema;
using namespace cocos2d;

RhymingObjectsQuiz* RhymingObjectsQuiz::create() { return createQuizLayer<RhymingObjectsQuiz>(); }

std::vector<RealWorldObjectSchema*> RhymingObjectsQuiz::chooseObjects(std::vector<RealWorldObjectSchema*> pool) {
    std::vector<RealWorldObjectSchema*> taken;
    if (pool.empty()) return taken;
    RealWorldObjectSchema* card = pool.front();
    const std::string group = card->rhymeGroup;
    size_t i = 1;
    // Starts at 1 because entry 0 is the card itself. With the pool cat, sun, hat, dog, bat, pig
    // and cat as the card, this walk takes hat and bat and the next one takes sun and dog, which
    // makes four.
    for (int found = 0; i < pool.size() && found < RhymeCount; ++i)
        if (pool[i]->rhymeGroup == group) {
            taken.push_back(pool[i]);
            ++found;
        }
    // The other buttons rhyme neither with the card nor with each other: a second rhyming pair on
    // the board would be a true answer the round turns down.
    auto rhymesWithTaken = [&taken](const RealWorldObjectSchema* o) {
        return std::any_of(taken.begin(), taken.end(),
                           [o](const RealWorldObjectSchema* t) { return t->rhymeGroup == o->rhymeGroup; });
    };
    // Starting at 0 is harmless: the card has its own rhyme group, so the first test passes over
    // it. j outlives the loop because the step after it looks at the entry where the walk stopped;
    // if fewer than two others were found, j equals pool.size() and that step adds nothing.
    size_t j = 0;
    for (int found = 0; j < pool.size() && found < OtherCount; ++j)
        if (pool[j]->rhymeGroup != group && !rhymesWithTaken(pool[j])) {
            taken.push_back(pool[j]);
            ++found;
        }
    // One more object where the walk stopped, when the pool still has one there that rhymes with
    // no button yet.
    if (static_cast<int>(taken.size()) < OptionCount && j < pool.size() &&
        std::find(taken.begin(), taken.end(), pool[j]) == taken.end() && pool[j] != card &&
        !rhymesWithTaken(pool[j]))
        taken.push_back(pool[j]);
    // Only the options are shuffled. The card is appended afterwards because createOptions takes
    // the last entry as the card.
    shuffleList(taken);
    taken.push_back(card);
    return taken;
}

Schema::AttributeQuizSchema* RhymingObjectsQuiz::getData() {
    _quizName = launchQuizName();
    _set = openPlayData().set;
    if (!_set) return nullptr;
    // Has to come before the grid is laid out below, which measures the quiz area.
    if (_set->isFullBleed) applyFullBleed();

    _quiz = createSetQuestionSchema(*_set);
    // A found button says its word 0.8 seconds after the tap, so the end of the quiz has to wait
    // longer than that for the last word to be heard.
    setEndOfQuizDelay(2.0f);
    std::vector<std::string> colours = Controls::ColorPicker::getInstance()->getRandUISafeLightColorV1List();
    shuffleList(colours);
    // White is the fallback for an empty palette, on which front() would be undefined.
    _cardColor = colours.empty() ? "ffffff" : colours.front();
    _rhymeAudioPrefix = _set->customKey2;

    const Vec2 origin = Utilities::getVisibleOrigin();
    // Two columns by two rows give four locations, one for each of the OptionCount buttons.
    _grid = Controls::LayoutHelper::getLocationsInGrid(origin, getQuizAreaSize().height - 32,
                                                       Utilities::getVisibleSize().width, Controls::LayoutGrid::Kind9,
                                                       2, 2);

    std::vector<RealWorldObjectSchema*> pool = objectsOfSet(_set->objectSrc);
    shuffleList(pool);
    const std::vector<RealWorldObjectSchema*> objects = chooseObjects(pool);
    // The card is counted too: a size of 1 is a card without a single button, and 0 means that the
    // set gave no objects.
    if (objects.size() < 2) {
        logCannotBuild(_quizName, _set, "fewer than two objects in \"" + _set->objectSrc + "\"");
        discardQuestion(_quiz);  // its records are not the layer's yet
        return nullptr;
    }
    createOptions(objects);
    return _quiz;
}

void RhymingObjectsQuiz::createOptions(const std::vector<RealWorldObjectSchema*>& objects) {
    // Ten points less than the cell each way keeps neighbours apart: a cell of 200 by 150 gives a
    // picture fitted into 190 by 140.
    const Size cell(_grid->cellSize.width - 10, _grid->cellSize.height - 10);
    const RealWorldObjectSchema* card = objects.back();
    _rhymeGroup = card->rhymeGroup;
    // i + 1 leaves out the card at the back, and the second bound keeps i within the four grid
    // locations.
    for (size_t i = 0; i + 1 < objects.size() && i < static_cast<size_t>(OptionCount); ++i) {
        RealWorldObjectSchema* o = objects[i];
        std::string word = wordOf(o, "rhyming");
        std::string uri = Common::PotpourriSprite::getBundleSpriteUri(
            "quizchrome_set1_circular_frame_1", "quizchrome_set1_blured_circle_innerbox", o->id,
            Utilities::toupper(word), "ffffff");
        Common::Url url(uri);
        url.addParam("titleFontSize", "10");
        auto* record = createObjectSpriteSchema(o, _grid->locations[i]);
        record->imageUri = url.getUri();
        record->fitSize = cell;
        // Holds the object's name rather than a picture's address, since wordAudioId builds the
        // audio id from it. The picture itself is in imageUri.
        record->uri = o->name;
        record->selector = "rhymeOption";
        record->isSolution = o->rhymeGroup == _rhymeGroup;
        _quiz->spriteSchemas.push_back(record);
    }
    // The card stands in the middle of the four buttons.
    std::string word = wordOf(card, "rhyming");
    std::string uri = Common::PotpourriSprite::getBundleSpriteUri(
        "quizchrome_set1_blured_box", "quizchrome_set1_blured_box_innerbox", card->id, Utilities::toupper(word),
        "ffffff");
    uri = Common::Url::updateParam(uri, "bgColor", _cardColor);
    // The card's white ground is the inner box's upper four fifths, the word below it: the picture
    // keeps a margin so that a picture filling its square (a bee's legs) stays on the white.
    uri = Common::Url::updateParam(uri, "innerPadding", "0.4");
    auto* record = createObjectSpriteSchema(const_cast<RealWorldObjectSchema*>(card),
                                            Vec2(_grid->rect.getMidX(), _grid->rect.getMidY()));
    record->imageUri = uri;
    record->fitSize = cell;
    record->uri = card->name;
    record->selector = "rhymeCard";
    _quiz->spriteSchemas.push_back(record);
}

void RhymingObjectsQuiz::loadView(Schema::AttributeQuizSchema* quiz) { loadViewWithAbsolutePositions(this, quiz); }

// Joins the set's prefix, an underscore and the canonical form of the record's name. A node
// without a record gives an empty string.
std::string RhymingObjectsQuiz::wordAudioId(Node* node) const {
    Schema::AttributeSpriteSchema* record = getSchema(node);
    return record ? _rhymeAudioPrefix + "_" + Utilities::getCanonicalName("rhyming", record->uri) : std::string();
}

void RhymingObjectsQuiz::onSolutionSpriteClicked(Node* node) {
    if (!node) return;
    const std::string audio = Common::ResourceLoader::getInstance()->getAudio(wordAudioId(node));
    if (Node* background = DomUtils::getChildByTagRecursive(node, 8888))
        background->setColor(Utilities::parseHexColor(_cardColor));
    // The sequence runs on the layer and plays the word after 0.8 seconds. audio is captured by
    // value because the local string is gone by then.
    runAction(Sequence::create(CallFunc::create([this, node] { showSparkle(node); }), DelayTime::create(0.8f),
                               CallFunc::create([audio] {
                                   if (!audio.empty()) Services::AudioManager::getInstance()->playEffect(audio, false);
                               }),
                               nullptr));
    showSparkle(node);
    AttributeBasedQuizLayer::onSolutionSpriteClicked(node);
}

// Does not pass the tap on to the base class, so the attempt is counted here. Silent records and
// nodes without a record are ignored and cost no attempt.
void RhymingObjectsQuiz::onNonSolutionSpriteClicked(Node* node) {
    Schema::AttributeSpriteSchema* record = getSchema(node);
    if (!record || record->isSilent) return;
    incrementWrongAttempts();
    Services::AudioManager::getInstance()->playAudioFromId(wordAudioId(node));
}

}  // namespace Quiz
}  // namespace QvApp

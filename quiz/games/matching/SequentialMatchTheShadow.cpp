/*
 * Builds a spelling round in which shuffled letters are dragged onto a row of shadows that spells
 * a word. The constructor reads the letter case from the user store; getData then picks the next
 * word, lays out two rows of places, and has createLetterSchemas turn the characters into pairs of
 * a draggable letter and a shadow. The toggle only stores the other case and raises the skip
 * event, so letterCase stays fixed for the life of a layer. The ending reads wordObject and
 * wordObjectPosition, which getData sets, so getData has to come first. The word counter is static
 * and carries on from one layer to the next.
 */
#include "games/matching/SequentialMatchTheShadow.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Sprite.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/Log.h"
#include "controls/LayoutHelper.h"
#include "controls/TouchableSprite.h"
#include "framework/PermutationShuffle.h"
#include "framework/QuizData.h"
#include "framework/QuizEvents.h"
#include "framework/QuizLayerRoutines.h"
#include "games/matching/RoundRules.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "resources/AudioManager.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "storage/DataStore.h"
#include "utils/Utilities.h"

using namespace cocos2d;

namespace QvApp {
namespace Quiz {

using Common::Utilities;
using Schema::AttributeQuizSchema;
using Schema::AttributeSpriteSchema;
using Schema::RealWorldObjectSchema;

namespace {

const char* const kCaseKey = "SequentialMatchTheShadowType";
const char* const kLowerCase = "lowerCaseLetters";
const char* const kUpperCase = "uppercaseLetters";
const std::vector<std::string> kBackgrounds = {"background_bubbles",         "background_clouds",     "background_grassland",
                                               "background_green_landscape", "background_life_cycle", "background_sky"};

}  // namespace

SequentialMatchTheShadow* SequentialMatchTheShadow::create() { return createQuizLayer<SequentialMatchTheShadow>(); }

SequentialMatchTheShadow::SequentialMatchTheShadow() {
    letterCase = Storage::DataStoreManager::getInstance()->getUser()->getKey(kCaseKey);
    // A user with no stored choice starts in lower case. getData and createLetterSchemas compare
    // letterCase with kLowerCase, so it has to be settled here, before either runs.
    if (letterCase.empty()) letterCase = kLowerCase;
}

// The counter moves before it is returned, so with three words the first calls give 1, 2, 0, 1.
// The remainder also brings it back into range when the next set is smaller: a counter of 4 with n
// = 3 gives 5 % 3 = 2. An n of zero or less gives 0 and leaves the counter alone.
int SequentialMatchTheShadow::nextWordIndex(int n) {
    static int counter = 0;
    if (n <= 0) return 0;
    counter = (counter + 1) % n;
    return counter;
}

AttributeQuizSchema* SequentialMatchTheShadow::getData() {
    PlaySetChoice choice;
    choice.fullBleed = true;
    currentSet = openPlayData(choice).set;
    if (!currentSet) return nullptr;
    setPanelAdWanted(true);
    const std::vector<RealWorldObjectSchema*> objects = Matching::catalogueObjects(currentSet, currentSet->objects);
    // This check has to stand before the indexing below: for an empty list nextWordIndex returns
    // 0, and objects[0] would not exist.
    Matching::requireObjects(currentSet, objects.size(), 1, "one-word");
    wordObject = objects[static_cast<size_t>(nextWordIndex(static_cast<int>(objects.size())))];

    // The word as the catalogue names the object, in capitals, one letter each.
    std::string word = resourceLoader->getLocString(wordObject->name);
    Utilities::toupper(word);
    std::vector<std::string> letters;
    // Each char gets its own entry, spaces and hyphens included, so that an index in letters is
    // also a column in both rows.
    for (char c : word) letters.emplace_back(1, c);

    const Vec2 o = Utilities::getVisibleOrigin();
    const Size v = Utilities::getVisibleSize();
    // On a visible area of 1000 by 600 at the origin, this is x from 125 to 875 and y from 10 to
    // 564. The upper row takes the half from 287 up, the lower row the half from 10 up.
    const Rect area(o.x + 0.125f * v.width, o.y + 10, 0.75f * v.width, v.height - 36 - 10);
    auto row = [&](float y) {
        // The column count is at least 1, so an empty word does not ask for a grid with no
        // columns.
        return Controls::LayoutHelper::getLocationsInGrid(Rect(area.getMinX(), y, area.size.width, area.size.height / 2),
                                                          Controls::LayoutGrid::Kind6, 1, static_cast<int>(std::max<size_t>(1, letters.size())))
            ->locations;
    };
    upperRow = row(area.getMinY() + area.size.height / 2);
    lowerRow = row(area.getMinY());
    // Three quarters up the area is the middle of the upper row, which the letters leave as they
    // are dragged down to their shadows.
    wordObjectPosition = Vec2(area.getMinX() + 0.5f * area.size.width, area.getMinY() + 0.75f * area.size.height);

    auto* toggle = Controls::ToggleButton::create(
        "common/chrome/quiz/toggle_lower_case.png", "common/chrome/quiz/toggle_upper_case.png",
        [this](Ref*, ui::Widget::TouchEventType) { onLetterCaseToggled(); }, letterCase == kLowerCase);
    if (toggle) {
        toggle->setPosition(getQuizAreaOrigin().x + 0.8f * toggle->getContentSize().width, getQuizAreaOrigin().y + 0.5f * getQuizAreaSize().height);
        toggle->setName("letterCaseToggle");
        addChild(toggle, 5050);
    }

    // The unique_ptr frees the schema if anything throws before release() hands it to the caller.
    std::unique_ptr<AttributeQuizSchema> quiz(createSetQuestionSchema(*currentSet));
    quiz->matchKeys.push_back(HoleKeys::PegHoleHash);
    for (AttributeSpriteSchema* r : createLetterSchemas(letters)) quiz->spriteSchemas.push_back(r);
    // The list is empty only when not one character of the word had a letter object.
    if (quiz->spriteSchemas.empty()) Matching::skipRound(currentSet, "no letter object for any letter of \"" + word + "\"");
    // The upper bound is exclusive, so 0 to 5 are drawn for the six backgrounds. It has to change
    // with the length of kBackgrounds: a longer list would leave its new entries undrawn, and a
    // shorter one could make at() throw.
    quiz->backgroundUri = Utilities::format("common/backgrounds/background_fullbleed/{0}.png",
                                            kBackgrounds.at(static_cast<size_t>(Utilities::getRandomNumberWithinRange(0, 6))));
    quiz->showsQuestionBar = true;
    return quiz.release();
}

std::vector<AttributeSpriteSchema*> SequentialMatchTheShadow::createLetterSchemas(const std::vector<std::string>& letters) {
    const std::string pattern = letterCase == kLowerCase ? "alphabet_set32_x_large_{0}" : "alphabet_set28_{0}";
    auto* store = RealWorld::RealWorldObjectMetaInfoStore::getInstance();
    // The word's letter objects and the places they spell it at.
    std::vector<RealWorldObjectSchema*> spelled;
    std::vector<size_t> places;
    for (size_t i = 0; i < letters.size() && i < upperRow.size() && i < lowerRow.size(); ++i) {
        std::string id = Utilities::format(pattern, letters[i]);
        // The whole id is lowered because the word was put in capitals: "C" in lower case mode
        // becomes "alphabet_set32_x_large_c". The lambda takes an unsigned char because tolower is
        // undefined for negative values, which a plain char can hold for bytes above 127.
        std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        RealWorldObjectSchema* letter = store->getObject(id);
        if (!letter) {
            // A space, a hyphen or an accented letter has no letter object: its place stays empty.
            log("SequentialMatchTheShadow: no letter object \"%s\"; the character is left out", id.c_str());
            continue;
        }
        spelled.push_back(letter);
        // spelled and places grow together, so entry k of one belongs to entry k of the other. For
        // "A-B" with no object for the hyphen, places is 0, 2 and column 1 stays open in both
        // rows.
        places.push_back(i);
    }
    // The shadows spell the word below; the letters above stand out of its order, else each letter
    // would stand over its own shadow and the word would read before the child moves one.
    std::vector<RealWorldObjectSchema*> dealt = spelled;
    // Only the copy is shuffled; spelled keeps the word's order for the shadows. For "CAT" the
    // letters may be dealt as T, C, A, which puts T above the shadow of C.
    shuffleOutOfOrder(dealt.begin(), dealt.end());
    std::vector<AttributeSpriteSchema*> out;
    for (size_t k = 0; k < spelled.size(); ++k) {
        // The letter and the shadow of one pass share a column but usually not a character, since
        // one comes from dealt and the other from spelled.
        AttributeSpriteSchema* picture = createDraggableObjectSchema(dealt[k], upperRow[places[k]]);
        picture->selector = "shadowPicture";
        AttributeSpriteSchema* shadow = createShadowSchema(spelled[k], lowerRow[places[k]]);
        shadow->selector = "shadowHole";
        out.push_back(picture);
        out.push_back(shadow);
    }
    return out;
}

// The new choice goes to the store and not to letterCase, so the round on screen does not mix
// cases. It is stored before the skip event is sent, so that a layer created in response reads the
// new value.
void SequentialMatchTheShadow::onLetterCaseToggled() {
    Storage::DataStoreManager::getInstance()->getUser()->setKey(kCaseKey, letterCase == kLowerCase ? kUpperCase : kLowerCase, -1);
    getEventDispatcher()->dispatchCustomEvent(GameLayerEvent_RaiseGameSkipEvent);
}

void SequentialMatchTheShadow::onSolutionSpriteClicked(Node* node) {
    // A node without a schema plays no sound, but the base class still handles the click.
    if (AttributeSpriteSchema* record = getSchema(node)) playAudioById(record->tapAudioId);
    AttributeBasedQuizLayer::onSolutionSpriteClicked(node);
}

void SequentialMatchTheShadow::onQuizProcessingComplete() {
    // The word is shown and spoken after 1 s and the quiz completes after 2 s. Completion is a
    // callback of its own, so a missing word object or a picture that fails to load cannot hold it
    // up.
    runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([this] {
                                   if (!wordObject) return;
                                   playAudioById(wordObject->audioId);
                                   if (Sprite* picture = Sprite::create(wordObject->imagePath)) {
                                       picture->setPosition(wordObjectPosition);
                                       picture->setName("spelledWord");
                                       addChild(picture, 501);
                                   }
                               }),
                               DelayTime::create(1.0f), CallFunc::create([this] { callBaseQuizProcessingComplete(); }), nullptr));
}

}  // namespace Quiz
}  // namespace QvApp

/*
 * Runs a round in which a child traces the first three letters of a word shown as a picture.
 * getData picks a word through chooseWord and readWord, lays out the grids and adds the picture;
 * loadView then turns the chosen letters into tracing sprites and starts the intro. After that,
 * events drive the round: a finished trace reaches onTraceComplete, which after a pause calls
 * advanceToNextLetter, and that either activates the next letter or ends the quiz. loadView relies
 * on a successful getData, because it uses the letter objects and both grids without checking
 * them.
 */
#include "games/literacy/LearnToWriteWords.h"

#include <algorithm>
#include <cctype>
#include <new>
#include <stdexcept>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Sprite.h"
#include "base/EventCustom.h"
#include "base/Log.h"
#include "controls/ColorPicker.h"
#include "controls/LayoutHelper.h"
#include "controls/TouchableSprite.h"
#include "controls/TraceableSprite.h"
#include "dom/DomUtils.h"
#include "framework/QuizData.h"
#include "framework/QuizManager.h"
#include "games/literacy/TracingCursor.h"
#include "games/literacy/TracingLaunchSet.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "resources/AudioManager.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "schema/RealWorldTypeSchema.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

using Common::DomUtils;
using Common::Utilities;
using cocos2d::Vec2;

namespace {
// Only the dimensions of this picture are used: they set the cell size of the letter row,
// whichever alphabet the set draws its letters from.
const char* const kLetterMeasure = "common/alphabets/alphabet_set31/alphabet_set31_x_large/alphabet_set31_x_large_m.png";
const char* const kPictureSelector = "TrcableWordObjectSprite";
// {0} takes the letter's place in the row, 0 to 2. loadView assigns the selector, while
// fadeAllLetters and advanceToNextLetter look the sprites up by it.
const char* const kLetterSelector = "traceable_object_{0}";
const char* const kBox = "quizchrome_set1_container_full";

// The key tested is the set's customKey1. With any other key an accepted letter is repainted
// without being spoken.
bool speaksLetters(const std::string& key) {
    return key == "shape" || key == "letter_spanish" || key == "letter" || key == "number";
}

void playAudio(const std::string& id) { Services::AudioManager::getInstance()->playAudioFromId(id); }
}  // namespace

// The function-local static is built at the first call and shared by every instance, so the
// position in the word list outlives a single layer.
Tracing::TracingCursor& LearnToWriteWords::cursor() {
    static Tracing::TracingCursor c;
    return c;
}

LearnToWriteWords* LearnToWriteWords::create() { return createQuizLayer<LearnToWriteWords>(); }

// The listener added in loadView captures this, so it must be gone before the layer is.
LearnToWriteWords::~LearnToWriteWords() { _listeners.removeAll(); }

// Compares the whole name, so only these exact lower-case names count. loadView uses the answer to
// lower the sprite.
bool LearnToWriteWords::isDescenderLetter(const std::string& name) {
    static const std::vector<std::string> descenders = {"alphabet_g", "alphabet_j", "alphabet_p", "alphabet_q",
                                                        "alphabet_y"};
    return std::find(descenders.begin(), descenders.end(), name) != descenders.end();
}

// Returns null when the set cannot be opened, no word can be written, the picture has no size or
// the crayons cannot be added. The record is created only once a word is found, so the earlier
// exits have nothing to delete.
Schema::AttributeQuizSchema* LearnToWriteWords::getData() {
    _shelf.setLayer(this);
    const std::string quizName = launchQuizName();
    const QuizPlayData opened = openPlayData(Tracing::cursorSetChoice(*this, cursor(), true));
    if (!opened) return nullptr;
    _data = opened.data;
    _set = opened.set;
    objectStore = RealWorld::RealWorldObjectMetaInfoStore::getInstance();
    setPanelAdWanted(true);
    if (_set->isFullBleed) applyFullBleed();

    // advanceToNextLetter counts this down and derives the next letter's place from it, so it has
    // to start at the full row.
    _lettersToTrace = LetterCount;
    if (!chooseWord(quizName)) return nullptr;

    _record = createBoardQuizSchema(*_set, _set->customKey1);
    const Vec2 o = getQuizAreaOrigin();
    // The row starts 5% of the visible width in from the quiz area's left edge: with a width of
    // 1000 and an origin of 0 that is x = 50.
    _crayonGrid = createCrayonRow(0.05f * Utilities::getVisibleSize().width + o.x, o.y, 0.6f);
    createLetterGrid(LetterCount);

    const cocos2d::Size area = getQuizAreaSize();
    // A local copy, so that the tap handler captures the string itself and does not reach into the
    // layer.
    const std::string audioId = _wordAudioId;
    auto* picture = Controls::TouchableSprite::create(
        [audioId](cocos2d::Ref*, cocos2d::ui::Widget::TouchEventType) { playAudio(audioId); }, true,
        Controls::SpriteTouchEffect::None);
    // No null or range check is needed here: chooseWord returned true, so it has already read this
    // set at this index.
    Schema::RealWorldObjectSchema* word =
        objectStore->getSet(_set->customKey2)->objects[static_cast<size_t>(_wordIndex)];
    if (picture) picture->setTexture(word->imagePath);
    // A width of zero means that no usable image was set. The round is then given up, and the
    // record is deleted because it has not been handed to the caller.
    if (!picture || picture->getContentSize().width <= 0) {
        cocos2d::log("LearnToWriteWords: set \"%s\": no picture \"%s\" for word %d", _set->id.c_str(),
                     word->imagePath.c_str(), _wordIndex);
        delete _record;
        return nullptr;
    }
    picture->setPosition(area.width / 2 + o.x, area.height / 2 + o.y);
    DomUtils::setSelector(picture, kPictureSelector);
    // 501 puts the picture just above the box, which playWordIntro adds at 500, and below the
    // letters at 2000.
    addChild(picture, 501);

    if (!CrayonShelf::appendCrayons(_record, objectStore, "crayon_set5_crayon_", 4, _crayonGrid)) {
        delete _record;
        return nullptr;
    }
    return _record;
}

// Tries at most n words, so a set without a writable word ends in false instead of looping on. A
// set of 20 words gives n = 17 and one of 5 gives n = 5; a missing or empty set gives 0, which
// skips the loop and goes straight to the log.
bool LearnToWriteWords::chooseWord(const std::string& quizName) {
    Schema::RealWorldTypeSchema* words = objectStore->getSet(_set->customKey2);
    const int size = words ? static_cast<int>(words->objects.size()) : 0;
    // Seventeen words, or fewer when the set holds fewer: the index never runs past the set.
    const int n = std::min(WordCount, size);
    for (int tries = 0; tries < n; ++tries) {
        // Every try draws from the shared cursor, so a refused word uses up a draw as well.
        _wordIndex = Tracing::takeCharacterIndex(cursor(), n);
        if (readWord(words->objects[static_cast<size_t>(_wordIndex)])) return true;
    }
    cocos2d::log("%s: set \"%s\": no word of \"%s\" can be written (%d words)", quizName.c_str(), _set->id.c_str(),
                 _set->customKey2.c_str(), size);
    return false;
}

// Both lists are cleared first, so nothing of a previously refused word remains. They are filled
// in step, and index i means the same letter in each.
bool LearnToWriteWords::readWord(Schema::RealWorldObjectSchema* word) {
    _letters.clear();
    _letterObjects.clear();
    if (!word) return false;
    // The spelling is the localized string found under the word's kind, not its id, so the letters
    // follow the language in use.
    std::string text = Common::ResourceLoader::getInstance()->getLocString(word->kind);
    // The cast to unsigned char matters: std::tolower has undefined behaviour for negative values
    // other than EOF, and a plain char may be negative.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char c : text) {
        const std::string letter(1, c);
        // The id joins customKey3 and the letter: with customKey3 "alphabet" the text "Cat" asks
        // for alphabet_c, alphabet_a and alphabet_t.
        const std::string id = Utilities::format("{0}_{1}", _set->customKey3, letter);
        Schema::RealWorldTypeSchema* found = objectStore->getSetWithObjectIds(_set->objectSrc, {id});
        _letters.push_back(letter);
        // A letter that is not found is stored as null instead of being skipped, which keeps the
        // places of the later letters right for the check below.
        _letterObjects.push_back(found && !found->objects.empty() ? found->objects.front() : nullptr);
    }
    // The row has three cells: a shorter word, or one of its three letters missing from the
    // catalogue, cannot be written; the next word is taken instead.
    bool writable = static_cast<int>(_letters.size()) >= LetterCount;
    // Only the first three entries are checked, since only those are traced; a null further on
    // does not refuse a longer word. Testing writable first keeps the loop from indexing a list
    // that is too short.
    for (int i = 0; writable && i < LetterCount; ++i) writable = _letterObjects[static_cast<size_t>(i)] != nullptr;
    if (!writable) {
        cocos2d::log("LearnToWriteWords: set \"%s\": word \"%s\" (\"%s\") is refused: fewer than %d letters of \"%s\"",
                     _set->id.c_str(), word->id.c_str(), text.c_str(), LetterCount, _set->objectSrc.c_str());
        return false;
    }
    // Set only once the word is accepted, so the sound always belongs to the word being traced.
    _wordAudioId = word->audioId;
    return true;
}

// Centres a single row of n cells across the quiz area. With an area 1000 wide, an origin of 0 and
// letters 200 wide, three letters take 600, so the row runs from x = 200 to 800.
void LearnToWriteWords::createLetterGrid(int n) {
    const cocos2d::Size letter = Utilities::getSpriteDimensions(kLetterMeasure);
    const cocos2d::Size area = getQuizAreaSize();
    // The row's bottom follows the quiz area's height, not its origin.
    const cocos2d::Rect rect((area.width - n * letter.width) / 2 + getQuizAreaOrigin().x,
                             area.height / 2 - letter.height / 2, n * letter.width, letter.height);
    _letterGrid = Controls::LayoutHelper::getLocationsInGrid(rect, Controls::LayoutGrid::Kind6, 1, n);
}

// Any index gives null until loadView has filled the list.
Controls::TraceableSprite* LearnToWriteWords::getLetterSprite(int i) const {
    if (i < 0 || i >= static_cast<int>(_letterSprites.size())) return nullptr;
    return _letterSprites[static_cast<size_t>(i)];
}

void LearnToWriteWords::loadView(Schema::AttributeQuizSchema* quiz) {
    _letterSprites.clear();
    for (int i = 0; i < LetterCount; ++i) {
        // Not null here: readWord refuses a word unless its first three letter objects exist.
        Schema::RealWorldObjectSchema* letter = _letterObjects[static_cast<size_t>(i)];
        Controls::TraceableSprite* sprite = createBoardTracingSprite(letter->imagePath);
        // A gap in the row would stall the round, because advanceToNextLetter activates nothing
        // when its selector finds no sprite.
        if (!sprite) throw std::runtime_error("no tracing sprite for a letter");
        sprite->setPosition(_letterGrid->locations[static_cast<size_t>(i)]);
        sprite->brushScale = 0.4f;
        // onTraceComplete passes this text to playAudio, so the letter's name doubles as its audio
        // id.
        sprite->text = letter->name;
        DomUtils::setSelector(sprite, Utilities::format(kLetterSelector, i));
        addChild(sprite, 2000);
        // Applied after setPosition, so the 40 units are taken from the cell's own height and the
        // tail hangs below the line of the other letters.
        if (isDescenderLetter(letter->name)) sprite->setPositionY(sprite->getPositionY() - 40);
        _letterSprites.push_back(sprite);
        // One listener serves the whole row, since the letters share the event name; adding one
        // per letter would call the handler several times for each trace. Only the first letter is
        // opened for tracing here.
        if (i == 0) {
            _listeners.addOne(this, sprite->eventNames[2], [this](cocos2d::EventCustom* e) { onTraceComplete(e); });
            activateLetter(sprite);
        }
    }

    _shelf.putBoard(quiz->colorBoards, _crayonGrid);
    _shelf.listenToColorChanges();
    // Comes last because the intro finds the letters by selector, so they must already be children
    // of the layer.
    playWordIntro();
}

// A duration of 0 makes the change at once, which the intro uses to hide the letters. A letter
// that is not found is skipped.
void LearnToWriteWords::fadeAllLetters(float duration, bool fadeIn) {
    for (int i = 0; i < LetterCount; ++i)
        if (cocos2d::Node* letter = DomUtils::querySelector(this, Utilities::format(kLetterSelector, i)))
            letter->runAction(cocos2d::FadeTo::create(duration, fadeIn ? 255 : 0));
}

// Timeline from the start: the letters vanish and the picture fades in, at 2.5 s the word is
// spoken and the picture pulses, at 3.5 s the picture moves into the box, and at 4.5 s the letters
// begin a fade of 1 s. The child therefore sees the full row after about 5.5 s.
void LearnToWriteWords::playWordIntro() {
    cocos2d::Node* picture = DomUtils::querySelector(this, kPictureSelector);
    if (!picture) return;
    const Vec2 o = getQuizAreaOrigin();
    const cocos2d::Size area = getQuizAreaSize();
    const Vec2 boxPoint(o.x + area.width - 50, o.y + area.height - 100);
    const std::string audioId = _wordAudioId;
    Schema::RealWorldObjectSchema* boxObject = objectStore->getObject(kBox);
    // An empty path makes the box step return early; the picture then stays in the middle and the
    // letters still fade in.
    const std::string boxImage = boxObject ? boxObject->imagePath : std::string();
    runAction(cocos2d::Sequence::create(
        cocos2d::CallFunc::create([this, picture]() {
            fadeAllLetters(0.0f, false);
            picture->runAction(cocos2d::FadeIn::create(1.0f));
        }),
        cocos2d::DelayTime::create(2.5f),
        cocos2d::CallFunc::create([picture]() { picture->runAction(cocos2d::FadeIn::create(0.6f)); }),
        cocos2d::CallFunc::create([picture, audioId]() {
            playAudio(audioId);
            // The pulse takes 0.6 s, less than the 1 s wait after it, so the picture is back at
            // scale 1 before the shrinking starts.
            picture->runAction(cocos2d::Sequence::create(cocos2d::ScaleTo::create(0.3f, 1.2f),
                                                         cocos2d::ScaleTo::create(0.3f, 1.0f), nullptr));
        }),
        cocos2d::DelayTime::create(1.0f),
        cocos2d::CallFunc::create([this, picture, boxPoint, boxImage]() {
            cocos2d::Sprite* box = boxImage.empty() ? nullptr : cocos2d::Sprite::create(boxImage);
            if (!box) return;
            box->setPosition(boxPoint);
            box->setOpacity(0);
            box->runAction(cocos2d::FadeIn::create(1.0f));
            addChild(box, 500);
            const cocos2d::Size b = box->getContentSize();
            const cocos2d::Size p = picture->getContentSize();
            // Fits the longer side, with 10 or 20 units added to leave a margin. A picture 200
            // wide and 300 high in a box 155 high gets 155 / 310 = 0.5.
            const float f = p.height > p.width ? b.height / (p.height + 10) : b.width / (p.width + 20);
            picture->runAction(cocos2d::Spawn::create(cocos2d::MoveTo::create(0.5f, boxPoint),
                                                      cocos2d::ScaleTo::create(0.5f, f), nullptr));
        }),
        cocos2d::DelayTime::create(1.0f), cocos2d::CallFunc::create([this]() { fadeAllLetters(1.0f, true); }),
        nullptr));
}

void LearnToWriteWords::onTraceComplete(cocos2d::EventCustom* event) {
    auto* sprite = static_cast<Controls::TraceableSprite*>(event ? event->getUserData() : nullptr);
    // Only this quiz's letters count (every tracing sprite dispatches under the same name).
    if (!sprite || std::find(_letterSprites.begin(), _letterSprites.end(), sprite) == _letterSprites.end()) return;
    // Stays set from an accepted trace until activateLetter clears it. A second event during the
    // pause would otherwise count the same letter twice and skip one.
    if (_completed) return;
    if (speaksLetters(_set->customKey1)) playAudio(sprite->text);
    sprite->isDrawing = false;
    repaintTrace(sprite, this, _set->id == "hindi" ? 0.35f : 0.4f);
    sprite->setInActive();
    _completed = true;
    // The pause leaves time to see the repainted letter, and to hear its name where it is spoken,
    // before the next one opens.
    runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(1.2f),
                                        cocos2d::CallFunc::create([this]() { advanceToNextLetter(); }), nullptr));
}

// Traced through a round: the count goes from 3 to 2 and k = 1 opens the second letter, then from
// 2 to 1 and k = 2 opens the third, then to 0, which ends the quiz.
void LearnToWriteWords::advanceToNextLetter() {
    --_lettersToTrace;
    if (_lettersToTrace <= 0) {
        // Touches and crayons go off before completion is reported, so no further input reaches
        // the finished board.
        disableTouches();
        _shelf.disableCrayons();
        playAudio(_wordAudioId);
        onQuizProcessingComplete();
        return;
    }
    const int k = LetterCount - _lettersToTrace;
    if (auto* next = dynamic_cast<Controls::TraceableSprite*>(
            DomUtils::querySelector(this, Utilities::format(kLetterSelector, k))))
        activateLetter(next);
}

void LearnToWriteWords::activateLetter(Controls::TraceableSprite* sprite) {
    sprite->setTestingActive();
    // Makes onTraceComplete accept events again; without this reset the trace of the second letter
    // would be ignored.
    _completed = false;
    sprite->setPointMatcherActive();
}

}  // namespace Quiz
}  // namespace QvApp

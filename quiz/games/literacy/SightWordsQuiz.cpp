/*
 * Lays a table with cupcakes, each with a word on a note beside it, and lets the child find the
 * word shown in a bubble. getData loads and shuffles the words, picks the answer, and builds the
 * scene together with the cupcake records that loadView turns into sprites. A tap on a note counts
 * as a tap on its cupcake. Either kind of answer sends the boy walking there, after which a timed
 * sequence on the layer switches his frame animations and sounds. Plate, cupcake, note and word of
 * one place share an index, and the nodes are found again by selectors built from it.
 */
#include "games/literacy/SightWordsQuiz.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animation.h"
#include "2d/Label.h"
#include "2d/Sprite.h"
#include "base/Director.h"
#include "base/Log.h"
#include "controls/LayoutHelper.h"
#include "controls/QvLabel.h"
#include "data/CSJsonDictionary.h"
#include "data/DataController.h"
#include "dom/DomUtils.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/literacy/WordQuizSupport.h"
#include "platform/FileUtils.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "resources/AudioManager.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "sprites/PotpourriSprite.h"

namespace QvApp {
namespace Quiz {

using Common::DomUtils;
using Common::Utilities;
using namespace cocos2d;

namespace {
const char* const kScene = "common/scenes/scene207/";
const char* const kBoy = "boy";
const char* const kReopenButtonsKey = "reopenButtons";

std::string scenePicture(const std::string& name) { return std::string(kScene) + name; }

std::string frame(const char* kind, int i) {
    const std::string k(kind);
    return std::string(kScene) + "animation_frames/" + k + "/animation_" + k + "00" + Utilities::itos(i) + ".png";
}

Animate* animateFrames(const std::vector<std::string>& frames, float delay) {
    return Utilities::createAnimateFromFrameList(frames, delay, 1, false);
}
}  // namespace

// Returns a new vector behind a void pointer; the receiver must cast it back to this very type and
// delete it, as loadSightWords does. An entry without a word is logged and left out, while an
// empty category or colour is let through.
void* parseSightWords(Services::CSJsonDictionary& root) {
    auto* words = new std::vector<SightWord>();
    const int n = root.getArrayItemCount("sightWords");
    for (int i = 0; i < n; ++i) {
        std::unique_ptr<Services::CSJsonDictionary> item(root.getSubItemFromArray("sightWords", i));
        if (!item) continue;
        SightWord w{item->getItemStringValue("word"), item->getItemStringValue("category"),
                    item->getItemStringValue("color")};
        if (w.word.empty()) {
            cocos2d::log("parseSightWords: entry %d has no word; left out", i);
            continue;
        }
        words->push_back(std::move(w));
    }
    return words;
}

SightWordsQuiz* SightWordsQuiz::create() { return createQuizLayer<SightWordsQuiz>(); }

// Null ends the build when there is no set or too few words. The later steps depend on each other:
// the answer must be known before the schema is made from its word and category, and both the
// schema and the plate positions must exist before loadTableScene, which reads the positions and
// adds the cupcakes to the schema.
Schema::AttributeQuizSchema* SightWordsQuiz::getData() {
    _quizName = launchQuizName();
    _set = openPlayData().set;
    if (!_set) return nullptr;
    applyFullBleed();  // whatever the set says: the whole screen, no question bar
    initLayoutValues();

    _words.clear();
    loadSightWords();
    const int plates = Rows * Columns;
    if (static_cast<int>(_words.size()) < plates) {
        logCannotBuild(_quizName, _set,
                       Utilities::format("\"{0}\" holds {1} words, the table needs {2}", WordFile,
                                         static_cast<int>(_words.size()), plates));
        return nullptr;
    }
    shuffleList(_words);
    // Drawn only from the first words of the shuffled list, because those are the ones laid on the
    // table; a later word would leave the round without a solution.
    _answer = _words[static_cast<size_t>(Utilities::getRandomNumberWithinRange(0, plates))];

    createQuizSchema();
    _plates = Controls::LayoutHelper::getLocationsInGrid(_table, Controls::LayoutGrid::Kind6, Rows, Columns);
    loadTableScene();
    return _quiz;
}

void SightWordsQuiz::initLayoutValues() {
    // Has to outlast the winning sequence: after the walk it takes 4.0 + 3.4 + 3.2 = 10.6 s to the
    // popup and 1.5 s more to the spoken word, 12.1 s in all.
    setEndOfQuizDelay(15.0f);
    const Vec2 o = getQuizAreaOrigin();
    const Size area = getQuizAreaSize();
    // The plates stand between the button corners: the outer cakes lie clear of home, next and hint.
    const float corner = buttonCornerSize().width;
    // Each note stands left of its plate, reaching 0.7 of a plate and half a note (at 0.8) left of
    // the plate's centre; the first plate, a sixth of the table in, stands far enough from the home
    // corner that its note is clear of it too.
    const Size plate = Utilities::getSpriteDimensions(scenePicture("sight_words_plate.png"));
    const Size note = Utilities::getSpriteDimensions(scenePicture("sight_words_note.png"));
    const float reach = 0.7f * plate.width + 0.4f * note.width;
    const float width = area.width - 2 * corner;
    // Moving the left edge by shift also narrows the table, so the first plate moves by less than
    // that, which the last factor makes up for. With three columns, a width of 900 and a reach of
    // 200, the plate stands 150 in and lacks 50; shift is 50 x 6 / 5 = 60, the width becomes 840,
    // and the plate stands 60 + 140 = 200 in. A plate already far enough in gives 0.
    const float shift = std::max(0.0f, (reach - width / (2 * Columns)) * (2 * Columns) / (2 * Columns - 1));
    _table = Rect(o.x + corner + shift, o.y, width - shift, 0.33f * area.height);
}

// The cast holds only because the query carries parseSightWords, which allocates exactly this
// type. Without a response or data the list stays empty, and getData then gives up for want of
// words.
void SightWordsQuiz::loadSightWords() {
    Services::Query query(FileUtils::getInstance()->fullPathForFilename(WordFile), parseSightWords);
    std::unique_ptr<Services::ResponseSchema> response(Services::DataController::getInstance()->RequestV2(&query));
    std::unique_ptr<std::vector<SightWord>> words(
        response ? static_cast<std::vector<SightWord>*>(response->data) : nullptr);
    if (!words) return;
    for (auto& w : *words) _words.push_back(w);
}

void SightWordsQuiz::createQuizSchema() {
    _quiz = new Schema::AttributeQuizSchema();
    _quiz->backgroundUri = Utilities::format(scenePicture("bg_{0}.png"), _answer.category);
    _quiz->questionText = Utilities::format(_set->question, _answer.word);
    _quiz->questionBarColor = _set->qsBgColor;
    _quiz->showsQuestionBar = false;

    Schema::RealWorldObjectSchema* bubbleObject =
        RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getObject("quizchrome_set1_hint_bubble_2");
    Sprite* bubble = bubbleObject ? Sprite::create(bubbleObject->imagePath) : nullptr;
    // An empty sprite takes the place of a missing picture, so the code below can use the bubble
    // without testing for null.
    if (!bubble) bubble = Sprite::create();
    const Size b = bubble->getContentSize();
    auto* word = Common::PotpourriSprite::create();
    const std::string uri =
        Utilities::format("potsprite://spriteWithTextOnly/?text={0}&color={1}", _answer.word, _answer.color);
    if (word && word->initWithUri(uri.c_str())) {
        word->setPosition(0.5f * b.width, 0.6f * b.height);
        // The word fits the bubble's body (its upper four fifths, the tail below), inside the
        // border and the round corners.
        const Size w = word->getContentSize();
        if (w.width > 0 && w.height > 0) word->setScale(Utilities::getScaleF(w, Size(0.78f * b.width, 0.5f * b.height)));
        bubble->addChild(word, 10);
    }
    const Vec2 o = getQuizAreaOrigin();
    const Size area = getQuizAreaSize();
    // The centre lies 0.6 of the bubble's size from the right and lower edges, which leaves a gap
    // of a tenth: 30 points for a bubble 300 wide.
    bubble->setPosition(o.x + area.width - 0.6f * b.width, o.y + 0.6f * b.height);
    DomUtils::setSelector(bubble, "wordBubble");
    addChild(bubble, 10000);
}

bool SightWordsQuiz::init(QuizLaunchInfo* launchInfo) {
    if (!AttributeBasedQuizLayer::init(launchInfo)) return false;
    keepBubbleClearOfButtons();
    return true;
}

void SightWordsQuiz::keepBubbleClearOfButtons() {
    // The bubble keeps to the right, above the buttons' column in the lower right corner: a button
    // over the word would hide it.
    Node* bubble = DomUtils::querySelector(this, "wordBubble");
    if (!bubble || !bubble->getParent()) return;
    const Rect box = DomUtils::getWorldBoundingBox(bubble);
    float bottom = box.getMinY();
    for (const char* selector : {"nextButton", "hintButton"}) {
        for (const std::string& name : {std::string(selector), std::string("disabled") + selector}) {
            Node* button = DomUtils::querySelector(this, name);
            if (!button) continue;
            const Rect b = DomUtils::getWorldBoundingBox(button);
            // Only a button that shares some of the bubble's width can cover it. The highest top
            // among those counts, plus a gap of 4 points; since bottom starts at the bubble's own
            // lower edge, the bubble can only move up.
            if (b.getMinX() < box.getMaxX() && b.getMaxX() > box.getMinX()) bottom = std::max(bottom, b.getMaxY() + 4);
        }
    }
    if (bottom > box.getMinY()) {
        Node* parent = bubble->getParent();
        // The distance is measured in world points, but the position is set in the parent's.
        // Subtracting two converted points cancels the parent's offset and keeps its scale: 40
        // world points become 20 in a parent scaled by 2.
        const Vec2 shift = parent->convertToNodeSpace(Vec2(0, bottom - box.getMinY())) - parent->convertToNodeSpace(Vec2::ZERO);
        bubble->setPositionY(bubble->getPositionY() + shift.y);
    }
}

// The cupcakes are not created here but added to the schema as records. The z orders fix what
// covers what: table 10, notes 90, plates 100, cupcakes 201, so a note slips under its plate. A
// picture that cannot be loaded is left out and the rest is still laid.
void SightWordsQuiz::loadTableScene() {
    // The boy's frames are decoded when first shown and let go when their sequence ends.
    const Vec2 o = getQuizAreaOrigin();
    const Size area = getQuizAreaSize();
    Sprite* table = Sprite::create(scenePicture("wooden_table.png"));
    const Size t = table ? table->getContentSize() : Size::ZERO;
    if (table) {
        table->setPosition(o.x + t.width / 2, o.y + t.height / 2 - 16);
        addChild(table, 10);
    }

    for (int i = 0; i < Rows * Columns; ++i) {
        const Vec2 p = _plates->locations[static_cast<size_t>(i)];
        const SightWord& r = _words[static_cast<size_t>(i)];
        Sprite* plate = Sprite::create(scenePicture("sight_words_plate.png"));
        const Size ps = plate ? plate->getContentSize() : Size::ZERO;
        if (plate) {
            plate->setPosition(p.x, p.y - ps.height);
            DomUtils::setSelector(plate, Utilities::format("plate_{0}", i));
            addChild(plate, 100);
        }

        auto* cake = new Schema::AttributeSpriteSchema();
        cake->selector = Utilities::format("cake_{0}", i);
        cake->imageUri = scenePicture("sight_words_cupcake.png");
        cake->position = p;
        cake->zOrder = 201;
        // Compares the text and not the index, so if the list holds the answer twice, both
        // cupcakes count as right.
        cake->isSolution = r.word == _answer.word;
        _quiz->spriteSchemas.push_back(cake);

        Sprite* note = Sprite::create(scenePicture("sight_words_note.png"));
        if (!note) continue;
        note->setScale(0.8f);
        note->setPosition(p.x - 0.7f * ps.width, p.y - 10);
        note->setCascadeColorEnabled(false);
        DomUtils::setSelector(note, Utilities::format("signboard_{0}", i));
        addChild(note, 90);
        const Size n = note->getContentSize();
        if (Sprite* tint = Sprite::create(scenePicture("sight_words_note_colour.png"))) {
            tint->setScale(0.8f);
            tint->setPosition(n.width / 2, n.height / 2);
            tint->setColor(Utilities::parseHexColor(r.color));
            tint->setCascadeColorEnabled(false);
            note->addChild(tint, 1);
        }
        if (Label* label = Controls::QvLabel::createLabel(r.word, Controls::Fonts::textBold(), 20)) {
            label->setColor(Color3B::BLACK);
            label->setPosition(n.width / 2, n.height / 2);
            label->setRotation(-2.5f);
            note->addChild(label, 10);
        }
    }

    // The boy stands behind the table, not on it among the plates: its top edge at his waist.
    if (Sprite* boy = Sprite::create(frame("looking", 0))) {
        const float bh = boy->getContentSize().height;
        const float tableTop = table ? table->getPositionY() + t.height / 2 : o.y + 0.35f * t.height;
        // Puts the point WaistHeight up the boy's picture level with the table's top. If that were
        // 0.4 and the picture 300 high, the centre would go 30 above the edge, the feet 120 below
        // it, and the waist, 120 above the feet, right on it.
        boy->setPosition(o.x + area.width / 2, tableTop + (0.5f - WaistHeight) * bh);
        DomUtils::setSelector(boy, kBoy);
        addChild(boy, BoyZ);
    }
}

void SightWordsQuiz::loadView(Schema::AttributeQuizSchema* quiz) { loadViewWithAbsolutePositions(this, quiz); }

void SightWordsQuiz::onSolutionSpriteClicked(Node* node) {
    AttributeBasedQuizLayer::onSolutionSpriteClicked(node);
    // The round is won: no cupcake (nor its note) takes a tap any more, so nothing cuts the meal short.
    for (Node* sprite : sprites)
        if (auto* cake = dynamic_cast<AttributeQuizBaseSprite*>(sprite)) cake->clickable = false;
    walkBoyToCupcake(DomUtils::getSelector(node), true);
}

void SightWordsQuiz::onQuizProcessingComplete() {
    AttributeBasedQuizLayer::onQuizProcessingComplete();
    // Raising the round's end closes the quiz to touches, and the board comes only after the boy's
    // 15 s meal: the home button takes taps again as soon as the score is taken, so the child can
    // leave meanwhile (the cupcakes stay closed; next does nothing once the round has ended).
    schedule(
        [this](float) {
            // Runs every frame and does nothing until touches have gone off; then it removes
            // itself and turns them on once, so a later switch-off is not undone.
            if (areTouchesEnabled()) return;
            unschedule(kReopenButtonsKey);
            enableTouches();
        },
        kReopenButtonsKey);
}

void SightWordsQuiz::onNonSolutionSpriteClicked(Node* node) {
    AttributeBasedQuizLayer::onNonSolutionSpriteClicked(node);
    walkBoyToCupcake(DomUtils::getSelector(node), false);
}

// The flag must be set before the base class handles the end of the touch, so that a tap on a note
// goes the same way as one on the cupcake. If a cupcake is already touched the notes are not
// searched, which keeps one tap from marking two. The first note under the finger ends the search,
// even when its cupcake takes no taps.
void SightWordsQuiz::onTouchesEndedCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) {
    if (areTouchesEnabled() && !touches.empty()) {
        const Vec2 at = convertToNodeSpace(DomUtils::getLocationFromTouches(touches));
        bool cupcakeTouched = false;
        for (Node* node : sprites)
            if (auto* sprite = dynamic_cast<AttributeQuizBaseSprite*>(node)) cupcakeTouched |= sprite->touched;
        for (int i = 0; i < Rows * Columns && !cupcakeTouched; ++i) {
            Node* note = DomUtils::querySelector(this, Utilities::format("signboard_{0}", i));
            if (!note || !note->isVisible() || !note->getBoundingBox().containsPoint(at)) continue;
            auto* cake = dynamic_cast<AttributeQuizBaseSprite*>(
                DomUtils::querySelector(this, Utilities::format("cake_{0}", i)));
            if (cake && cake->clickable && cake->isVisible() && cake->getOpacity() > 0) cake->touched = true;
            break;
        }
    }
    AttributeBasedQuizLayer::onTouchesEndedCustom(touches, event);
}

// The walk and the frames run on the boy, the timed steps on the layer under ReactionTag. Both are
// stopped first, so a new tap replaces the earlier walk together with whatever was still to follow
// it. The walk takes distance / WalkSpeed seconds, and the sequence starts with a delay of the
// same length; the two must stay equal for him to arrive before he looks.
void SightWordsQuiz::walkBoyToCupcake(const std::string& selector, bool isCorrect) {
    Node* boy = DomUtils::querySelector(this, kBoy);
    Node* cupcake = DomUtils::querySelector(this, selector);
    if (!boy || !cupcake) return;
    boy->stopAllActions();
    stopActionByTag(ReactionTag);

    const float t = std::fabs(boy->getPositionX() - cupcake->getPositionX()) / WalkSpeed;
    boy->runAction(MoveTo::create(t, Vec2(cupcake->getPositionX(), boy->getPositionY())));

    Action* reaction = nullptr;
    if (isCorrect) {
        const std::string word = _answer.word;
        // The delays follow the frame counts of the animations: looking takes 100 x 0.04 = 4.0 s,
        // picking 85 / 24 = 3.54 s but is cut off at 3.4 s by the reaction, and the popup comes
        // 3.2 s into the reaction's 95 x 0.04 = 3.8 s. Change a frame count or rate and these have
        // to change too. The cupcake is looked up again when its step runs, not held from the tap.
        reaction = Sequence::create(
            DelayTime::create(t), CallFunc::create([this] { playLookingAnimation(true); }), DelayTime::create(4.0f),
            CallFunc::create([this, selector] { playPickingAnimation(true, DomUtils::querySelector(this, selector)); }),
            DelayTime::create(3.4f), CallFunc::create([] { playAudioById("effect_crunch"); }),
            CallFunc::create([this] { playReactionAnimation(); }), DelayTime::create(3.2f),
            CallFunc::create([this, word] { showWordPopup(word); }), nullptr);
    } else {
        // A wrong look goes there and back in 200 x 0.04 = 8 s, so the sound at 6.4 s falls on the
        // way back.
        reaction = Sequence::create(DelayTime::create(t), CallFunc::create([this] { playLookingAnimation(false); }),
                                    DelayTime::create(6.4f), CallFunc::create([] { playAudioById("effect_aha"); }),
                                    nullptr);
    }
    reaction->setTag(ReactionTag);
    runAction(reaction);
}

void SightWordsQuiz::playLookingAnimation(bool isCorrect) {
    Node* boy = DomUtils::querySelector(this, kBoy);
    if (!boy) return;
    playAudioById("effect_hmm");
    std::vector<std::string> frames;
    for (int i = 0; i < 100; ++i) frames.push_back(frame("looking", i));
    if (!isCorrect)
        for (int i = 99; i >= 0; --i) frames.push_back(frame("looking", i));
    // Ends the earlier frame animation, so that two of them do not set the boy's picture in turn.
    boy->stopAllActions();
    if (Animate* a = animateFrames(frames, 0.04f)) boy->runAction(a);
}

void SightWordsQuiz::playPickingAnimation(bool isCorrect, Node* cupcake) {
    Node* boy = DomUtils::querySelector(this, kBoy);
    if (!boy) return;
    std::vector<std::string> frames;
    for (int i = 0; i < 85; ++i) frames.push_back(frame("picking", i));
    boy->stopAllActions();
    if (Animate* a = animateFrames(frames, 1.0f / 24.0f)) boy->runAction(a);
    // The cupcake vanishes 8 frames into the picking, a third of a second. This runs on the layer,
    // so stopping the boy's actions does not cancel it; it holds the plain pointer, so the cupcake
    // must live that long.
    if (isCorrect && cupcake)
        runAction(Sequence::create(DelayTime::create(8.0f / 24.0f),
                                   CallFunc::create([cupcake] { makeNodeTransparent(cupcake); }), nullptr));
}

void SightWordsQuiz::playReactionAnimation() {
    Node* boy = DomUtils::querySelector(this, kBoy);
    if (!boy) return;
    std::vector<std::string> frames;
    for (int i = 0; i < 95; ++i) frames.push_back(frame("reaction", i));
    boy->stopAllActions();
    if (Animate* a = animateFrames(frames, 0.04f)) boy->runAction(a);
}

void SightWordsQuiz::showWordPopup(const std::string& word) {
    const std::string path = Utilities::format("common/words/sight_words/word_{0}.mp3", word);
    Sprite* panel = Sprite::create(scenePicture("popup_panel.png"));
    if (!panel) return;
    const Vec2 o = getQuizAreaOrigin();
    const Size area = getQuizAreaSize();
    panel->setPosition(o.x + area.width / 2, o.y + area.height / 2);
    // Lets the word inherit the panel's opacity, so both fade in together from 0.
    panel->setCascadeOpacityEnabled(true);
    panel->setOpacity(0);
    if (Label* label = Controls::QvLabel::createLabel(word, Controls::Fonts::textBold(), 80)) {
        label->setColor(Color3B::BLACK);
        const Size s = panel->getContentSize();
        label->setPosition(s.width / 2, s.height / 2);
        panel->addChild(label);
    }
    DomUtils::setSelector(panel, "wordPanel");
    addChild(panel, 2147483647);
    panel->runAction(FadeIn::create(1.5f));
    // The wait equals the fade, so the word is spoken once the panel is fully visible.
    runAction(Sequence::create(DelayTime::create(1.5f), CallFunc::create([path] {
                                   Services::AudioManager::getInstance()->playAudioFromFile(path);
                               }),
                               nullptr));
}

}  // namespace Quiz
}  // namespace QvApp

/*
 * Assembles a toy piano that is played freely. getData settles the sound set and the backdrop
 * first, because the audio ids of the keys start with the chosen instrument. loadView then builds
 * from the outside in: the base picture fixes a size, the keyboard and the top panel take their
 * shares of it, and the notes and the dog go into the top panel. After that only touches drive the
 * code: a key press turns its number into an audio id and plays it, and a tap on the dog restarts
 * its animation and plays one fixed sound.
 */
#include "games/tapcatch/MusicInstrumentQuiz.h"


#include "2d/ActionInterval.h"
#include "2d/Animation.h"
#include "2d/Sprite.h"
#include "base/Director.h"
#include "controls/ColorPicker.h"
#include "controls/PianoControl.h"
#include "controls/PianoKeySprite.h"
#include "controls/div.h"
#include "dom/DomEffects.h"
#include "dom/DomUtils.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/tapcatch/CatchingScene.h"
#include "schema/AttributeSpriteSchema.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

namespace {
const char* const KeyNames[] = {"do", "re", "mi", "fa", "sol", "la", "ti", "doo"};
const char* const PianoBase = "common/scenes/scene185/piano_base.png";
const char* const KeyOn = "common/scenes/scene185/key_on_{0}.png";
const char* const KeyOff = "common/scenes/scene185/key_off_{0}.png";
const char* const KeyNote = "common/scenes/scene185/key_note_{0}.png";
const char* const DogFirst = "common/scenes/scene185/dog_1.png";
const char* const DogFrames = "common/scenes/scene185/dog_{0}.png";
const char* const BackgroundNotes = "common/scenes/scene185/background_note_{0}.png";
}  // namespace

using cocos2d::Size;
using cocos2d::Vec2;
using Common::Utilities;
using Controls::div;

MusicInstrumentQuiz* MusicInstrumentQuiz::create() { return createQuizLayer<MusicInstrumentQuiz>(); }

Schema::AttributeQuizSchema* MusicInstrumentQuiz::getData() {
    // k is the drawn number plus one, and 2 alone selects the second sound set: a draw of 1 gives
    // k = 2 and "piano_2", while a draw of 0 gives k = 1 and "piano".
    const int k = Utilities::getRandomNumberWithinRange(0, 2) + 1;
    instrument = k == 2 ? "piano_2" : "piano";
    currentSet = openPlayData({nullptr, /*fullBleed*/ false, /*sceneSetId*/ true}).set;
    if (!currentSet) return nullptr;
    if (currentSet->isFullBleed) applyFullBleed();
    auto* quiz = new Schema::AttributeQuizSchema();
    quiz->backgroundUri = currentSet->bgImg;
    quiz->showsQuestionBar = false;
    quiz->questionBarColor = currentSet->qsBgColor;
    return quiz;
}

void MusicInstrumentQuiz::loadView(Schema::AttributeQuizSchema*) {
    pianoBase = createPianoBase();
    const Size s = pianoBase->getContentSize();
    // The y expression below cancels out to 0 for any window: with a window 768 high and a base
    // 300 high it is 384 - 234 - 150 = 0.
    const Size w = cocos2d::Director::getInstance()->getWinSize();
    // Centred on the bottom edge of the window (the div is placed by its lower left corner).
    pianoBase->setPosition(w.width / 2 - s.width / 2, w.height / 2 - (w.height - s.height) / 2 - s.height / 2);
    addChild(pianoBase, 10);
    piano = createPiano();
    topPanel = createTopPanel();
    pianoBase->addChildToTop(topPanel);
    pianoBase->addChildToBottom(piano);
    createNotes();
    createDog();
    Common::DomEffects::addMusicNodeAnimation(backgroundNode, BackgroundNotes);
}

div* MusicInstrumentQuiz::createPianoBase() {
    auto* picture = cocos2d::Sprite::create(PianoBase);
    // Without its picture the base still gets a size, which matters because the keyboard, the top
    // panel and the note cells are all measured from it.
    auto* base = div::create(picture ? picture->getContentSize() : Size(400, 200));
    if (picture) base->addChildInCenter(picture);
    Common::DomUtils::setSelector(base, "pianoBase");
    return base;
}

div* MusicInstrumentQuiz::createPiano() {
    const Size s = pianoBase->getContentSize();
    // The holder takes 0.605 of the base's height and createTopPanel takes 0.395. The two add up
    // to 1, so change them together or the panels overlap or leave a gap.
    auto* holder = div::create(Size(s.width, 0.605f * s.height));
    auto* control = Controls::PianoControl::create(Size(s.width - 5, 0.605f * s.height));
    for (int n = 1; n <= 8; ++n) {
        const std::string on = Utilities::format(KeyOn, n);
        const std::string off = Utilities::format(KeyOff, n);
        // This sprite is created just to read the size of the key's picture and is never added to
        // the scene.
        auto* probe = cocos2d::Sprite::create(on);
        const Size size = probe ? probe->getContentSize() : Size(40, 100);
        // n is captured by value, so each key keeps its own number after the loop has moved on.
        auto* key = Controls::PianoKeySprite::create(size, on, off, [this, n] { onKeyPressed(n); }, [] {});
        Common::DomUtils::setSelector(key, Utilities::format("pianoKey_{0}", n));
        Common::DomUtils::setAttribute(key, "note", KeyNames[n - 1]);
        control->addChildToLeft(key);
    }
    holder->addChildToTop(control);
    // The shift is relative to the place the control got when it was added to the holder, so it
    // has to come after that call.
    control->setPositionY(control->getPositionY() + 5);
    return holder;
}

div* MusicInstrumentQuiz::createTopPanel() {
    const Size s = pianoBase->getContentSize();
    auto* panel = div::create(Size(s.width, 0.395f * s.height));
    panel->setOpacity(100);
    const Size p = panel->getContentSize();
    notePanel = div::create(Size(0.8f * p.width, 0.94f * p.height));
    panel->addChildInCenter(notePanel);
    return panel;
}

void MusicInstrumentQuiz::createNotes() {
    const Size s = notePanel->getContentSize();
    auto* picker = Controls::ColorPicker::getInstance();
    // Nine cells of a ninth of the panel's width fill it exactly. Even cells (0, 2, 4, 6, 8) hold
    // their note at the top and odd ones at the bottom, which gives a zigzag.
    for (int i = 0; i < 9; ++i) {
        auto* cell = div::create(Size(s.width / 9, s.height));
        auto* note = cocos2d::Sprite::create(Utilities::format(KeyNote, Utilities::getRandomNumberWithinRange(1, 5)));
        if (note) {
            note->setScale(0.8f);
            note->setColor(picker->getRandColor());
            if (i % 2 == 0)
                cell->addChildToTop(note);
            else
                cell->addChildToBottom(note);
            // RotateTo takes absolute angles, so the note swings between -5 and 5 degrees without
            // drifting, four seconds for a full swing.
            note->runAction(cocos2d::RepeatForever::create(
                cocos2d::Sequence::create(cocos2d::RotateTo::create(2.0f, -5.0f), cocos2d::RotateTo::create(2.0f, 5.0f),
                                          nullptr)));
        }
        notePanel->addChildToLeft(cell);
    }
}

void MusicInstrumentQuiz::createDog() {
    auto* dog = cocos2d::Sprite::create(DogFirst);
    if (!dog) return;
    auto* holder = div::create(dog->getContentSize());
    holder->addChildInCenter(dog);
    topPanel->addChildToLeft(holder);
    holder->setPositionY(holder->getPositionY() - 10);
    holder->setDivTouchEffect(2);
    Common::DomUtils::setSelector(holder, "pianoDog");
    holder->onClick([this, dog] { onDogTapped(dog); });
}

void MusicInstrumentQuiz::onDogTapped(cocos2d::Node* dog) {
    std::vector<std::string> frames;
    for (int i = 1; i <= 5; ++i) frames.push_back(Utilities::format(DogFrames, i));
    // A tap during a running animation starts it afresh; without this stop two animations would
    // set the frames of the same sprite.
    dog->stopAllActions();
    if (auto* animate = Utilities::createAnimateFromFrameList(frames, dog->getContentSize(), 0.2f, 2, true))
        dog->runAction(animate);
    playAudioById("party_horn");
}

void MusicInstrumentQuiz::onKeyPressed(int n) { playAudioById(getKeyAudioId(n)); }

std::string MusicInstrumentQuiz::getKeyAudioId(int n) const {
    // Keeps the index into KeyNames within 0 to 7. With "piano_2", key 8 gives "piano_2_doo",
    // while key 9 falls back to "piano_do" whatever the instrument.
    if (n < 1 || n > 8) return "piano_do";
    return instrument + "_" + KeyNames[n - 1];
}

}  // namespace Quiz
}  // namespace QvApp

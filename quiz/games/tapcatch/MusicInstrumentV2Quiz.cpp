/*
 * Lays out a keyboard with white keys, black keys and effect buttons, and plays one sound for each
 * press. getData must come first, since it reads the instrument that starts every audio id, and
 * loadView then creates the body, the panels inside it and last the keys and buttons that go into
 * those panels. All three kinds of control share one numbering, which getKeyAudioId turns into an
 * id. White keys play their sound directly, while black keys and buttons pass through
 * onButtonClicked, which also sends up a note from the pressed control.
 */
#include "games/tapcatch/MusicInstrumentV2Quiz.h"


#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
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
#include "games/tapcatch/MusicInstrumentQuiz.h"
#include "schema/AttributeSpriteSchema.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

namespace {
const char* const PianoBody = "common/scenes/scene188/piano_body.png";
const char* const WhiteKeyOff = "common/scenes/scene188/white_key_off.png";
const char* const WhiteKeyOn = "common/scenes/scene188/white_key_on.png";
const char* const BlackKeyOff = "common/scenes/scene188/key_off_{0}.png";
const char* const BlackKeyOn = "common/scenes/scene188/key_on_{0}.png";
const char* const FirstButton = "common/scenes/scene188/music_button_1_off.png";
const char* const ButtonOff = "common/scenes/scene188/music_button_{0}_off.png";
const char* const ButtonOn = "common/scenes/scene188/music_button_{0}_on.png";
const char* const BackgroundNotes = "common/scenes/scene188/background_note_{0}.png";
}  // namespace

using cocos2d::Size;
using cocos2d::Vec2;
using Common::DomUtils;
using Common::Utilities;
using Controls::div;

MusicInstrumentV2Quiz* MusicInstrumentV2Quiz::create() { return createQuizLayer<MusicInstrumentV2Quiz>(); }

Schema::AttributeQuizSchema* MusicInstrumentV2Quiz::getData() {
    currentSet = openPlayData({nullptr, /*fullBleed*/ false, /*sceneSetId*/ true}).set;
    if (!currentSet) return nullptr;
    setPanelAdWanted(true);
    if (currentSet->isFullBleed) applyFullBleed();
    // Has to be set before loadView: createKeys and createEffectButtons build the ids of black
    // keys and buttons once and store them in the click handlers, so a later change would reach
    // the white keys only.
    instrument = currentSet->customKey2;
    auto* quiz = new Schema::AttributeQuizSchema();
    quiz->backgroundUri = currentSet->bgImg;
    quiz->showsQuestionBar = false;
    quiz->questionBarColor = currentSet->qsBgColor;
    return quiz;
}

void MusicInstrumentV2Quiz::loadView(Schema::AttributeQuizSchema*) {
    pianoBody = createPianoBody();
    const Size s = pianoBody->getContentSize();
    const Size w = cocos2d::Director::getInstance()->getWinSize();
    pianoBody->setPosition(w.width / 2 - s.width / 2, 0);  // centred on the bottom edge of the window
    addChild(pianoBody, 10);

    // The panel is exactly as high as the white key's picture, and createKeys derives all key
    // widths from the panel's width.
    keyPanel = Controls::PianoControl::create(Size(0.85f * s.width, Utilities::getSpriteDimensions(WhiteKeyOff).height));
    keyPanel->setOpacity(100);
    topPanel = div::create(Size(s.width, 0.395f * s.height));
    topPanel->setOpacity(100);
    const Size t = topPanel->getContentSize();
    effectPanel = div::create(Size(0.8f * t.width, 0.5f * t.height));
    topPanel->addChildToTop(effectPanel);
    pianoBody->addChildToTop(topPanel);
    pianoBody->addChildToBottom(keyPanel);
    // The negative order draws the white keys beneath siblings of a higher order in the body, so
    // the black key row added later can lie over them.
    keyPanel->setLocalZOrder(-20);
    keyPanel->setPositionY(keyPanel->getPositionY() + 25);
    createKeys();
    createEffectButtons();
    Common::DomEffects::addMusicNodeAnimation(backgroundNode, BackgroundNotes);
}

div* MusicInstrumentV2Quiz::createPianoBody() {
    auto* picture = cocos2d::Sprite::create(PianoBody);
    auto* body = div::create(picture ? picture->getContentSize() : Size(480, 200));
    if (picture) body->addChildInCenter(picture);
    DomUtils::setSelector(body, "pianoBody");
    return body;
}

void MusicInstrumentV2Quiz::createKeys() {
    const Size s = keyPanel->getContentSize();
    // The row is 0.9 of the panel wide, room for nine slots of one key width each. Centred over
    // the ten white keys it starts half a key in, so slot n sits on the border between white keys
    // n and n + 1.
    auto* row = div::create(Size(0.9f * s.width, 0.72f * s.height));
    // Taking a tenth off each side and dividing by 8 gives a tenth of the width: for a panel 500
    // wide, (500 - 100) / 8 = 50, so ten white keys fill it and the nine slots take 450.
    const Size k((s.width - 2 * 0.1f * s.width) / 8, s.height);
    const Size b(k.width, 0.72f * s.height);
    int j = 0;
    // Capturing by reference is fine here because the lambda is called only inside this method.
    // The click handler it installs outlives the method and therefore copies the id and the key
    // pointer.
    auto addBlackKey = [&] {
        ++j;
        auto* key = div::create(b);
        const std::string off = Utilities::format(BlackKeyOff, j);
        if (auto* picture = cocos2d::Sprite::create(off)) key->addChildToTop(picture);
        key->setImageSrc(off, Utilities::format(BlackKeyOn, j));
        key->setDivTouchEffect(3);
        DomUtils::setSelector(key, Utilities::format("blackKey_{0}", j));
        row->addChildToLeft(key);
        // j has already been raised, so the black keys take the numbers 11 to 17.
        const std::string id = getKeyAudioId(10 + j);
        key->onClick([this, id, key] { onButtonClicked(id, key); });
    };
    for (int n = 1; n <= 10; ++n) {
        // A held key shows its pressed picture: the key's first picture is the one it shows while held.
        auto* white = Controls::PianoKeySprite::create(k, WhiteKeyOn, WhiteKeyOff, [this, n] {
            playAudioById(getKeyAudioId(n));
        }, [] {});
        DomUtils::setSelector(white, Utilities::format("whiteKey_{0}", n));
        keyPanel->addChildToLeft(white);
        // The last white key has no right-hand neighbour and so no slot after it.
        if (n == 10) continue;
        // An empty div as wide as a black key holds the gap open; without it the following black
        // keys would move one slot to the left. Black keys follow white keys 1, 2, 4, 5, 6, 8 and
        // 9.
        if (n == 3 || n == 7)
            row->addChildToLeft(div::create(b));
        else
            addBlackKey();
    }
    pianoBody->addChildInCenter(row);
    row->setPositionY(row->getPositionY() - 6);
}

void MusicInstrumentV2Quiz::createEffectButtons() {
    const Size d = Utilities::getSpriteDimensions(FirstButton);
    // The row is sized for five buttons as wide as the first one, so button pictures of differing
    // widths would not fit it exactly.
    auto* row = div::create(Size(5 * d.width, d.height));
    for (int i = 1; i <= 5; ++i) {
        const std::string off = Utilities::format(ButtonOff, i);
        auto* picture = cocos2d::Sprite::create(off);
        auto* button = div::create(picture ? picture->getContentSize() : d);
        if (picture) button->addChildToTop(picture);
        button->setImageSrc(off, Utilities::format(ButtonOn, i));
        button->setDivTouchEffect(3);
        DomUtils::setSelector(button, Utilities::format("musicButton_{0}", i));
        row->addChildToLeft(button);
        button->setPositionY(button->getPositionY() - 0.05f * getQuizAreaSize().height);
        // Continues the shared numbering after the black keys: button 1 is 18 and button 5 is 22.
        const std::string id = getKeyAudioId(17 + i);
        button->onClick([this, id, button] { onButtonClicked(id, button); });
    }
    row->setPositionY(row->getPositionY() - 0.1f * getQuizAreaSize().height);
    effectPanel->addChildInCenter(row);
}

void MusicInstrumentV2Quiz::onButtonClicked(const std::string& audioId, div* button) {
    playAudioById(audioId);
    burstNote(button);
}

void MusicInstrumentV2Quiz::burstNote(div* button) {
    auto* note = cocos2d::Sprite::create(
        Utilities::format(BackgroundNotes, Utilities::getRandomNumberWithinRange(1, 5)));
    // A missing picture costs only the visual effect, as the sound was started before this method
    // was called.
    if (!note) return;
    note->setColor(Controls::ColorPicker::getInstance()->getRandColor());
    DomUtils::setSelector(note, "risingNote");
    button->addChildInCenter(note);
    // Read after the note has been centred on the button, so that the rise of 200 starts from
    // there.
    const Vec2 p = note->getPosition();
    // Runs alongside the fade below; both last two seconds, so the note vanishes just as it
    // reaches the top. Keep the durations equal, or it is removed mid-rise or stands still while
    // fading.
    note->runAction(cocos2d::MoveTo::create(2.0f, Vec2(p.x, p.y + 200)));
    // The note goes once it has faded: presses do not pile up invisible notes.
    note->runAction(cocos2d::Sequence::create(cocos2d::FadeOut::create(2.0f), cocos2d::RemoveSelf::create(), nullptr));
}

// Each range is shifted back to count from 1: 12 gives "_black_2" and 22 gives "_effect_5" after
// the instrument. A number outside 1 to 22 falls back to the first white key.
std::string MusicInstrumentV2Quiz::getKeyAudioId(int n) const {
    if (n >= 1 && n <= 10) return instrument + "_white_" + Utilities::itos(n);
    if (n >= 11 && n <= 17) return instrument + "_black_" + Utilities::itos(n - 10);
    if (n >= 18 && n <= 22) return instrument + "_effect_" + Utilities::itos(n - 17);
    return instrument + "_white_1";
}

}  // namespace Quiz
}  // namespace QvApp

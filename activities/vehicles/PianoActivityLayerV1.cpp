/*
 * Builds a musical play page: a playable piano, xylophone or drum kit with a menu above it, and
 * background rhymes that follow one another. The layer serves one instrument type, and onEnter
 * places that instrument's top and bottom pictures first, because keys, drums and menus find them
 * by selector and attach to them. Taps on the instrument and the animals end in playSound, while
 * picking an instrument opens the page anew through a link carrying the type. Rhymes run on two
 * named timers, one counting seconds and one starting the next rhyme, guarded by the flags
 * isRhymeStarted and isRhymePlaying.
 */
#include "Playfold/PianoActivityLayerV1.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "2d/Sprite.h"
#include "base/Log.h"
#include "common/ads/AdsManager.h"
#include "controls/PianoControl.h"
#include "controls/PianoKeySprite.h"
#include "controls/div.h"
#include "dom/DomUtils.h"
#include "framework/ActivityLifeCycle.h"
#include "realworld/RealWorldSceneStore.h"
#include "resources/AudioManager.h"
#include "schema/RealWorldSceneSchema.h"
#include "services/Constants.h"
#include "services/Navigator.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Playfold {

using Common::DomUtils;
using Common::Utilities;
using Controls::div;

namespace {

const std::string kFolder = "activities/piano_activity_v2/";
// These names are parts of both picture paths and audio ids: "re" leads to keys/re1.png,
// keys/re2.png and the sound piano_4_re. The eighth entry, "doo", closes the row under its own
// name, so it needs its own pictures and sounds.
const char* const kNotes[] = {"do", "re", "mi", "fa", "sol", "la", "ti", "doo"};
const char* const kAnimals[] = {"tiger", "horse", "elephant", "goat", "hen", "cat", "dog", "sheep", "peacock"};
// Must not exceed the length of kAnimals, since loadBottomMenu indexes that table up to this
// count. The row width there is written out for seven buttons and has to change along with it.
constexpr int kAnimalButtons = 7;

Services::AudioManager* audio() { return Services::AudioManager::getInstance(); }

// A div of the picture's size holding it in its centre (null when the picture is missing).
div* pictureBox(const std::string& path) {
    cocos2d::Sprite* picture = cocos2d::Sprite::create(path);
    // Callers test for this null and leave the piece out, so a missing picture costs one element
    // and not the whole page.
    if (!picture) return nullptr;
    div* box = div::create(picture->getContentSize());
    box->addChildInCenter(picture);
    return box;
}

}  // namespace

// Only {0} is the placeholder; the outer braces belong to the link's params. For "xylo" the link
// ends in params={instrumentType=xylo}, and that value comes back to create when the page opens.
std::string PianoActivityLayerV1::getGameUri(const std::string& type) {
    return Utilities::format("appprotocol://page?id=ActivityPage&name=PianoActivityLayerV1&params={instrumentType={0}}", type);
}

// Keys count from 1, so key 3 reads kNotes[2], "mi". A key outside 1 to 8 falls back to "do" and
// never reads past the table.
std::string PianoActivityLayerV1::getMusicSrc(int key) { return key >= 1 && key <= 8 ? kNotes[key - 1] : kNotes[0]; }

// Narrows the type to the three known names before the layer exists. The menus compare
// instrumentType with these exact strings, so an unknown value would leave no instrument button
// marked active and no animal row.
PianoActivityLayerV1* PianoActivityLayerV1::create(std::string type) {
    if (type != "piano" && type != "xylo" && type != "drums") {
        cocos2d::log("PianoActivityLayerV1: unknown instrument \"%s\"; showing the piano", type.c_str());
        type = "piano";
    }
    return createActivityLayer<PianoActivityLayerV1>(std::move(type));
}

PianoActivityLayerV1::PianoActivityLayerV1(std::string type) : instrumentType(std::move(type)) {
    setName("PianoActivityLayerV1");
    setAdId("QVAdId_PianoActivity_Top");
    setInterstitialAdId("QVAdId_PianoActivity_Interstitial");
    auto* store = RealWorld::RealWorldSceneStore::getInstance();
    // Checks the scenes once, here, so that the rotation holds only ids that had a scene with
    // rhyme audio. If none qualifies the list stays empty, and playRhyme then does nothing.
    for (const char* id : {"RealWorldScene_152", "RealWorldScene_160", "RealWorldScene_153", "RealWorldScene_154", "RealWorldScene_159",
                           "RealWorldScene_157", "RealWorldScene_155", "RealWorldScene_156", "RealWorldScene_158"}) {
        Schema::RealWorldSceneSchema* scene = store->getScene(id);
        if (!scene || scene->rhymeAudio.empty()) {
            cocos2d::log("PianoActivityLayerV1: rhyme scene \"%s\" has no rhyme; left out of the rotation", id);
            continue;
        }
        rhymeSceneIds.push_back(id);
    }
    chooseRhyme();
}

PianoActivityLayerV1::~PianoActivityLayerV1() {
    // The scheduled callbacks capture this, so they are removed before the layer's members go
    // away.
    unscheduleAllCallbacks();
    // The rhyme is this layer's music: it ends with it.
    if (isRhymeStarted) audio()->stopAllBackgroundAudio();
}

// Shuffles the whole list and takes its front, so each call is an independent draw. With an empty
// list the scene becomes null and the duration 0.
void PianoActivityLayerV1::chooseRhyme() {
    std::shuffle(rhymeSceneIds.begin(), rhymeSceneIds.end(), Utilities::getRandomGenerator());
    currentRhymeId = rhymeSceneIds.empty() ? "" : rhymeSceneIds.front();
    currentRhymeScene = currentRhymeId.empty() ? nullptr : RealWorld::RealWorldSceneStore::getInstance()->getScene(currentRhymeId);
    // The duration is stored as text and read as seconds. atof yields 0 for text that does not
    // start with a number, and startTimer would then end the rhyme at its first tick.
    rhymeDuration = currentRhymeScene ? static_cast<float>(std::atof(currentRhymeScene->rhymeDuration.c_str())) : 0.0f;
}

// The order of the steps matters: the container is in the tree and scaled before the parts are
// added, and the parts come before the keys, drums and menu that look them up.
void PianoActivityLayerV1::onEnter() {
    initWithColor(cocos2d::Color4B(0, 0, 0, 255));
    cocos2d::Node::onEnter();
    const cocos2d::Size win = Utilities::getWinSize();
    if (cocos2d::Sprite* background = cocos2d::Sprite::create(kFolder + "background.png")) {
        background->setPosition(win.width / 2, win.height / 2);
        addChild(background, 0);
    }
    activityContainer = centred(div::create(win));
    activityContainer->setPosition(win.width / 2, win.height / 2);
    addChild(activityContainer);
    const cocos2d::Size bg = Utilities::getBgSize();
    const cocos2d::Size visible = Utilities::getVisibleSize();
    // Shrinks the content to the visible width and never enlarges it. With a background width of
    // 1000 and a visible width of 800 the scale is 0.8; height plays no part in the choice.
    if (bg.width > visible.width && bg.width > 0) activityContainer->setScale(visible.width / bg.width);
    const std::string folder = instrumentType == "xylo" ? "xylo" : instrumentType == "drums" ? "drums" : "piano";
    loadInstrumentPart(folder, true);
    loadInstrumentPart(folder, false);
    if (folder == "drums")
        loadDrumsContainer();
    else
        loadKeys(folder == "piano");
    loadMenu();
    // The highest possible z-order keeps the back button above the instrument and its menu.
    addChild(Utilities::createActivityNavigationMenu([this] { navigateCallback(); }), INT_MAX);
}

// Sets the selectors that loadKeys, loadDrumsContainer and loadMenu search for. When the picture
// is missing no selector is set, and those methods return without building their part.
void PianoActivityLayerV1::loadInstrumentPart(const std::string& folder, bool top) {
    div* part = pictureBox(kFolder + folder + (top ? "/top.png" : "/bottom.png"));
    if (!part) return;
    DomUtils::setSelector(part, top ? "intrumentTop" : "intrumentBottom");
    if (top)
        activityContainer->addChildToTop(part);
    else
        activityContainer->addChildToBottom(part);
    // The top part is drawn over the bottom one, so the menu stays in front where the two overlap.
    part->setLocalZOrder(top ? 3 : 1);
}

// Builds the eight keys of the piano or the eight bars of the xylophone inside the bottom part.
// Both share the loop and differ in picture folder, spacing, alignment and the sound prefix chosen
// in onKeyPresssed.
void PianoActivityLayerV1::loadKeys(bool piano) {
    auto* bottom = dynamic_cast<div*>(DomUtils::querySelector(this, "intrumentBottom"));
    const std::string folder = kFolder + (piano ? "piano/" : "xylo/");
    cocos2d::Sprite* containerImage = cocos2d::Sprite::create(folder + "key_container.png");
    if (!bottom || !containerImage) return;
    div* container = div::create(containerImage->getContentSize());
    if (piano)
        container->addChildToTop(containerImage);
    else
        container->addChildInCenter(containerImage);
    const cocos2d::Size key = Utilities::getSpriteDimensions(folder + "keys/do1.png");
    // The width is eight keys plus the seven gaps between them: 7 x 1 = 7 for the piano and 7 x 17
    // = 119 for the xylophone. These sums must match the margins set on the next line.
    Controls::PianoControl* keyboard = Controls::PianoControl::create(cocos2d::Size(key.width * 8 + (piano ? 7 : 119), key.height));
    keyboard->setItemMargin(piano ? 1.0f : 17.0f, 0);
    keys.clear();
    // Fills index 0 with an empty node because notes count from 1, so with all pictures present
    // note n is found at keys[n].
    keys.push_back(cocos2d::Node::create());
    for (int n = 1; n <= 8; ++n) {
        const std::string note = kNotes[n - 1];
        const std::string rest = folder + "keys/" + note + "1.png";
        const std::string pressed = folder + "keys/" + note + "2.png";
        // Piano keys all take the size of the first key, while xylophone bars differ in length and
        // are measured one by one.
        const cocos2d::Size size = piano ? key : Utilities::getSpriteDimensions(rest);
        // The pressed picture is passed before the resting one. The note number is captured by
        // value, so the callback keeps its own n after the loop moves on.
        auto* sprite = Controls::PianoKeySprite::create(size, pressed, rest, [this, piano, n] { onKeyPresssed(piano, n); }, nullptr);
        if (!sprite) continue;
        DomUtils::setSelector(sprite, "key_" + Utilities::itos(n));
        if (piano) {
            keyboard->addChildToLeft(sprite);
        } else {
            // The bars hang in a row from the top, each as long as its note is low.
            sprite->setTouchDownScaleF(0.97f);
            keyboard->addChildToTopLeft(sprite);
        }
        keys.push_back(sprite);
    }
    container->reset();
    if (piano) {
        container->addChildToTop(keyboard);
        // The shifts come after the placing calls because they are relative to the position those
        // calls gave. The container picture moves down 50 and the keys 45, which leaves the keys 5
        // points higher against it than the layout alone would.
        containerImage->setPositionY(containerImage->getPositionY() - 50);
        keyboard->setPositionY(keyboard->getPositionY() - 45);
        bottom->addChildToTop(container);
    } else {
        container->addChildInCenter(keyboard);
        bottom->addChildInCenter(container);
        container->setPositionY(container->getPositionY() - 12);
    }
}

void PianoActivityLayerV1::onKeyPresssed(bool piano, int key) {
    playSound(Utilities::format(piano ? "piano_4_{0}" : "xylophone_{0}", getMusicSrc(key)));
}

void PianoActivityLayerV1::playSound(const std::string& audioId) { audio()->playAudioFromId(audioId); }

// Lays the kit out in two rows over the bottom part: disks in the upper 45 percent of the height,
// drums in the lower 55 percent.
void PianoActivityLayerV1::loadDrumsContainer() {
    auto* bottom = dynamic_cast<div*>(DomUtils::querySelector(this, "intrumentBottom"));
    if (!bottom) return;
    const cocos2d::Size size = bottom->getContentSize();
    div* kit = div::create(size);
    div* upper = div::create(cocos2d::Size(size.width, size.height * 0.45f));
    div* lower = div::create(cocos2d::Size(size.width, size.height * 0.55f));
    kit->addChildToTop(upper);
    kit->addChildToBottom(lower);
    enum Place { Centre, Left, Right };
    // One entry per piece: its sound, its picture, its row and side, then a nudge and a scale.
    // Picture 2 serves two drums, with nudges of 17 and -17 that mirror each other. Pieces on the
    // same side are added in table order, so reordering entries can change the layout.
    const struct {
        const char* audioId;
        bool drum;
        int image;
        bool lowerRow;
        Place place;
        float dx, dy, scale;
    } pieces[] = {
        {"drum_sound_1", true, 1, true, Centre, -9, 30, 1},    {"drum_sound_2", true, 3, true, Left, 0, 0, 1},
        {"drum_sound_3", true, 2, true, Left, 17, -17, 1},     {"drum_sound_4", true, 4, true, Right, 0, 0, 1},
        {"drum_sound_5", true, 2, true, Right, -17, -17, 1},   {"disk_sound_1", false, 1, false, Left, 30, -15, 0.9f},
        {"disk_sound_2", false, 2, false, Right, -30, -15, 0.9f},
    };
    for (const auto& p : pieces) {
        div* piece = p.drum ? createDrum(p.image, p.audioId) : createDisk(p.image, p.audioId);
        if (!piece) continue;
        piece->setScale(p.scale);
        div* row = p.lowerRow ? lower : upper;
        if (p.place == Centre) row->addChildInCenter(piece);
        if (p.place == Left) row->addChildToLeft(piece);
        if (p.place == Right) row->addChildToRight(piece);
        // The nudge is added to the place the row has given, so it must follow the addChild call.
        // The third drum, for example, ends 17 points right of and 17 below its row position.
        piece->setPosition(piece->getPosition() + cocos2d::Vec2(p.dx, p.dy));
    }
    bottom->addChildInCenter(kit);
    kit->setScale(0.9f);
}

// Joins a drum body with a separate head, and only the head takes the tap.
div* PianoActivityLayerV1::createDrum(int image, const std::string& audioId) {
    div* drum = pictureBox(Utilities::format(kFolder + "drums/drum_{0}.png", Utilities::itos(image)));
    div* head = pictureBox(Utilities::format(kFolder + "drums/drum_{0}_top.png", Utilities::itos(image)));
    // Covers two cases: without the body this returns null and the caller skips the drum; without
    // the head the body is still shown but has no click handler.
    if (!drum || !head) return drum;
    drum->addChildToTop(head);
    const cocos2d::Vec2 moves[] = {cocos2d::Vec2(0, -5), cocos2d::Vec2(0, -3), cocos2d::Vec2(6, -3), cocos2d::Vec2(-7, -4)};
    // Fits the head to the body drawn in that picture. Picture numbers start at 1, so image 3
    // takes moves[2] and shifts the head by (6, -3); a number outside 1 to 4 gets (0, -3).
    head->setPosition(head->getPosition() + (image >= 1 && image <= 4 ? moves[image - 1] : cocos2d::Vec2(0, -3)));
    head->setDivTouchEffect(5);
    head->setImageSrc(Utilities::format(kFolder + "drums/drum_{0}_top.png", Utilities::itos(image)),
                      Utilities::format(kFolder + "drums/drum_{0}_top.png", Utilities::itos(image)));
    DomUtils::setSelector(head, audioId);
    head->onClick([this, audioId] { playSound(audioId); });
    return drum;
}

// A disk is a single picture, so here the whole piece takes the tap, unlike a drum.
div* PianoActivityLayerV1::createDisk(int image, const std::string& audioId) {
    div* disk = pictureBox(Utilities::format(kFolder + "drums/disk_{0}.png", Utilities::itos(image)));
    if (!disk) return nullptr;
    disk->setDivTouchEffect(4);
    DomUtils::setSelector(disk, audioId);
    disk->onClick([this, audioId] { playSound(audioId); });
    return disk;
}

// Needs the top part to be in place already. The animal row is added for the piano only, and
// loadTopMenu leaves room for it by taking 0.6 of the menu height where the other instruments use
// 0.9.
void PianoActivityLayerV1::loadMenu() {
    auto* top = dynamic_cast<div*>(DomUtils::querySelector(this, "intrumentTop"));
    if (!top) return;
    menuDiv = div::create(cocos2d::Size(top->getContentSize().width, top->getContentSize().height - 30));
    top->addChildToBottom(menuDiv);
    loadTopMenu();
    if (instrumentType == "piano") loadBottomMenu();
}

// The navigation's back button stands in its box in the window's top-left corner (Utilities);
// the shallow menu row of the piano would put the left speaker under it. A node it would cover moves
// right until it stands 8 points clear of the button.
void PianoActivityLayerV1::keepClearOfBackButton(cocos2d::Node* node) {
    const cocos2d::Rect button = Utilities::getNavigationButtonBox();
    cocos2d::Node* parent = node->getParent();
    if (!parent) return;
    const cocos2d::Rect box = node->getBoundingBox();
    // The button's box is in window coordinates and the node's box in its parent's, so two
    // opposite corners are converted before they are compared.
    const cocos2d::Vec2 low = parent->convertToWorldSpace(box.origin);
    const cocos2d::Vec2 high = parent->convertToWorldSpace(cocos2d::Vec2(box.getMaxX(), box.getMaxY()));
    if (!button.intersectsRect(cocos2d::Rect(low.x, low.y, high.x - low.x, high.y - low.y))) return;
    const float shift = button.getMaxX() + 8 - low.x;
    // The shift is measured in the window, but the position is set in the parent's units, so it is
    // divided by the scale between them. With the button ending at 60 and the node starting at 20
    // the shift is 48; at a window scale of 0.8 the node moves 60. A node of no width uses 1 to
    // avoid dividing by zero.
    const float scale = high.x > low.x && box.size.width > 0 ? (high.x - low.x) / box.size.width : 1.0f;
    node->setPositionX(node->getPositionX() + shift / scale);
}

void PianoActivityLayerV1::loadTopMenu() {
    const cocos2d::Size menu = menuDiv->getContentSize();
    topMenuDiv = div::create(cocos2d::Size(menu.width - 16, menu.height * (instrumentType == "piano" ? 0.6f : 0.9f)));
    // Attached before it is filled, because keepClearOfBackButton needs the full chain of parents
    // to work out window positions.
    menuDiv->addChildToTop(topMenuDiv);
    for (bool left : {true, false}) {
        cocos2d::Sprite* speaker = cocos2d::Sprite::create(kFolder + "speaker.png");
        if (!speaker) continue;
        DomUtils::setSelector(speaker, left ? "speakerLeft" : "speakerRight");
        if (left) {
            topMenuDiv->addChildToLeft(speaker);
            keepClearOfBackButton(speaker);
        } else {
            topMenuDiv->addChildToRight(speaker);
        }
    }
    if (div* rhymes = pictureBox(kFolder + "button_container_1.png")) {
        topMenuDiv->addChildToLeft(rhymes);
        rhymes->setPositionX(rhymes->getPositionX() + 48);
        if (div* button = pictureBox(kFolder + "rhymesset.png")) {
            button->setDivTouchEffect(4);
            DomUtils::setSelector(button, "rhymesButton");
            button->onClick([this] { playRhyme(); });
            rhymes->addChildInCenter(button);
        }
    }
    if (div* instruments = pictureBox(kFolder + "button_container_2.png")) {
        topMenuDiv->addChildInCenter(instruments);
        const cocos2d::Size button = Utilities::getSpriteDimensions(kFolder + "active_piano.png");
        // Three buttons plus 10 points to spare: with one at the left, one in the centre and one
        // at the right, a gap of 5 remains on either side of the middle button.
        div* row = div::create(cocos2d::Size(button.width * 3 + 10, button.height));
        const struct {
            const char* type;
            const char* picture;
        } buttons[] = {{"piano", "piano"}, {"xylo", "xylophone"}, {"drums", "drums"}};
        for (const auto& b : buttons) {
            const std::string type = b.type;
            // The type and the picture name are kept apart because they differ for one instrument:
            // "xylo" uses the picture "xylophone".
            div* box = pictureBox(kFolder + (instrumentType == type ? "active_" : "inactive_") + b.picture + ".png");
            if (!box) continue;
            box->setDivTouchEffect(0);
            DomUtils::setSelector(box, "instrument_" + type);
            // Switching does not rebuild this layer; it opens the page link for the chosen type,
            // and the new layer starts with its own state.
            box->onClick([this, type] { navigateToUri(getGameUri(type)); });
            if (type == "piano") row->addChildToLeft(box);
            if (type == "xylo") row->addChildInCenter(box);
            if (type == "drums") row->addChildToRight(box);
        }
        instruments->addChildInCenter(row);
    }
    if (div* controls = pictureBox(kFolder + "button_container_3.png")) {
        topMenuDiv->addChildToRight(controls);
        controls->setPositionX(controls->getPositionX() - 36);
        div* play = pictureBox(kFolder + "play.png");
        div* pause = pictureBox(kFolder + "pause.png");
        // The two buttons are built as a pair; if either picture is missing, the box stays empty.
        if (play && pause) {
            play->setDivTouchEffect(4);
            pause->setDivTouchEffect(4);
            DomUtils::setSelector(play, "playButton");
            DomUtils::setSelector(pause, "pauseButton");
            play->onClick([this] { resumeRhyme(); });
            pause->onClick([this] { pauseRhyme(); });
            div* row = div::create(cocos2d::Size(pause->getContentSize().width * 2 + 5, pause->getContentSize().height));
            row->addChildToLeft(pause);
            row->addChildToRight(play);
            controls->addChildInCenter(row);
        }
    }
}

void PianoActivityLayerV1::loadBottomMenu() {
    const cocos2d::Size menu = menuDiv->getContentSize();
    bottomMenuDiv = div::create(cocos2d::Size(menu.width - 16, menu.height * 0.25f));
    menuDiv->addChildToTop(bottomMenuDiv);
    const std::string background = kFolder + "piano/amimal.png";
    const cocos2d::Size size = Utilities::getSpriteDimensions(background);
    // Seven buttons plus the six gaps of 12 between them, 6 x 12 = 72, matching the item margin
    // set below.
    div* row = div::create(cocos2d::Size(size.width * 7 + 72, size.height));
    row->setItemMargin(12, 0);
    for (int i = 0; i < kAnimalButtons; ++i) {
        const std::string animal = kAnimals[i];
        div* button = pictureBox(background);
        if (!button) continue;
        // If the animal's own picture is missing, the button still appears and plays its sound.
        if (cocos2d::Sprite* picture = cocos2d::Sprite::create(kFolder + "piano/animals/" + animal + ".png")) button->addChildInCenter(picture);
        button->setDivTouchEffect(4);
        DomUtils::setSelector(button, "animal_" + animal);
        const std::string sound = "sound_" + animal + "_v2";
        button->onClick([this, sound] { playSound(sound); });
        row->addChildToLeft(button);
    }
    bottomMenuDiv->addChildInCenter(row);
}

// A new rhyme, picked at random (the one just played may come again), counted from its start.
void PianoActivityLayerV1::playRhyme() {
    if (rhymeSceneIds.empty()) return;
    isRhymePlaying = true;
    isRhymeStarted = true;
    chooseRhyme();
    elapsedSeconds = 0;
    if (currentRhymeScene) audio()->playBackgroundMusicFromFile(currentRhymeScene->rhymeAudio, 1.0f);
    // Cancels a start still waiting from endRhyme. Without this, pressing the button during the
    // gap would let the waiting start replace the new rhyme moments later.
    unschedule("playRhyme");
    // Pressing the button again during a rhyme reuses the same key, so one timer remains and
    // seconds are not counted twice.
    schedule([this](float dt) { startTimer(dt); }, 1.0f, "playTimer");
}

// Counts whole ticks of one second and ignores the exact time passed. The comparison is strict: a
// rhyme of 30 seconds ends at tick 31, so its last second is not cut off.
void PianoActivityLayerV1::startTimer(float) {
    elapsedSeconds += 1;
    if (elapsedSeconds > rhymeDuration) endRhyme();
}

void PianoActivityLayerV1::endRhyme() {
    isRhymePlaying = false;
    unschedule("playTimer");
    elapsedSeconds = 0;
    // Leaves two seconds of quiet and then starts another rhyme, so the music goes on until it is
    // paused or the layer is destroyed.
    scheduleOnce([this](float) { playRhyme(); }, 2.0f, "playRhyme");
}

// Keeps elapsedSeconds and stops only the counting, so that resumeRhyme carries on from the same
// second.
void PianoActivityLayerV1::pauseRhyme() {
    if (!isRhymeStarted || !isRhymePlaying) return;
    isRhymePlaying = false;
    unschedule("playTimer");
    audio()->pauseAllBackgroundAudio();
}

// Does nothing before the first rhyme has been started or while one is playing. The timer starts
// afresh, so a second interrupted by the pause is counted again from its beginning.
void PianoActivityLayerV1::resumeRhyme() {
    if (!isRhymeStarted || isRhymePlaying) return;
    isRhymePlaying = true;
    audio()->resumeAllBackgroundAudio();
    schedule([this](float dt) { startTimer(dt); }, 1.0f, "playTimer");
}

// While the ads manager's retry flag is set, the tap is dropped and not kept for later. The back
// button's callback below follows the same rule.
void PianoActivityLayerV1::navigateToUri(const std::string& uri) {
    if (Common::AdsManager::getInstance()->getRetryFlag()) return;
    Services::Navigator::navigateToUri(uri);
}

void PianoActivityLayerV1::navigateCallback() {
    if (Common::AdsManager::getInstance()->getRetryFlag()) return;
    Services::Navigator::navigateToHome();
}

}  // namespace Playfold
}  // namespace QvApp

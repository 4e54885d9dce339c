/*
 * Puts a question over the running scene and reports a pass or a fail to its creator. The
 * constructor picks the question, show() builds the panel on first use and leaves the scene owning
 * it, and a tap travels from the touch listener through tapAt() to enterDigit(), eraseDigit() or
 * cancel(). A second digit or a cancel leads to finish(), which closes the panel and then runs the
 * matching callback. Once _finished is set, digits, erase, cancel and show() do nothing, so
 * another question needs another object.
 */
#include "controls/ParentalFlyout.h"

#include "2d/Label.h"
#include "2d/Scene.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/EventKeyboard.h"
#include "base/EventListenerKeyboard.h"
#include "base/EventListenerTouch.h"
#include "base/Log.h"
#include "base/Touch.h"
#include "dom/DomUtils.h"
#include "services/Navigator.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Controls {

namespace {
// Indexed by the operands themselves, so it must reach the largest number newQuestion() can draw.
const char* const kNumberWords[] = {"zero", "one", "two",   "three", "four",
                                    "five", "six", "seven", "eight", "nine"};
}  // namespace

void Flyout::show() {
    auto* scene = cocos2d::Director::getInstance()->getRunningScene();
    if (!scene) {
        cocos2d::log("Flyout::show: no running scene");
        return;
    }
    // A node may have just one parent, so a repeated call skips addChild.
    if (!getParent()) scene->addChild(this, INT32_MAX);
    _shown = true;
}

void Flyout::hide() {
    // Written before the removal, which can drop the last reference and destroy this object.
    _shown = false;
    if (getParent()) removeFromParentAndCleanup(true);
}

ParentalFlyout::ParentalFlyout(cocos2d::Ref* target, FlyoutCallback accept, FlyoutCallback reject)
    : _target(target), _accept(accept), _reject(reject) {
    // Held until the destructor, because the member callbacks run long after this constructor. The
    // other constructor leaves _target null, so finish() calls back through one form only.
    if (_target) _target->retain();
    newQuestion();
}

ParentalFlyout::ParentalFlyout(std::function<void(cocos2d::Ref*)> accept, std::function<void(cocos2d::Ref*)> reject)
    : _acceptFn(std::move(accept)), _rejectFn(std::move(reject)) {
    newQuestion();
}

ParentalFlyout::~ParentalFlyout() {
    if (_target) _target->release();
}

void ParentalFlyout::newQuestion() {
    // 6..9 times 3..9: always a two-digit answer (18..81).
    _a = Common::Utilities::getRandomNumberWithinRange(6, 10);
    _b = Common::Utilities::getRandomNumberWithinRange(3, 10);
    // With 7 and 8 the text ends in "What is seven times eight?" and getExpectedAnswer() gives 56.
    _question = std::string("Ask a grown-up.\nWhat is ") + kNumberWords[_a] + " times " + kNumberWords[_b] + "?";
    _entered.clear();
}

void ParentalFlyout::show() {
    if (_finished) return;
    build();
    // Only the call that really attaches the gate may give up the creator's reference. With no
    // running scene the parent stays null, the reference is kept, and show() can be tried again.
    bool firstShow = getParent() == nullptr;
    Flyout::show();
    if (firstShow && getParent()) release();  // the scene keeps it from here on (it was made with new)
}

void ParentalFlyout::build() {
    // A second show() must not add the children and listeners twice or claim the back key again.
    if (_built) return;
    _built = true;
    cocos2d::Size win = cocos2d::Director::getInstance()->getWinSize();
    initWithColor(cocos2d::Color4B(0, 0, 0, 170), win.width, win.height);
    setLocalZOrder(INT32_MAX);

    // Roomy on a large window, never larger than the window less a small frame: on a short window
    // the keypad's bottom row must stay on screen.
    const float frame = 8.0f;
    // On a 480 x 320 window the width is max(320, 240) = 320, while the height max(360, 256) = 360
    // is cut to 320 - 16 = 304. The min has to be applied last for that cut to win over the
    // minimum size.
    const float panelW = std::min(std::max(320.0f, win.width * 0.5f), win.width - 2 * frame);
    const float panelH = std::min(std::max(360.0f, win.height * 0.8f), win.height - 2 * frame);
    auto* panel = cocos2d::LayerColor::create(cocos2d::Color4B(250, 250, 245, 255), panelW, panelH);
    panel->setPosition(cocos2d::Vec2((win.width - panelW) / 2, (win.height - panelH) / 2));
    addChild(panel);

    auto* question = cocos2d::Label::createWithSystemFont(_question, "", 22, cocos2d::Size(panelW - 20, 0),
                                                          cocos2d::TextHAlignment::CENTER);
    question->setTextColor(cocos2d::Color4B(40, 40, 40, 255));
    question->setPosition(cocos2d::Vec2(panelW / 2, panelH * 0.86f));
    panel->addChild(question);

    _answerLabel = cocos2d::Label::createWithSystemFont("_ _", "", 28);
    _answerLabel->setTextColor(cocos2d::Color4B(40, 40, 40, 255));
    _answerLabel->setPosition(cocos2d::Vec2(panelW / 2, panelH * 0.72f));
    panel->addChild(_answerLabel);

    // 3 x 4 pad: 1 2 3 / 4 5 6 / 7 8 9 / close 0 erase.
    const int values[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, -2, 0, -1};
    const float padW = panelW * 0.8f, padH = panelH * 0.6f;
    const float keyW = padW / 3, keyH = padH / 4;
    // Y grows upwards, so rows are laid downwards from padTop. The pad runs from 0.64 down to 0.04
    // of the panel height, which keeps the last row inside the panel.
    const float padX = (panelW - padW) / 2, padTop = panelH * 0.64f;
    for (int i = 0; i < 12; ++i) {
        // For example, i = 10 gives row 3, column 1: the 0 key. Taking 8 off each dimension and
        // shifting by 4 leaves a gap of 8 between neighbours, where a tap hits nothing.
        int row = i / 3, col = i % 3;
        auto* key = cocos2d::LayerColor::create(cocos2d::Color4B(70, 150, 220, 255), keyW - 8, keyH - 8);
        key->setPosition(cocos2d::Vec2(padX + col * keyW + 4, padTop - (row + 1) * keyH + 4));
        std::string text = values[i] >= 0 ? std::to_string(values[i]) : values[i] == -1 ? "<" : "X";
        auto* label = cocos2d::Label::createWithSystemFont(text, "", 24);
        label->setPosition(cocos2d::Vec2((keyW - 8) / 2, (keyH - 8) / 2));
        key->addChild(label);
        panel->addChild(key);
        Common::DomUtils::setSelector(key, "parentalGateKey_" + text);
        // The pointer is not retained: the panel owns the key and is itself a child of this node.
        _keys.push_back({key, values[i]});
    }

    // Every touch is taken while the gate is up; a tap acts on the key where it ends.
    _touchListener = cocos2d::EventListenerTouchOneByOne::create();
    _touchListener->setSwallowTouches(true);
    _touchListener->onTouchBegan = [](cocos2d::Touch*, cocos2d::Event*) { return true; };
    _touchListener->onTouchEnded = [this](cocos2d::Touch* t, cocos2d::Event*) { tapAt(t->getLocation()); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(_touchListener, this);

    // The back key closes the gate (and only the gate: it holds the back-key priority while up).
    Services::Navigator::useBackkeyPriority();
    _keyListener = cocos2d::EventListenerKeyboard::create();
    _keyListener->onKeyReleased = [this](cocos2d::EventKeyboard::KeyCode key, cocos2d::Event*) {
        if (key == cocos2d::EventKeyboard::KeyCode::KEY_BACK) cancel();
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(_keyListener, this);
}

bool ParentalFlyout::tapAt(const cocos2d::Vec2& worldPoint) {
    for (const Key& k : _keys) {
        // A bounding box is given in the parent's space, so the point is converted to that space,
        // not to the key's own.
        cocos2d::Vec2 p = k.node->getParent()->convertToNodeSpace(worldPoint);
        if (!k.node->getBoundingBox().containsPoint(p)) continue;
        if (k.value >= 0)
            enterDigit(k.value);
        else if (k.value == -1)
            eraseDigit();
        else
            cancel();
        // Leave without touching _keys again, since the action may have finished the gate and
        // destroyed this object.
        return true;
    }
    return false;
}

// Also works before build(), hence the label test. If 56 is expected, 5 shows "5 _" and a
// following 6 passes, whereas 6 then 5 gives 65 and fails. finish() has to stay the last step
// because it can destroy this object.
void ParentalFlyout::enterDigit(int digit) {
    if (_finished || digit < 0 || digit > 9) return;
    _entered += static_cast<char>('0' + digit);
    if (_answerLabel) _answerLabel->setString(_entered.size() == 1 ? _entered + " _" : _entered);
    if (_entered.size() == 2) finish(std::stoi(_entered) == getExpectedAnswer());
}

// Only the first digit can be taken back, as the second one finishes the gate at once.
void ParentalFlyout::eraseDigit() {
    if (_finished || _entered.empty()) return;
    _entered.pop_back();
    if (_answerLabel) _answerLabel->setString(_entered.empty() ? "_ _" : _entered + " _");
}

void ParentalFlyout::cancel() {
    if (!_finished) finish(false);
}

void ParentalFlyout::finish(bool passed) {
    // Set before the callbacks run, so a callback that calls cancel() or show() on the sender has
    // no effect.
    _finished = true;
    retain();  // the callbacks may navigate away; stay alive until they return
    // build() claimed the priority, so a gate cancelled before it was built has none to give back.
    if (_built) Services::Navigator::unuseCurrentBackkeyPriority();
    hide();
    if (passed) {
        if (_target && _accept) (_target->*_accept)(this);
        if (_acceptFn) _acceptFn(this);
    } else {
        if (_target && _reject) (_target->*_reject)(this);
        if (_rejectFn) _rejectFn(this);
    }
    // The object may be gone after this line; a callback that wants to keep the sender must retain
    // it.
    release();
}

}  // namespace Controls
}  // namespace QvApp

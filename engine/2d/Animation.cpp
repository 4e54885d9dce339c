/*
 * Builds frame sequences and plays them on a sprite. An Animation holds retained AnimationFrames,
 * each with a delay counted in units, and a length in seconds for one unit. Animate turns those
 * delays into start times once, in initWithAnimation, and updateTime then shows the frames whose
 * start time has come, working from elapsed seconds; update() converts a progress value into
 * seconds and goes the same way. stop() records the texture left on the sprite in a map shared by
 * all Animates, which the destructor reads to decide whose pixels to let go.
 */
#include "2d/Animation.h"

#include <cmath>
#include <unordered_map>

#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "base/Director.h"
#include "base/Log.h"
#include "base/Macros.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
#include "renderer/VolatileTextureMgr.h"

namespace cocos2d {

namespace {

// The texture each stopped Animate left on its sprite (compared, never dereferenced): the one frame
// of a finished sequence that keeps its pixels.
std::unordered_map<const Animate*, const Texture2D*>& shownTextures() {
    // Keyed by address, so the destructor has to erase its entry; otherwise a later Animate
    // allocated at the same address would find a stale one.
    static std::unordered_map<const Animate*, const Texture2D*> map;
    return map;
}

}  // namespace

// ---- AnimationFrame -------------------------------------------------------------------------------

AnimationFrame* AnimationFrame::create(SpriteFrame* spriteFrame, float delayUnits, const ValueMap& userInfo) {
    auto* frame = new (std::nothrow) AnimationFrame();
    if (frame && frame->initWithSpriteFrame(spriteFrame, delayUnits, userInfo)) {
        frame->autorelease();
        return frame;
    }
    delete frame;
    return nullptr;
}

bool AnimationFrame::initWithSpriteFrame(SpriteFrame* spriteFrame, float delayUnits, const ValueMap& userInfo) {
    setSpriteFrame(spriteFrame);
    _delayUnits = delayUnits;
    _userInfo = userInfo;
    return true;
}

AnimationFrame::~AnimationFrame() { CC_SAFE_RELEASE(_spriteFrame); }

void AnimationFrame::setSpriteFrame(SpriteFrame* frame) {
    if (frame == _spriteFrame) return;
    // Retained before the old frame is released, in case that release would drop the last other
    // reference to the new one.
    CC_SAFE_RETAIN(frame);
    CC_SAFE_RELEASE(_spriteFrame);
    _spriteFrame = frame;
}

// The copy shares the SpriteFrame but has its own delay and user info.
AnimationFrame* AnimationFrame::clone() const { return AnimationFrame::create(_spriteFrame, _delayUnits, _userInfo); }

// ---- Animation ------------------------------------------------------------------------------------

Animation* Animation::create() {
    auto* animation = new (std::nothrow) Animation();
    if (animation && animation->init()) {
        animation->autorelease();
        return animation;
    }
    delete animation;
    return nullptr;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delay,
                                             unsigned int loops) {
    auto* animation = new (std::nothrow) Animation();
    if (animation && animation->initWithSpriteFrames(frames, delay, loops)) {
        animation->autorelease();
        return animation;
    }
    delete animation;
    return nullptr;
}

Animation* Animation::create(const std::vector<AnimationFrame*>& frames, float delayPerUnit, unsigned int loops) {
    auto* animation = new (std::nothrow) Animation();
    if (animation && animation->initWithAnimationFrames(frames, delayPerUnit, loops)) {
        animation->autorelease();
        return animation;
    }
    delete animation;
    return nullptr;
}

Animation::~Animation() {
    for (AnimationFrame* f : _frames) f->release();
}

bool Animation::init() { return initWithSpriteFrames({}, 0.0f, 1); }

bool Animation::initWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delay, unsigned int loops) {
    _delayPerUnit = delay;
    _loops = loops;
    // Drops the frames of an earlier init, so calling it again replaces the list instead of
    // extending it.
    setFrames({});
    for (SpriteFrame* frame : frames) addSpriteFrame(frame);
    return true;
}

bool Animation::initWithAnimationFrames(const std::vector<AnimationFrame*>& frames, float delayPerUnit,
                                        unsigned int loops) {
    _delayPerUnit = delayPerUnit;
    _loops = loops;
    setFrames(frames);
    return true;
}

void Animation::setFrames(const std::vector<AnimationFrame*>& frames) {
    // All new frames are retained before the old ones are released, so a frame present in both
    // lists survives the exchange.
    for (AnimationFrame* f : frames) CC_SAFE_RETAIN(f);
    for (AnimationFrame* f : _frames) f->release();
    _frames.clear();
    _totalDelayUnits = 0.0f;
    for (AnimationFrame* f : frames) {
        // Nulls are dropped here, so the list holds none and other code can use its entries
        // unchecked. Delays of 1, 2 and 0.5 units give a total of 3.5.
        if (!f) continue;
        _frames.push_back(f);
        _totalDelayUnits += f->getDelayUnits();
    }
}

void Animation::addSpriteFrame(SpriteFrame* spriteFrame) {
    if (!spriteFrame) {
        log("Animation::addSpriteFrame: null frame ignored");
        return;
    }
    // One unit per frame makes the delay per unit the seconds each such frame stays on show.
    AnimationFrame* frame = AnimationFrame::create(spriteFrame, 1.0f, ValueMap());
    if (!frame) return;
    // create() returns an autoreleased frame; this reference belongs to _frames and is given back
    // by setFrames or the destructor.
    frame->retain();
    _frames.push_back(frame);
    _totalDelayUnits += 1.0f;
}

void Animation::addSpriteFrameWithFile(const std::string& filename) {
    TextureCache* cache = Director::getInstance()->getTextureCache();
    // A missing cache and a failed load both end in the null branch below, which leaves the
    // sequence one frame shorter.
    Texture2D* texture = cache ? cache->addImage(filename) : nullptr;
    if (!texture) {
        log("Animation::addSpriteFrameWithFile: '%s' cannot be loaded; frame skipped", filename.c_str());
        return;
    }
    Rect rect(Vec2::ZERO, texture->getContentSize());
    addSpriteFrame(SpriteFrame::createWithTexture(texture, rect));
}

void Animation::addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect) {
    if (!texture) {
        log("Animation::addSpriteFrameWithTexture: null texture; frame skipped");
        return;
    }
    addSpriteFrame(SpriteFrame::createWithTexture(texture, rect));
}

Animation* Animation::clone() const {
    // The copy has its own list but shares the AnimationFrame objects; Animate::reverse, by
    // contrast, clones them.
    auto* a = Animation::create(_frames, _delayPerUnit, _loops);
    if (a) a->setRestoreOriginalFrame(_restoreOriginalFrame);
    return a;
}

// ---- Animate --------------------------------------------------------------------------------------

Animate* Animate::create(Animation* animation) {
    auto* animate = new (std::nothrow) Animate();
    if (animate && animate->initWithAnimation(animation)) {
        animate->autorelease();
        return animate;
    }
    delete animate;
    return nullptr;
}

Animate::~Animate() {
    // The sequence is over for good when its last player goes: the frames it decoded from their
    // files let go of their pixels (all but the one left on show), so a long sequence holds one
    // frame at a time between plays instead of all of them. A frame drawn again is decoded again.
    auto shownAt = shownTextures().find(this);
    const Texture2D* shown = shownAt != shownTextures().end() ? shownAt->second : nullptr;
    // A count of 1 means this Animate holds the last reference, so the test must come before the
    // release below. An Animation still held elsewhere keeps its pixels.
    if (_animation && _animation->getReferenceCount() == 1) {
        for (AnimationFrame* frame : _animation->getFrames()) {
            SpriteFrame* spriteFrame = frame ? frame->getSpriteFrame() : nullptr;
            Texture2D* texture = spriteFrame ? spriteFrame->getTexture() : nullptr;
            if (texture && texture != shown) VolatileTextureMgr::releasePixels(texture);
        }
    }
    shownTextures().erase(this);
    CC_SAFE_RELEASE(_animation);
    CC_SAFE_RELEASE(_origFrame);
}

bool Animate::initWithAnimation(Animation* animation) {
    if (!animation) {
        log("Animate::initWithAnimation: null animation");
        return false;
    }
    // Four frames of 1 unit at 0.25 s give a pass of 1 s; with 3 loops the action lasts 3 s.
    _passDuration = static_cast<double>(animation->getTotalDelayUnits()) * animation->getDelayPerUnit();
    if (!initWithDuration(static_cast<float>(_passDuration * animation->getLoops()))) return false;
    setAnimation(animation);
    _splitTimes.clear();
    double units = 0.0;
    for (AnimationFrame* frame : animation->getFrames()) {
        // Stored before the frame's own delay is added, so the first frame starts at 0; the four
        // frames above start at 0, 0.25, 0.5 and 0.75.
        _splitTimes.push_back(units * animation->getDelayPerUnit());
        units += frame->getDelayUnits();
    }
    _nextFrame = 0;
    _executedLoops = 0;
    return true;
}

void Animate::setAnimation(Animation* animation) {
    if (animation == _animation) return;
    CC_SAFE_RETAIN(animation);
    CC_SAFE_RELEASE(_animation);
    _animation = animation;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Lets go of a frame kept by an earlier run that was not stopped.
    CC_SAFE_RELEASE_NULL(_origFrame);
    auto* sprite = dynamic_cast<Sprite*>(target);
    if (!sprite) log("Animate: the target is not a sprite; nothing will be shown");
    if (sprite && _animation && _animation->getRestoreOriginalFrame()) {
        _origFrame = sprite->getSpriteFrame();
        CC_SAFE_RETAIN(_origFrame);
    }
    // Playback state is reset on each start, so a repeated action plays from its first frame
    // again.
    _nextFrame = 0;
    _executedLoops = 0;
}

void Animate::stop() {
    if (_origFrame) {
        if (auto* sprite = dynamic_cast<Sprite*>(_target)) {
            // The blend function is saved and put back around the frame change, so the sprite
            // keeps the one it had.
            const BlendFunc blend = sprite->getBlendFunc();
            sprite->setSpriteFrame(_origFrame);
            sprite->setBlendFunc(blend);
        }
        CC_SAFE_RELEASE_NULL(_origFrame);
    }
    // Recorded after any restore, so it is the texture really left on the sprite. It has to
    // precede the base stop(), which clears _target.
    if (auto* sprite = dynamic_cast<Sprite*>(_target)) shownTextures()[this] = sprite->getTexture();
    ActionInterval::stop();
}

void Animate::update(float t) {
    const double loops = _animation ? _animation->getLoops() : 1;
    // The end passes _duration itself, because the product in double may land slightly beside the
    // value rounded to float and miss the end case in updateTime.
    updateTime(t >= 1.0f ? static_cast<double>(_duration) : t * _passDuration * loops);
}

void Animate::updateTime(double time) {
    auto* sprite = dynamic_cast<Sprite*>(_target);
    if (!sprite || !_animation) return;
    const auto& frames = _animation->getFrames();
    const int count = static_cast<int>(frames.size());

    // Position inside the current pass; at the end, the rest of the last pass.
    double local = _passDuration;
    // The end is kept out of this branch: at exactly 3 s of three 1 s passes, the division would
    // give pass 3 at position 0 and show the first frame again. The check on _passDuration avoids
    // dividing by zero; a pass of length 0 shows its frames in one go.
    if (time < static_cast<double>(_duration) && _passDuration > 0.0) {
        const double passes = std::floor(time / _passDuration);
        // A new pass begins again at frame 0. If a step jumps over whole passes, their frames are
        // not shown; just the pass now reached is played up to `local`.
        if (passes > static_cast<double>(_executedLoops)) {
            _nextFrame = 0;
            _executedLoops = static_cast<unsigned long long>(passes);
        }
        local = time - passes * _passDuration;
    }

    // Several frames may fall into one step; each is shown in turn, the last one stays.
    for (int i = _nextFrame; i < count; ++i) {
        // With the four frames above, time 2.3 is pass 2 at position 0.3: frames 0 and 1 are
        // shown, and frame 2, due at 0.5, ends the loop.
        if (_splitTimes[static_cast<size_t>(i)] > local) break;
        _currFrameIndex = i;
        const BlendFunc blend = sprite->getBlendFunc();
        sprite->setSpriteFrame(frames[static_cast<size_t>(i)]->getSpriteFrame());
        sprite->setBlendFunc(blend);
        // Remembered across steps, so a frame already on show is not set again at each tick.
        _nextFrame = i + 1;
    }
}

Animate* Animate::clone() const {
    // The Animation is cloned too, so the new Animate does not share its frame list or settings
    // with this one.
    Animation* copy = _animation ? _animation->clone() : nullptr;
    return copy ? Animate::create(copy) : nullptr;
}

Animate* Animate::reverse() const {
    if (!_animation) return nullptr;
    std::vector<AnimationFrame*> reversed;
    const auto& frames = _animation->getFrames();
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
        // Each delay travels with its frame: delays of 1, 2 and 3 units start at 0, 1 and 3, and
        // reversed at 0, 3 and 5.
        if (AnimationFrame* f = (*it)->clone()) reversed.push_back(f);
    }
    Animation* animation = Animation::create(reversed, _animation->getDelayPerUnit(), _animation->getLoops());
    if (!animation) return nullptr;
    animation->setRestoreOriginalFrame(_animation->getRestoreOriginalFrame());
    return Animate::create(animation);
}

}  // namespace cocos2d

#pragma once

#include <string>
#include <vector>

#include "2d/ActionInterval.h"
#include "base/Ref.h"
#include "base/Value.h"
#include "math/Rect.h"

namespace cocos2d {

class SpriteFrame;
class Texture2D;

// One frame of an animation: what to show and for how many delay units.
class AnimationFrame : public Ref {
public:
    static AnimationFrame* create(SpriteFrame* spriteFrame, float delayUnits, const ValueMap& userInfo);
    bool initWithSpriteFrame(SpriteFrame* spriteFrame, float delayUnits, const ValueMap& userInfo);

    SpriteFrame* getSpriteFrame() const { return _spriteFrame; }
    void setSpriteFrame(SpriteFrame* frame);
    float getDelayUnits() const { return _delayUnits; }
    void setDelayUnits(float delayUnits) { _delayUnits = delayUnits; }
    const ValueMap& getUserInfo() const { return _userInfo; }
    void setUserInfo(const ValueMap& userInfo) { _userInfo = userInfo; }

    AnimationFrame* clone() const;

protected:
    AnimationFrame() = default;
    ~AnimationFrame() override;

    SpriteFrame* _spriteFrame = nullptr;  // retained
    float _delayUnits = 0.0f;
    ValueMap _userInfo;
};

// A list of frames shown in order, each for delayUnits × delayPerUnit seconds, `loops` times over.
// A file or frame may appear any number of times and in any order.
class Animation : public Ref {
public:
    static Animation* create();
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delay = 0.0f,
                                             unsigned int loops = 1);
    static Animation* create(const std::vector<AnimationFrame*>& frames, float delayPerUnit,
                             unsigned int loops = 1);

    bool init();
    bool initWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delay = 0.0f, unsigned int loops = 1);
    bool initWithAnimationFrames(const std::vector<AnimationFrame*>& frames, float delayPerUnit, unsigned int loops);

    // One delay unit each.
    void addSpriteFrame(SpriteFrame* frame);
    // The whole image of the file (through the texture cache). A file that cannot be loaded adds no
    // frame and logs one line.
    void addSpriteFrameWithFile(const std::string& filename);
    void addSpriteFrameWithFileName(const std::string& filename) { addSpriteFrameWithFile(filename); }
    void addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect);

    float getTotalDelayUnits() const { return _totalDelayUnits; }
    void setDelayPerUnit(float delayPerUnit) { _delayPerUnit = delayPerUnit; }
    float getDelayPerUnit() const { return _delayPerUnit; }
    // One pass: total delay units × delay per unit (loops not included).
    float getDuration() const { return _totalDelayUnits * _delayPerUnit; }
    const std::vector<AnimationFrame*>& getFrames() const { return _frames; }
    void setFrames(const std::vector<AnimationFrame*>& frames);
    bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restoreOriginalFrame) { _restoreOriginalFrame = restoreOriginalFrame; }
    unsigned int getLoops() const { return _loops; }
    void setLoops(unsigned int loops) { _loops = loops; }

    Animation* clone() const;

protected:
    Animation() = default;
    ~Animation() override;

    float _totalDelayUnits = 0.0f;
    float _delayPerUnit = 0.0f;
    std::vector<AnimationFrame*> _frames;  // retained
    bool _restoreOriginalFrame = false;
    unsigned int _loops = 1;
};

// Plays an Animation on a Sprite: each frame sets the sprite's texture and rect (so its content size
// follows the frame) and keeps its blend function. Lasts one pass × loops. With restoreOriginalFrame
// the frame shown before the action started comes back when it stops — inside Repeat and
// RepeatForever that is the end of every pass; without it the last frame stays.
// Timing is computed in seconds (double), so very long loop counts stay exact.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    bool initWithAnimation(Animation* animation);

    Animation* getAnimation() const { return _animation; }
    void setAnimation(Animation* animation);
    int getCurrentFrameIndex() const { return _currFrameIndex; }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void updateTime(double time) override;
    Animate* clone() const override;
    Animate* reverse() const override;

protected:
    Animate() = default;
    ~Animate() override;

    Animation* _animation = nullptr;  // retained
    std::vector<double> _splitTimes;  // start of each frame within one pass, in seconds
    double _passDuration = 0.0;
    int _nextFrame = 0;
    int _currFrameIndex = 0;
    unsigned long long _executedLoops = 0;
    SpriteFrame* _origFrame = nullptr;  // retained while running
};

}  // namespace cocos2d

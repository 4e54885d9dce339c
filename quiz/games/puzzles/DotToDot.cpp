/*
 * Runs the connect-the-dots play on a layer. build thins the outline to a few points, puts a
 * labelled sprite on each and queues them in _waiting, whose front is the one dot that can be hit.
 * touch and drag test that dot; a hit goes to connect, which takes it off the queue, draws the
 * outline leading up to it and sets the next dot pulsing. Nodes are found again by tag, so
 * fadeOutDots must run before removeLines: it gives the dots the tag that removeLines looks for.
 */
#include "games/puzzles/DotToDot.h"

#include <cmath>

#include "cocos2d.h"
#include "controls/QvLabel.h"
#include "dom/DomEffects.h"
#include "framework/AttributeQuizBaseSprite.h"

using namespace cocos2d;

namespace QvApp {
namespace Quiz {
namespace Dots {

namespace {
// Label sizes are given for a design width of 960 (the small screen class).
constexpr float kLabelSize = 24.0f;
constexpr float kLabelDesignWidth = 960.0f;
constexpr int kLetters = 26;

float labelSize() {
    GLView* view = Director::getInstance()->getOpenGLView();
    const float width = view ? view->getDesignResolutionSize().width : kLabelDesignWidth;
    return kLabelSize * width / kLabelDesignWidth;
}
}  // namespace

// Each point is tested against all chosen dots, not just the last, so an outline that runs back
// past an earlier dot gets no second one beside it. With spacing 70, after (0,0) the point (69,60)
// is dropped while (70,0) is kept, as its x distance is not below 70.
std::vector<int> thinOutline(const std::vector<Vec2>& outline, float spacing) {
    std::vector<int> chosen;
    for (int i = 0; i < static_cast<int>(outline.size()); ++i) {
        bool nearOne = false;
        for (int c : chosen) {
            const Vec2 d = outline[i] - outline[c];
            if (std::fabs(d.x) < spacing && std::fabs(d.y) < spacing) {
                nearOne = true;
                break;
            }
        }
        if (!nearOne) chosen.push_back(i);
    }
    return chosen;
}

std::string dotLabel(DotKind kind, int k) {
    if (k < 0) return "";
    if (kind == DotKind::Number) return std::to_string(k + 1);
    return k < kLetters ? std::string(1, static_cast<char>('A' + k)) : std::string();
}

std::string dotAudioId(DotKind kind, int k) {
    if (k < 0) return "";
    if (kind == DotKind::Number) return "number_" + std::to_string(k + 1);
    return k < kLetters ? "alphabet_" + std::string(1, static_cast<char>('a' + k)) : std::string();
}

std::string dotCountProblem(DotKind kind, int dots) {
    if (dots < 2) return "the picture's outline gives " + std::to_string(dots) + " dot(s), fewer than two";
    if (kind == DotKind::Alphabet && dots > kLetters)
        return "the picture's outline gives " + std::to_string(dots) + " dots, more than the letters A to Z";
    return "";
}

// The content size is unscaled, so half of it times the scale is measured around the position,
// which fits a node anchored at its middle. A pulsing dot is thus a larger target: 100 wide at x
// 200 and scale 1.15, it is hit from 142.5 to 257.5.
bool dotHit(const Node* dot, const Vec2& location) {
    if (!dot) return false;
    const float s = dot->getScale();
    const Size size = dot->getContentSize();
    const Vec2 p = dot->getPosition();
    return p.x - s * size.width / 2 <= location.x && location.x <= p.x + s * size.width / 2 &&
           p.y - s * size.height / 2 <= location.y && location.y <= p.y + s * size.height / 2;
}

std::string DotTrail::build(Node* layer, std::vector<Vec2> outline, DotKind kind, const DotLook& look) {
    _layer = layer;
    _look = look;
    _kind = kind;
    _outline = std::move(outline);
    _dotIndices = thinOutline(_outline, look.spacing);
    _waiting.clear();
    _current = 0;
    _started = _finished = false;
    const std::string problem = dotCountProblem(kind, dotCount());
    if (!problem.empty()) {
        _dotIndices.clear();
        _outline.clear();
        return problem;
    }
    for (int k = 0; k < dotCount(); ++k) {
        AttributeQuizBaseSprite* dot = AttributeQuizBaseSprite::create();
        if (!dot) continue;
        dot->setManualTouchHandling(true);  // the layer's listener plays the dots
        dot->initWithUri(look.waitingImage);
        dot->setCascadeOpacityEnabled(true);
        if (look.tinted) dot->setColor(look.waitingTint);
        dot->setPosition(_outline[_dotIndices[k]]);
        dot->setTag(kDotTag);
        dot->setScale(1.0f);
        if (Label* label = Controls::QvLabel::createTextLabel(dotLabel(kind, k), labelSize())) {
            label->setPosition(dot->getContentSize().width / 2, dot->getContentSize().height / 2);
            label->setColor(look.labelColour);
            label->setTag(kDotTag);
            dot->addChild(label, kLabelZOrder);
        }
        _waiting.push_back(dot);
        layer->addChild(dot, kDotZOrder);
        if (k == 0) pulse(dot);
    }
    return "";
}

// The look is copied into the callback, which runs a second later. The scale is read only then, so
// the beat swings between the scale the dot has at that moment and 1.15 times it.
void DotTrail::pulse(Node* dot) {
    const DotLook look = _look;
    dot->runAction(Sequence::create(DelayTime::create(1.0f), CallFuncN::create([look](Node* node) {
                                        if (look.tinted) node->setColor(look.nextTint);
                                        const float s = node->getScale();
                                        auto* beat = Repeat::create(Sequence::create(ScaleTo::create(0.5f, 1.15f * s),
                                                                                     ScaleTo::create(0.5f, s), nullptr),
                                                                    10000);
                                        beat->setTag(kPulseActionTag);
                                        node->runAction(beat);
                                    }),
                                    nullptr));
}

void DotTrail::drawSegment(const Vec2& from, const Vec2& to, int tag) {
    DrawNode* line = DrawNode::create(2.0f);
    if (!line) return;
    line->drawSegment(from, to, _look.lineRadius, _look.lineColour);
    line->setTag(tag);
    _layer->addChild(line, kLineZOrder);
}

bool DotTrail::touch(const Vec2& location) {
    if (!_layer || _finished) return false;
    // The band goes before the hit test, so a drag replaces the old one instead of adding another.
    if (Node* band = _layer->getChildByTag(kRubberBandTag)) band->removeFromParent();
    if (_waiting.empty() || !dotHit(_waiting.front(), location)) return false;
    connect(_waiting.front());
    return true;
}

void DotTrail::drag(const Vec2& location) {
    if (!_layer || _finished) return;
    // _lastDot is first set when a dot is connected, so there is no band before _started.
    if (!touch(location) && _started && !_finished) drawSegment(_lastDot, location, kRubberBandTag);
}

void DotTrail::connect(Node* dot) {
    // dot must be the front of _waiting. It leaves the queue first, so that the empty test and the
    // pulse below see the dot after it.
    _waiting.erase(_waiting.begin());
    _lastDot = dot->getPosition();
    if (auto* sprite = dynamic_cast<Sprite*>(dot)) sprite->setTexture(_look.connectedImage);
    // Ends the beat, and also one still in its one-second delay, which would otherwise put
    // nextTint over connectedTint.
    dot->stopAllActions();
    dot->setOpacity(255);
    if (_look.tinted) dot->setColor(_look.connectedTint);
    if (!_started) {
        _started = true;
        if (onDotConnected) onDotConnected(dotAudioId(_kind, 0));
    } else {
        const int a = _dotIndices[_current];
        const int b = _dotIndices[_current + 1];
        ++_current;
        Vec2 p = _outline[a];
        // With a = 0 and b = 12 this draws 0-5 and 5-10; the next stretch starts from 12.
        for (int i = a + kSegmentStride; i < b; i += kSegmentStride) {
            drawSegment(p, _outline[i], kSegmentTag);
            p = _outline[i];
        }
        if (onDotConnected) onDotConnected(dotAudioId(_kind, _current));
        if (ParticleSystem* sparkle = Common::DomEffects::createSparkleAtPosition(_outline[(a + b) / 2]))
            _layer->addChild(sparkle, 2147483647);
    }
    // Completion is tested after every dot, the first included.
    if (_waiting.empty()) {
        // Set before onLastDot runs, so touches from then on are ignored.
        _finished = true;
        Vec2 p = _outline[_dotIndices.back()];
        // The stretch after the last dot: with 40 points and the last dot on 28 it draws 28-33 and
        // 33-38.
        for (int i = _dotIndices.back() + kSegmentStride; i < static_cast<int>(_outline.size()) - 1; i += kSegmentStride) {
            drawSegment(p, _outline[i], kSegmentTag);
            p = _outline[i];
        }
        if (onLastDot) onLastDot();
        return;
    }
    pulse(_waiting.front());
}

void DotTrail::fadeOutDots() {
    if (!_layer) return;
    while (Node* dot = _layer->getChildByTag(kDotTag)) {
        dot->runAction(FadeOut::create(1.5f));
        // The new tag ends the while loop, which takes the first child still tagged as a dot.
        dot->setTag(kRubberBandTag);
        for (Node* child : dot->getChildren())
            if (child->getTag() == kDotTag) {
                child->runAction(FadeOut::create(2.0f));
                child->setTag(kRubberBandTag);
            }
    }
}

void DotTrail::removeLines() {
    if (!_layer) return;
    while (Node* line = _layer->getChildByTag(kSegmentTag)) line->removeFromParent();
    while (Node* line = _layer->getChildByTag(kRubberBandTag)) line->removeFromParent();
    // The queue does not own its dots, so it must not keep pointers to any just removed from the
    // layer.
    _waiting.clear();
    _outline.clear();
    _outline.shrink_to_fit();
}

}  // namespace Dots
}  // namespace Quiz
}  // namespace QvApp

#pragma once
// The ring toss: three rings wait on a station at the bottom; above it a framed screen shows one
// object at a time sliding from left to right. A tap on a ring throws it at the screen; a ring that
// lands well round a good object catches it (the better the fit, the more points) and gives the
// throw back, while "fire" and "mine" burst. Seven throws are free; after them every throw that
// catches nothing good loses its ring, and the third such throw ends the game. The best score is
// kept. Created by the quiz factory for the node key "Playfold.RingTossActivityLayer".

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "2d/LayerColor.h"
#include "math/Vec2.h"

namespace cocos2d {
class EventCustom;
class EventListenerCustom;
class Sprite;
class Touch;
class Event;
}  // namespace cocos2d

namespace QvApp {
namespace Controls {
struct GridSchema;
}
namespace Playfold {

class ActivityChrome;

class RingTossActivityLayer : public cocos2d::LayerColor {
public:
    static RingTossActivityLayer* create();
    ~RingTossActivityLayer() override;
    void onEnter() override;
    void onTouchesEnded(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;

    // The points a catch at `overlap` percent earns: 0 at most 87 (no catch), then 10 for each
    // whole percent above 87 and never less than 10, 130 at 100.
    static unsigned catchPoints(float overlap);
    // Whether an overlap of that many percent catches the object.
    static bool catches(float overlap);

private:
    template <class Layer, class... Args>
    friend Layer* createActivityLayer(Args&&... args);

    RingTossActivityLayer();
    bool aTapThrows() const;
    cocos2d::Node* waitingRing() const;
    cocos2d::Vec2 tapSignPlace() const;
    void loadView();
    void loadBackGround();
    void createRings(cocos2d::Node* station);
    void createRingsLeftRow(cocos2d::Node* station);
    void showRingsLeft();
    unsigned ringsLeft() const;
    void addChromeElements();
    void createAndShowObject();
    void reloadObject(cocos2d::EventCustom* event);
    void throwCustomEvent(const std::string& eventName);
    void tossRing(cocos2d::Node* piece);
    void detectObjectHit(cocos2d::Node* piece);
    void keepPiecesTogether(cocos2d::Node* piece);
    void dropMissedRing(cocos2d::Node* piece);
    void createNewRing(const std::string& selector);
    void showSuccessEffect(cocos2d::Node* object);
    void showFailureEffect(cocos2d::Node* object);
    void callComplete();
    void replayActivity();
    void leaveEmpty();
    void navigateCallback();
    void playAudioEffect(std::string audioId);

    // What becomes of a thrown ring once it has faded, settled by its own hit test: a ring thrown
    // while another still fades must not take that one's fate.
    enum class RingFate { Returns, Lost, EndsGame };

    std::unique_ptr<ActivityChrome> chrome;
    int throwsLeft = 7;
    std::array<RingFate, 3> ringFates{RingFate::Returns, RingFate::Returns, RingFate::Returns};
    // The rings that have left the game, by place.
    std::array<bool, 3> ringGone{false, false, false};
    Controls::GridSchema* ringGrid = nullptr;
    std::vector<cocos2d::Node*> rings;
    // The small rings on the station's upper shelf, one for each throw the child has left.
    std::vector<cocos2d::Node*> ringsLeftRow;
    bool objectBusy = false;
    float toyEndX = 0;  // where the toy's slide ends
    bool lastThrowCaught = false;
    bool ringInFlight = false;
    bool completed = false;
    bool empty = false;
    std::string reloadEventName = "reloadObjectEvent";
    cocos2d::EventListenerCustom* reloadListener = nullptr;
};

}  // namespace Playfold
}  // namespace QvApp

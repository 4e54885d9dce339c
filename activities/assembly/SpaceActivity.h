#pragma once
// The stages of the space activity and the manager that swaps them. A stage ends by raising the load
// event with a payload naming the next stage; the manager removes the old stage and enters the new
// one inside that dispatch, so raising is the last thing a stage does.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "2d/LayerColor.h"
#include "2d/Node.h"
#include "assembly/DraggableSprite.h"
#include "assembly/SpaceSchemas.h"
#include "ui/UIWidget.h"

namespace cocos2d {
class EventCustom;
class EventListenerCustom;
class EventListenerTouchAllAtOnce;
class Sprite;
}  // namespace cocos2d

namespace QvApp {
namespace Common {
class QvAd;
}
namespace Controls {
class div;
}

namespace Playfold {

extern const char* const kSpaceLoadEvent;  // "SpaceActivityEvent_RaiseGameLoadEvent"

enum SpaceStage : int { kIntroStage = 203, kAssemblyStage = 204, kPlanetStage = 205, kFlightStage = 206 };

// The payload of the load event. The raiser keeps its own; the manager gives the new stage a copy.
struct SpaceActivityEventData {
    int layerType = 0;
    std::string message;
    std::map<std::string, std::string> params;
};

// Places a node (a div too) with its centre at `at`.
inline void placeCentred(cocos2d::Node* node, const cocos2d::Vec2& at) {
    node->setIgnoreAnchorPointForPosition(false);
    node->setAnchorPoint(cocos2d::Vec2(0.5f, 0.5f));
    node->setPosition(at);
}

// Raises the load event; the caller's stage is gone when this returns.
void raiseSpaceStage(int layerType, const std::string& message, std::map<std::string, std::string> params = {});

class SpaceActivityManager : public cocos2d::Node {
public:
    static SpaceActivityManager* create();
    ~SpaceActivityManager() override;
    void onEnter() override;
    virtual void onTouchesBegan(const std::vector<cocos2d::Touch*>&, cocos2d::Event*);
    virtual void onTouchesMoved(const std::vector<cocos2d::Touch*>&, cocos2d::Event*);
    virtual void onTouchesEnded(const std::vector<cocos2d::Touch*>&, cocos2d::Event*);

private:
    void registerEventListeners();
    void deregisterEvents();
    void dispose();
    void loadView();
    void OnGameLevelLoadEvent(cocos2d::EventCustom* event);
    std::vector<cocos2d::EventListenerCustom*> eventListeners;
};

class SpaceActivityBase : public cocos2d::LayerColor {
public:
    ~SpaceActivityBase() override;
    void onEnter() override;
    bool init() override;
    // The button back to the intro; the caller places and adds it.
    Controls::div* createHomeNavButton();

protected:
    explicit SpaceActivityBase(const SpaceActivityEventData& data);
    // The payload this stage was created for.
    std::unique_ptr<SpaceActivityEventData> eventData;
    const char* logName = "SpaceActivityBase";
};

// Each stage is created by the manager with the payload of its load event.
template <class Stage>
Stage* createSpaceStage(const SpaceActivityEventData& data) {
    auto* stage = new Stage(data);
    if (stage->init()) {
        stage->autorelease();
        return stage;
    }
    delete stage;
    return nullptr;
}

// The picked character, kept on its sprite.
struct CharacterDataSchema {
    std::string selector;
    std::string characterType;  // "boy", "cat" or "girl"
};

class GameIntroLayer : public SpaceActivityBase {
public:
    explicit GameIntroLayer(const SpaceActivityEventData& data);
    ~GameIntroLayer() override;
    void onEnter() override;
    static const std::vector<std::string>& characterTypes();

private:
    void loadElements();
    void populateSpaceActivityTitle();
    void populatePlanetEarth();
    void populateCharacters();
    void populateHomeNavigationBtn();
    std::vector<cocos2d::Vec2> getCharacterPositions() const;
    void scheduleCharacterSelectTimeout();
    void onCharacterSelectTimeout(float);
    void onCharacterSelection(const std::string& selector);
    void removeCharacterNodes();
    void showSpaceSuitParts(const cocos2d::Vec2& at);
    void showOriginalCharacterWithSpaceSuit(const cocos2d::Vec2& at);
    void onPlayButtonTouch();

    std::vector<std::string> characterSelectors;
    std::vector<std::unique_ptr<CharacterDataSchema>> characterRecords;
    std::string activeCharacterType;
    std::string activeCharacterSelector;
};

class SpaceshipAssetSprite : public DraggableSprite {
public:
    static SpaceshipAssetSprite* create();
    void onTouchesBegan(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
    void onTouchesCancelled(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
    void detectOverlapping(cocos2d::Node* sprite) override;
    const SpaceshipPartSchema* partData = nullptr;  // owned by the assembly layer
};

class SpaceshipAssemblyLayer : public SpaceActivityBase {
public:
    explicit SpaceshipAssemblyLayer(const SpaceActivityEventData& data);
    ~SpaceshipAssemblyLayer() override;
    bool init() override;
    void onEnter() override;

private:
    void setupLayouts();
    void loadView();
    void registerEventListeners();
    void onSpaceshipPartMatched();
    void onSpaceshipAssemblyComplete();
    void removeAssembledParts();
    void launchSpaceship();

    SpaceshipParts records;
    std::vector<cocos2d::EventListenerCustom*> eventListeners;
    std::vector<SpaceshipAssetSprite*> outlineSprites;
    std::vector<SpaceshipAssetSprite*> partSprites;
    std::vector<cocos2d::Vec2> partSlotPositions;
    std::vector<cocos2d::Vec2> outlineSlotPositions;
    int remainingParts = kSpaceshipPartCount;
    bool complete = false;
    Common::QvAd* bannerAd = nullptr;
};

class PlanetSelectionLayer : public SpaceActivityBase {
public:
    explicit PlanetSelectionLayer(const SpaceActivityEventData& data);
    ~PlanetSelectionLayer() override;
    void onEnter() override;

private:
    void loadElements();
    void populatePlanets();
    void createSpaceshipPanel();
    void OnPlanetSelection(const std::string& objectId);
    void onHomeButtonClick();
    bool chosen = false;
};

class GameplayManager;

class GameplayLayer : public SpaceActivityBase {
public:
    explicit GameplayLayer(const SpaceActivityEventData& data);
    ~GameplayLayer() override;
    void onEnter() override;
    void onTouchesEnded(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;

private:
    GameplayManager* gameplayManager = nullptr;
    Common::QvAd* bannerAd = nullptr;
    cocos2d::EventListenerTouchAllAtOnce* touchListener = nullptr;
};

}  // namespace Playfold
}  // namespace QvApp

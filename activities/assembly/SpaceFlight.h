#pragma once
// The pieces of the space flight: the two-picture sprites, the ship and the falling objects, the
// three gauges, and the manager that runs the flight.

#include <memory>
#include <string>
#include <vector>

#include "2d/Node.h"
#include "2d/Sprite.h"
#include "common/controls/div.h"
#include "math/Size.h"
#include "math/Vec2.h"

namespace cocos2d {
class EventListenerCustom;
class Label;
}  // namespace cocos2d

namespace QvApp {
namespace Playfold {

// Alternates two pictures by itself, every `toggleInterval` seconds.
class ToggleSprite : public cocos2d::Sprite {
public:
    static ToggleSprite* create(const std::string& primaryImage, const std::string& secondaryImage, float toggleInterval,
                                bool toggleForever);
    bool init() override;
    void toggleSourceImage();
    bool isShowingPrimary() const { return showingPrimary; }

protected:
    ToggleSprite() = default;
    std::string primaryImage, secondaryImage;
    bool showingPrimary = false;
    float toggleInterval = 0;
    unsigned int toggleCount = 0;
    bool toggleForever = false;
};

// Swaps its picture on every tap, with a click.
class TapToggleSprite : public Controls::div {
public:
    static TapToggleSprite* create(const std::string& primaryImage, const std::string& secondaryImage);
    bool init() override;
    void toggleSourceImage();
    bool isShowingPrimary() const { return showingPrimary; }

private:
    TapToggleSprite() = default;
    std::string primaryImage, secondaryImage;
    bool showingPrimary = true;
    cocos2d::Sprite* imageSprite = nullptr;
};

// The child's ship: three lanes, one lane per move.
class Spaceship : public ToggleSprite {
public:
    static Spaceship* create();
    void setStateActive() { active = true; }
    bool isActive() const { return active; }
    int lane() const { return currentPositionIndex; }
    void moveToLeft();
    void moveToRight();
    void startBlinking();
    void stopBlinking();

private:
    Spaceship();
    void moveToLane(int lane);
    std::vector<cocos2d::Vec2> movementPositions;
    int currentPositionIndex = 1;
    bool active = false;
};

// A meteoroid, a UFO or a star falling towards the ship.
class ObstacleObject : public cocos2d::Sprite {
public:
    static ObstacleObject* create();
    void setStateActive(bool on) { active = on; }
    bool isActive() const { return active; }
    void setCollectableState(bool on) { collectable = on; }
    bool isCollectable() const { return collectable; }

private:
    ObstacleObject() = default;
    bool collectable = false;
    bool active = false;
};

extern const char* const kStarSelectionEvent;  // "StarSelectionEventListenerKey"

// The stars collected in this flight.
class StarBoard : public Controls::div {
public:
    static StarBoard* create();
    ~StarBoard() override;
    bool init() override;
    int getStarCount() const { return starCount; }

private:
    StarBoard() = default;
    void onStarCollected();
    cocos2d::EventListenerCustom* starListener = nullptr;
    cocos2d::Label* counterLabel = nullptr;
    int starCount = 0;
};

// Ten pieces of health; each crash takes the rightmost.
class HealthBar : public Controls::div {
public:
    static HealthBar* create();
    bool init() override;
    void recordCrash();
    int getLivesRemaining() const { return remainingPieces; }

private:
    HealthBar() = default;
    int totalPieces = 10;
    int remainingPieces = 10;
};

// The way flown: the indicator climbs a step every second of the flight.
class DistanceMeter : public Controls::div {
public:
    static DistanceMeter* create(int totalSeconds);
    ~DistanceMeter() override;
    bool init() override;
    cocos2d::Node* getIndicator() const { return indicator; }
    const cocos2d::Vec2& getFinalPosition() const { return finalPosition; }

private:
    DistanceMeter() = default;
    void updateMeterIndicator(float);
    float totalSeconds = 0;
    cocos2d::Vec2 initialPosition, finalPosition, currentPosition;
    int stepOffset = 0;
    cocos2d::Sprite* indicator = nullptr;
};

struct PlanetWelcomeMessageSchema;

// Everything of one flight: the scrolling sky, the ship, the falling objects, the gauges, the
// timer, and the two endings (arrival at the planet; out of lives).
class GameplayManager : public cocos2d::Node {
public:
    static GameplayManager* create();
    ~GameplayManager() override;
    bool init() override;
    void onEnter() override;

    void setDestinationPlanet(const std::string& planet) { destinationPlanet = planet; }
    cocos2d::Vec2 getSpaceshipPosition() const;
    void onLeftButtonTouch();
    void onRightButtonTouch();
    void setControlsEnabled(bool on) { controlsEnabled = on; }

    static constexpr int kFlightSeconds = 25;

private:
    GameplayManager() = default;
    void createBackgroundNodes();
    void createStarsLayer();
    void updateStarsNodes(float);
    void createPlanetNode();
    void createControls();
    void createSpaceship();
    void createNewObstacle();
    void createGauges();
    void createPlanetSelectionNavButton();
    void registerEventListeners();
    void updateObstacles(float dt);
    cocos2d::Vec2 getTopOffsetPosionForObstacle(ObstacleObject* obstacle) const;
    std::string getRandomObstacleImage() const;
    void respawnObstacle(ObstacleObject* obstacle);
    void detectCollisions(float);
    void handleCrashAnimation(ObstacleObject* obstacle);
    void showCrashExplosion();
    void disableObstacle(ObstacleObject* obstacle);
    void disableAllObstacles();
    void unscheduleTicks();
    void raiseUserOutOfLives();
    void onUserOutOfLives();
    void displayGameoverFlyout();
    void gameplayTimerUpdate(float);
    void removeGameplayControls();
    void onGameplayTimeOver();
    void bringInDestinationPlanet();
    void showWelcomeBanner();
    void showWelcomeMessage();
    void showReturnButton();
    // True for the first ending of the flight only.
    bool takeEnding();

    std::vector<cocos2d::EventListenerCustom*> eventListeners;
    std::vector<cocos2d::Sprite*> starNodes;
    std::string destinationPlanet;
    int secondsLeft = kFlightSeconds;
    bool controlsEnabled = false;
    bool ended = false;            // an ending is under way (only one per flight)
    bool outOfLivesShown = false;
    Spaceship* spaceship = nullptr;
    cocos2d::Size winSize, visibleSize;
    float topBarHeight = 0;  // the strip kept clear for a banner: the gauges stand below it
    std::vector<ObstacleObject*> obstacles;
    std::vector<cocos2d::Vec2> obstacleLanePositions;
    DistanceMeter* distanceMeter = nullptr;
    StarBoard* starBoard = nullptr;
    HealthBar* healthBar = nullptr;
};

}  // namespace Playfold
}  // namespace QvApp

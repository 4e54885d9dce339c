/*
 * Hosts the space activity and switches between its stages. The scene adds one manager, which
 * shows the intro and listens for the load event. A stage ends by calling raiseSpaceStage; the
 * event carries a pointer to the payload, and the manager drops the current stage and builds the
 * next from a copy. All of this happens within the raising call, so the payload can live on the
 * stack, but the old stage must do nothing after it. The stages' common base and home button are
 * here too.
 */
#include "Playfold/SpaceActivityScene.h"

#include "2d/Sprite.h"
#include "assembly/SpaceActivity.h"
#include "base/Director.h"
#include "base/EventCustom.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerCustom.h"
#include "base/Log.h"
#include "common/controls/div.h"
#include "dom/DomUtils.h"
#include "resources/AudioManager.h"

namespace QvApp {
namespace Playfold {

const char* const kSpaceLoadEvent = "SpaceActivityEvent_RaiseGameLoadEvent";

unsigned int SpaceActivityScene::nPlanetsVisited = 0;

namespace {
cocos2d::EventDispatcher* dispatcher() { return cocos2d::Director::getInstance()->getEventDispatcher(); }
}  // namespace

void raiseSpaceStage(int layerType, const std::string& message, std::map<std::string, std::string> params) {
    SpaceActivityEventData data;
    data.layerType = layerType;
    data.message = message;
    data.params = std::move(params);
    // Dispatch is synchronous, so the address of the local payload stays valid for every listener.
    // A listener that needs the data later must copy it, as SpaceActivityBase does.
    dispatcher()->dispatchCustomEvent(kSpaceLoadEvent, &data);
}

// ---------------------------------------------------------------- scene

SpaceActivityScene::SpaceActivityScene() {
    cocos2d::log("SpaceActivityScene::SpaceActivityScene*constructor*::start");
    cocos2d::log("SpaceActivityScene::SpaceActivityScene*constructor*::end");
}

SpaceActivityScene* SpaceActivityScene::create() {
    auto* scene = new (std::nothrow) SpaceActivityScene();
    if (!scene) {
        cocos2d::log("SpaceActivityScene::create::end::2");
        return nullptr;
    }
    scene->autorelease();
    cocos2d::log("SpaceActivityScene::create::end::1");
    return scene;
}

// The count is static and would otherwise carry over into the next visit; it lasts as long as the
// scene.
SpaceActivityScene::~SpaceActivityScene() { nPlanetsVisited = 0; }

void SpaceActivityScene::onEnter() {
    Common::BaseScene::onEnter();
    // Without this check a second manager would be added on return, and both would answer the load
    // event.
    if (getChildrenCount() > 0) return;  // entered again after a page shown over it
    if (auto* manager = SpaceActivityManager::create()) addChild(manager);
}

// ---------------------------------------------------------------- manager

SpaceActivityManager* SpaceActivityManager::create() {
    cocos2d::log("SpaceActivityManager:::create::start");
    auto* manager = new (std::nothrow) SpaceActivityManager();
    if (!manager || !manager->init()) {
        delete manager;
        return nullptr;
    }
    manager->autorelease();
    // Registered once at creation and not in onEnter, which can run several times and would add
    // the listeners again.
    manager->registerEventListeners();
    cocos2d::log("SpaceActivityManager:::create::end");
    return manager;
}

// Runs before Node's own destructor. The listeners' callbacks hold a bare pointer to this manager,
// so they must not outlast it.
SpaceActivityManager::~SpaceActivityManager() { dispose(); }

void SpaceActivityManager::registerEventListeners() {
    // A null handler marks an event that is just logged; giving it a method pointer here is all it
    // takes to handle it.
    const std::pair<const char*, void (SpaceActivityManager::*)(cocos2d::EventCustom*)> handlers[] = {
        {kSpaceLoadEvent, &SpaceActivityManager::OnGameLevelLoadEvent},
        {"SpaceActivityEvent_RaiseLevelCompleteEvent", nullptr},
        {"SpaceActivityEvent_RaiseGameQuitEvent", nullptr},
        {"SpaceActivityEvent_RaiseGameCrashEvent", nullptr},
    };
    for (const auto& [name, handler] : handlers) {
        // The callback outlives the loop and needs its own copies of name and handler; C++17 also
        // does not let a lambda capture structured bindings directly.
        const std::string eventName = name;
        auto method = handler;
        auto* listener = cocos2d::EventListenerCustom::create(eventName, [this, method, eventName](cocos2d::EventCustom* e) {
            if (method)
                (this->*method)(e);
            else
                cocos2d::log("SpaceActivityManager: %s heard", eventName.c_str());
        });
        eventListeners.push_back(listener);
    }
    // Scene graph priority ties the listeners to this node: cocos2d pauses them while the manager
    // is off the stage, so load events are heard just while it is running.
    for (auto* listener : eventListeners) dispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void SpaceActivityManager::deregisterEvents() {
    for (auto* listener : eventListeners) dispatcher()->removeEventListener(listener);
    // Emptying the list makes a second call harmless, as no listener is removed twice.
    eventListeners.clear();
}

void SpaceActivityManager::dispose() {
    cocos2d::log("SpaceActivityManager::dispose::start");
    deregisterEvents();
    cocos2d::log("SpaceActivityManager::dispose::end");
}

void SpaceActivityManager::onEnter() {
    cocos2d::Node::onEnter();
    // On a return from another page the current stage is kept. If the manager is empty, for
    // instance after an unknown stage type, the intro is shown again.
    if (getChildrenCount() == 0) loadView();
}

void SpaceActivityManager::loadView() {
    // The first stage is made directly, without an event, so its payload is the default one: type
    // 0, no message, no parameters.
    if (auto* intro = createSpaceStage<GameIntroLayer>(SpaceActivityEventData{})) addChild(intro);
}

void SpaceActivityManager::OnGameLevelLoadEvent(cocos2d::EventCustom* event) {
    // The user data is an untyped pointer and the cast checks nothing, so whoever dispatches this
    // event must pass a SpaceActivityEventData.
    const auto* data = event ? static_cast<const SpaceActivityEventData*>(event->getUserData()) : nullptr;
    if (!data) {
        cocos2d::log("SpaceActivityManager::OnGameLevelLoadEvent: no payload, the stage stays");
        return;
    }
    cocos2d::log("SpaceActivityManager::OnGameLevelLoadEvent: stage %d (%s)", data->layerType, data->message.c_str());
    // Takes the old stage off before the new one is built, stopping its actions and timers, so the
    // two never run side by side. The payload survives this because it belongs to
    // raiseSpaceStage's frame and not to the stage.
    removeAllChildrenWithCleanup(true);
    cocos2d::Node* stage = nullptr;
    // A planet tap, for example, arrives as 206 with "DestinationPlanet" among its parameters and
    // becomes a GameplayLayer holding a copy of them. With an unknown type the old stage is
    // already gone and the manager stays empty.
    switch (data->layerType) {
        case kIntroStage: stage = createSpaceStage<GameIntroLayer>(*data); break;
        case kAssemblyStage: stage = createSpaceStage<SpaceshipAssemblyLayer>(*data); break;
        case kPlanetStage: stage = createSpaceStage<PlanetSelectionLayer>(*data); break;
        case kFlightStage: stage = createSpaceStage<GameplayLayer>(*data); break;
        default: cocos2d::log("SpaceActivityManager: no stage of type %d", data->layerType); break;
    }
    if (stage) addChild(stage, 0);
}

void SpaceActivityManager::onTouchesBegan(const std::vector<cocos2d::Touch*>&, cocos2d::Event*) {
    cocos2d::log("SpaceActivityManager::onTouchesBegan");
}
void SpaceActivityManager::onTouchesMoved(const std::vector<cocos2d::Touch*>&, cocos2d::Event*) {
    cocos2d::log("SpaceActivityManager::onTouchesMoved");
}
void SpaceActivityManager::onTouchesEnded(const std::vector<cocos2d::Touch*>&, cocos2d::Event*) {
    cocos2d::log("SpaceActivityManager::onTouchesEnded");
}

// ---------------------------------------------------------------- base stage

SpaceActivityBase::SpaceActivityBase(const SpaceActivityEventData& data)
    : eventData(std::make_unique<SpaceActivityEventData>(data)) {}

SpaceActivityBase::~SpaceActivityBase() = default;

bool SpaceActivityBase::init() {
    // LayerColor's init sets the size to the window's, so the zero size has to be set after it.
    cocos2d::LayerColor::init();
    // The stage itself is clear: it covers no area, so nothing is filled under its pictures.
    setContentSize(cocos2d::Size::ZERO);
    return true;
}

void SpaceActivityBase::onEnter() {
    // logName is read at entry, when the derived constructor has already replaced the base's
    // default.
    cocos2d::log("%s::onEnter::start", logName);
    cocos2d::Node::onEnter();
    cocos2d::log("%s::onEnter::end", logName);
}

Controls::div* SpaceActivityBase::createHomeNavButton() {
    auto* button = Controls::div::create();
    button->setDivTouchEffect(2);
    // The callback captures nothing, so it does not depend on the stage that made the button.
    // Raising the event comes last, because it takes that stage and the button away.
    button->onClick([] {
        Services::AudioManager::getInstance()->stopAllBackgroundAudio();
        Services::AudioManager::getInstance()->stopAllSoundEffects();
        raiseSpaceStage(kIntroStage, "");
    });
    if (auto* sprite = cocos2d::Sprite::create("SpaceActivity/buttons/space_activity_home_button.png")) {
        button->setContentSize(sprite->getBoundingBox().size);
        button->addChildInCenter(sprite);
    }
    Common::DomUtils::setSelector(button, "space_home_button");
    return button;
}

}  // namespace Playfold
}  // namespace QvApp

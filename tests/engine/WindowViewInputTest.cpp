// The window view's translation of SDL events into the engine's input queue. The view is built
// without a window (the event translation needs none), so this runs without a display.

#include <SDL2/SDL.h>

#include <vector>

#include "RenderTestSupport.h"

using namespace cocos2d;

namespace {

class WindowlessView : public GLViewImpl {
public:
    // The finger and y-flip results expected below are worked out from this 200 by 100 size.
    WindowlessView() { setFrameSize(200, 100); }
};

// The event starts zeroed, so fields not set here read as 0. The which argument names the source
// mouse, and passing SDL_TOUCH_MOUSEID marks a click that SDL made from a touch.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

// Fixture that records what listeners receive. A test feeds SDL events to the view, runs one main
// loop to deliver the queued input, then compares the recorded lists with the expected ones.
class WindowViewInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        director = Director::getInstance();
        director->reset();
        view = new WindowlessView();
        // This gives up the reference from new, so the fixture never releases the view itself.
        view->autorelease();
        // The design size equals the frame size, so the scale is 1 on both axes and window
        // positions differ from touch locations only by the flipped y.
        view->setDesignResolutionSize(200, 100, ResolutionPolicy::EXACT_FIT);
        director->setOpenGLView(view);
        director->setFixedDeltaTime(1.0f / 60.0f);
        director->runWithScene(Scene::create());
        director->mainLoop();  // opens the view's input queue

        auto* touch = EventListenerTouchOneByOne::create();
        touch->onTouchBegan = [this](Touch* t, Event*) {
            events.push_back("began " + point(t->getLocation()));
            // Returning true claims the touch; otherwise the moved and ended callbacks would not
            // be called for it.
            return true;
        };
        touch->onTouchMoved = [this](Touch* t, Event*) { events.push_back("moved " + point(t->getLocation())); };
        touch->onTouchEnded = [this](Touch* t, Event*) { events.push_back("ended " + point(t->getLocation())); };
        // A fixed priority must not be 0, which the dispatcher keeps for listeners tied to scene
        // nodes.
        director->getEventDispatcher()->addEventListenerWithFixedPriority(touch, 1);
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyPressed = [this](EventKeyboard::KeyCode k, Event*) { pressed.push_back(k); };
        keys->onKeyReleased = [this](EventKeyboard::KeyCode k, Event*) { released.push_back(k); };
        director->getEventDispatcher()->addEventListenerWithFixedPriority(keys, 1);
    }

    // The director is a singleton, so it is reset to keep the view, scene and listeners from
    // reaching the next test.
    void TearDown() override { director->reset(); }

    static std::string point(const Vec2& p) {
        // The casts drop any fraction, so the expected strings hold whole numbers.
        return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
    }

    Director* director = nullptr;
    WindowlessView* view = nullptr;
    std::vector<std::string> events;
    std::vector<EventKeyboard::KeyCode> pressed, released;
};

}  // namespace

// SDL counts y down from the top and GL counts it up from the bottom, so with a height of 100 a
// click at y 20 is reported at 80, and the move to y 40 at 60.
TEST_F(WindowViewInputTest, MouseAndFingersBecomeTouchesInGLCoordinates) {
    view->handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 30;
    motion.motion.y = 40;
    view->handleEvent(motion);
    view->handleEvent(mouseButton(SDL_MOUSEBUTTONUP, 30, 40));
    // Ignored: right button, and the mouse events SDL synthesises from touches.
    view->handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT));
    view->handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    director->mainLoop();
    EXPECT_EQ(events, (std::vector<std::string>{"began 10,80", "moved 30,60", "ended 30,60"}));

    // Clear the mouse results so the next comparison sees finger events alone.
    events.clear();
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    // 0.5 of the width 200 gives x 100; 0.25 of the height 100 gives 25 from the top, which is 75
    // from the bottom.
    finger.tfinger.x = 0.5f;  // normalised to the window
    finger.tfinger.y = 0.25f;
    view->handleEvent(finger);
    // Reusing the struct keeps the same fingerId and position, so the release belongs to the touch
    // begun above.
    finger.type = SDL_FINGERUP;
    view->handleEvent(finger);
    director->mainLoop();
    EXPECT_EQ(events, (std::vector<std::string>{"began 100,75", "ended 100,75"}));
}

TEST_F(WindowViewInputTest, KeysMapToKeyCodesAndEscapeIsTheBackKey) {
    view->handleEvent(key(SDL_KEYDOWN, SDLK_ESCAPE));
    view->handleEvent(key(SDL_KEYDOWN, SDLK_ESCAPE, 1));  // auto-repeat: dropped
    view->handleEvent(key(SDL_KEYUP, SDLK_ESCAPE));
    view->handleEvent(key(SDL_KEYDOWN, SDLK_a));
    view->handleEvent(key(SDL_KEYDOWN, SDLK_5));
    view->handleEvent(key(SDL_KEYDOWN, SDLK_LEFT));
    view->handleEvent(key(SDL_KEYDOWN, SDLK_F3));
    director->mainLoop();
    // Six key-down events go in and five presses come out, in order, because the repeat is
    // dropped.
    EXPECT_EQ(pressed,
              (std::vector<EventKeyboard::KeyCode>{
                  EventKeyboard::KeyCode::KEY_BACK, EventKeyboard::KeyCode::KEY_A, EventKeyboard::KeyCode::KEY_5,
                  EventKeyboard::KeyCode::KEY_LEFT_ARROW, EventKeyboard::KeyCode::KEY_F3}));
    // The press is compared with KEY_BACK and the release with KEY_ESCAPE, so the one SDL key has
    // to match both names.
    EXPECT_EQ(released, std::vector<EventKeyboard::KeyCode>{EventKeyboard::KeyCode::KEY_ESCAPE});
}

TEST_F(WindowViewInputTest, QuitAndWindowCloseAskTheLoopToStop) {
    // The flag is read straight after handleEvent, with no main loop between, so the view must set
    // it while handling the event.
    EXPECT_FALSE(view->windowShouldClose());
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    view->handleEvent(close);
    EXPECT_TRUE(view->windowShouldClose());

    // A second view is needed because the first already asks to close. It is neither autoreleased
    // nor given to the director, so the test releases it.
    auto* other = new WindowlessView();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    other->handleEvent(quit);
    EXPECT_TRUE(other->windowShouldClose());
    other->release();
}

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "2d/ParallaxNode.h"
#include "common/base/BaseLayer.h"
#include "framework/QuizManager.h"

namespace cocos2d {
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class Sprite;
}  // namespace cocos2d

namespace QvApp {
namespace Controls {
class AcceleratedScrollBehavior;
}

namespace Page {

// The story page's scrolling parent of the map and the sky.
class InfiniteParallaxNode : public cocos2d::ParallaxNode {
public:
    static InfiniteParallaxNode* create();
};

// The story page: the child's progress as a sea voyage. One stretch of sea per milestone ends at an
// island; along it a row of sticker slots, one per sticker of the milestone (earned ones in colour,
// the others as dark silhouettes). A boat marks how far the child has come, islands still ahead
// carry a treasure box and a coin badge, and a sky scrolls behind the sea at its own rate so that
// both reach their right ends together. A score bar (top left) shows the milestone progress, the
// coins and the level; a close button sits top right. The child drags the map sideways.
//
// The page is shown over the running scene (show) and reads the story, the progress and the
// remembered scroll offset from the story manager; it never writes the stored progress.
//
// Node names: the page tag NodeTag in the running scene; the panorama tag PanoramaTag; each sticker
// picture tag StickerImageTag with attribute "uri"; islands selector "island" (the last one also
// attribute "isFinalMilestone" = "true"); the slot of the last earned sticker selector
// "lastEarnedSticker"; the last slot of every row attribute "isMilestoneLastSticker" = "true"; the
// milestone progress bar name "LoadingBar"; the close button selector "stickerBoardClose"; the level
// label selector "storyLevelLabel" and the coins label "storyCoinsLabel". Render thread only.
class StoryPageLayer : public Common::BaseLayer {
public:
    static constexpr int NodeTag = 34340909;
    static constexpr int PanoramaTag = 900;
    static constexpr int StickerImageTag = 4444;
    // A milestone takes the visible width divided by this on the map.
    static constexpr float MilestoneWidthDivisor = 1.35f;
    static constexpr float ScrollToBoatSeconds = 2.0f;

    // Puts a new page over the running scene with tag NodeTag; nothing without a running scene.
    static void show();
    // Takes the page off the running scene (analytics event 1106 when there is a running scene).
    static void hide();

    static StoryPageLayer* create();
    ~StoryPageLayer() override;
    bool init() override;

    using Common::BaseLayer::load;
    // Builds the page from the story manager's story and progress. The URI is not used. The page
    // shows the newest sticker like any earned one: a separate reveal of it is not offered, so
    // `revealNewest` changes nothing. True once built.
    virtual bool load(std::string uri, bool revealNewest);

    // Moves the panorama horizontally by delta.x, kept between (visible width - map width) and 0.
    void movePanoramaBy(const cocos2d::Vec2& delta);
    // The close button's and the back key's handler: navigates back (unless a full-screen ad is on
    // screen) and hides the page.
    void onClose(cocos2d::Ref* sender);

    // The page takes every touch that reaches it, so nothing under it reacts; drags scroll the map.
    void addTouchEventListener() override;
    void pauseTouchEventListener() override;
    void resumeTouchEventListener() override;
    void removeTouchEventListener() override;
    void onTouchesBeganCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
    void onTouchesMovedCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
    void onTouchesEndedCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
    void onTouchesCancelledCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;

    InfiniteParallaxNode* getPanorama() const { return panorama; }
    cocos2d::Node* getMap() const { return map; }
    cocos2d::Node* getSky() const { return sky; }
    cocos2d::Sprite* getBoat() const { return boat; }
    float getMapWidth() const { return mapWidth; }
    float getStickerPitch() const { return stickerPitch; }
    // The milestone width on the map (visible width / MilestoneWidthDivisor).
    float getMilestoneWidth() const { return milestoneWidth; }
    // The sky's parallax ratio: 0 when the map is not wider than the screen.
    float getSkyRatio() const { return skyRatio; }

protected:
    StoryPageLayer();

private:
    enum class MilestoneKind { Completed, Current, Ahead };

    cocos2d::Node* buildMap();
    cocos2d::Node* buildSky();
    cocos2d::Node* buildStickerRow(int milestone, MilestoneKind kind, int count, float width, float height);
    cocos2d::Node* buildStickerSlot(const Quiz::StickerItem& item, float side, bool earned);
    cocos2d::Node* buildIslandStrip(int milestone, MilestoneKind kind, float width, bool last);
    void scrollToBoat();
    void addCloseButton();
    void addScoreBar();

    std::vector<Quiz::StickerItem> stickerQueue;
    std::size_t stickerQueueFront = 0;
    float stickerPitch = 0.0f;
    float mapWidth = 0.0f;
    float milestoneWidth = 0.0f;
    float seaHeight = 0.0f;
    float skyRatio = 0.0f;
    cocos2d::Sprite* boat = nullptr;
    cocos2d::Node* map = nullptr;
    cocos2d::Node* sky = nullptr;
    InfiniteParallaxNode* panorama = nullptr;
    cocos2d::Vec2 visibleOrigin;
    std::unique_ptr<Controls::AcceleratedScrollBehavior> scrollBehavior;
    cocos2d::EventListenerKeyboard* backKeyListener = nullptr;
    int backKeyPriority = 0;
    cocos2d::EventListenerTouchOneByOne* pageTouchListener = nullptr;
};

}  // namespace Page
}  // namespace QvApp

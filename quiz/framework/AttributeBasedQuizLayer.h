#pragma once

// AttributeBasedQuizLayer: the base of almost every quiz.
//
// A quiz class derived from it describes its question: getData() returns a question record
// (AttributeQuizSchema) whose sprite records (AttributeSpriteSchema) say which pictures to show,
// where, and how each behaves (clickable, draggable, a hole, a solution, scratchable...), and
// loadView() lays them out. The layer does the rest: background, navigation menu and question,
// judging every touch end (which sprite was answered right or wrong), the drag-to-hole mechanisms
// (peg holes with optional tile swapping, sequence holes, dark holes), the idle hint, and the end of
// the quiz once no solution is pending.
//
// Ownership: the layer owns the question record and every sprite record it lists or that a sprite
// carries (node data "AttributeSpriteSchema"); the question record itself frees none of them.
// Sprites belong to the scene graph; the lists below hold plain pointers.
//
// A quiz that cannot build its question (no record, or an exception while building) logs one line
// naming the quiz and the set, and its init answers false: the quiz controller moves on as for a
// skip and records no result. Render thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "base/Types.h"
#include "framework/QuizBaseLayer.h"
#include "math/Rect.h"
#include "math/Size.h"
#include "math/Vec2.h"

namespace cocos2d {
class CallFunc;
class Node;
class Ref;
class Sprite;
}  // namespace cocos2d

namespace QvApp {
namespace Common {
class ResourceLoader;
}
namespace Controls {
struct GridSchema;
}
namespace RealWorld {
class RealWorldSceneStore;
class RealWorldObjectMetaInfoStore;
}  // namespace RealWorld
namespace Schema {
class AttributeQuizSchema;
class AttributeSpriteSchema;
}  // namespace Schema

namespace Quiz {

class AttributeQuizBaseSprite;

// Attribute keys of sprite records that select the drag-to-hole tests and their thresholds.
namespace HoleKeys {
inline constexpr const char* PegHoleHash = "pegholehash";        // peg-hole test; value = identity
inline constexpr const char* PegHoleVmHash = "pegholevmhash";    // the same peg-hole test
inline constexpr const char* PegHoleOverlap = "pegholeoverlap";  // percent: peg (60) and dark hole (50)
inline constexpr const char* SequenceHoleHash = "sequenceholehash";
inline constexpr const char* SequenceHoleOverlap = "sequenceholeoverlap";  // percent (30)
inline constexpr const char* DarkHoleHash = "darkholehash";
inline constexpr const char* PeerUri = "PeerUri";            // imageUri of the linked sprites
inline constexpr const char* SwapHoleHash = "swapholehash";  // a placed peg swaps with a tile
inline constexpr const char* ScratchIt = "scratchit";        // the sprite is an answer
inline constexpr const char* Partner = "FFD";                // solving it solves its bound hole too
inline constexpr const char* MasksSelector = "masks";
inline constexpr const char* TilesSelector = "tiles";
}  // namespace HoleKeys

class AttributeBasedQuizLayer : public QuizBaseLayer {
public:
    AttributeBasedQuizLayer();
    ~AttributeBasedQuizLayer() override;

    using QuizBaseLayer::init;

    // ---- slots of the bases ----
    // The all-at-once touch listener of BaseLayer (added by the constructor).
    void addTouchEventListener() override;
    // Began clears every sprite's `touched`; ended judges the touch (FinishAttributeProcessing).
    void onTouchesBeganCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
    void onTouchesMovedCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
    void onTouchesEndedCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
    void onTouchesCancelledCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
    // Builds the quiz from getData(): background, loadView, question audio, answer binding, frame
    // step, navigation menu, timer, idle hint, game-load event. False when the quiz cannot be played.
    bool init(QuizLaunchInfo* launchInfo) override;

    // ---- the layer's own slots ----
    // Ends the quiz once: the level-complete event follows 0.2 s later.
    virtual void onQuizProcessingComplete();
    // The question record, new and owned by the layer from here on; null (the default) means the
    // quiz cannot be played.
    virtual Schema::AttributeQuizSchema* getData();
    // Lays out the record's sprites; the default is listView.
    virtual void loadView(Schema::AttributeQuizSchema* quiz);
    // A piece dropped on a wrong place: the wrong sound unless the record is silent or has its own
    // touch-end audio. No attempt is counted here.
    virtual void onIncorrectSpriteDrop(cocos2d::Node* node);
    virtual void endSpriteMoveActionToHoleCallback(cocos2d::Node* node);
    virtual void endSpriteMoveActionWithQuizCompleteCallback(cocos2d::Node* node);
    // A piece arrived in its hole: a correct answer and a sparkle.
    virtual void endSpriteMoveActionToHole(cocos2d::Node* node);
    // A correct answer: done, one correct attempt, idle clock reset; no longer clickable unless silent.
    virtual void onSolutionSpriteClicked(cocos2d::Node* node);
    // The drop test of a piece that hops along a path of points; true when it reached the last point.
    virtual bool processSequenceHole(cocos2d::Node* node);
    // A wrong tap: one wrong attempt and the wrong sound, unless the record is silent.
    virtual void onNonSolutionSpriteClicked(cocos2d::Node* node);
    // Called after a solution left pendingSolutions at a touch end; does nothing here.
    virtual void onSolutionListUpdated();

    // ---- judging and completion ----
    void pauseAttributeProcessing() { processingPaused = true; }
    void resumeAttributeProcessing() { processingPaused = false; }
    // The touch-end processing: holes, solutions, wrong taps, trace, scratch, fill, completion.
    void FinishAttributeProcessing();
    // The level-complete event 0.2 s from now, or later, once every answer given has been counted.
    void scheduleLevelComplete();
    // Runs showIdleHint once a second when `enabled`.
    void startIdleHintTimer(bool enabled);
    // At least 9 whole seconds after the last progress: zooms a random pending answer (and its hole).
    void showIdleHint();
    void resetIdleClock();
    // The frame step of every attribute sprite.
    void updateSprites(float dt);
    bool isSolutionSprite(cocos2d::Node* node) const;
    // Marks a pending answer done and drops it from pendingSolutions; false when it was not pending.
    bool removeSolutionSprite(cocos2d::Node* node);
    // removeSolutionSprite of every peer of the node's record except `except`; always true.
    bool removePeerSolutionSprites(cocos2d::Node* node, cocos2d::Node* except);

    // ---- building sprites and layouts ----
    // One sprite from one record (not yet added to a parent); the layer owns the record from here on.
    AttributeQuizBaseSprite* createAttributeSprite(Schema::AttributeSpriteSchema* record);
    // Every record at its own position (children relative to their parent sprite, always draggable).
    void absolutePositionView(Schema::AttributeQuizSchema* quiz);
    // One row of the records' pictures, centred in the quiz area.
    void listView(Schema::AttributeQuizSchema* quiz);
    // Shows the records marked revealOnTraceComplete, fading in with a burst.
    void showRevealSprites();
    // How much of a w x h spot at (spotX, spotY) lies over a picture starting at pictureX of size
    // pictureW x pictureH: `out` is the part of the spot to keep (image coordinates); true when at
    // least 70 % of both sides is kept.
    static bool computeOverlapRect(cocos2d::Rect& out, int pictureX, int spotX, int spotY, float pictureW,
                                   float pictureH, float spotW, float spotH);

    // ---- drag to hole ----
    // Binds answers to holes by the question's match keys and collects the answers; run once by init.
    void bindSpritesToHoles();
    // Links sprites whose "PeerUri" names another sprite's imageUri (both ways).
    void linkPeerSprites();
    bool hasHoleAttribute(cocos2d::Node* node) const;
    // Runs the hole tests the node's record asks for; false at the first that refuses.
    bool processHoles(cocos2d::Node* node);
    bool processPegHole(cocos2d::Node* node);
    bool processDarkHole(cocos2d::Node* node);
    bool isOverAnyHole(cocos2d::Node* node) const;
    // The callback that ends a move into a hole: the quiz-complete one for the last answer (unless
    // the quiz completes itself).
    cocos2d::CallFunc* createEndSpriteMoveAction(cocos2d::Node* node, bool last);

    // ---- sprite-record builders (new records; whoever builds a sprite from one hands it to the layer) ----
    static Schema::AttributeSpriteSchema* createDecorationSchema(const std::string& image,
                                                                 const cocos2d::Vec2& position);
    static Schema::AttributeSpriteSchema* createStaticSpriteSchema(const std::string& image,
                                                                   const cocos2d::Vec2& position);
    static Schema::AttributeSpriteSchema* createClickableSpriteSchema(const std::string& image,
                                                                      const cocos2d::Vec2& position,
                                                                      const cocos2d::Size& fitSize);
    static Schema::AttributeSpriteSchema* createPegSpriteSchema(const std::string& image, const std::string& pegId,
                                                                const cocos2d::Vec2& position);
    static Schema::AttributeSpriteSchema* createPegHoleSchema(const std::string& image, const std::string& pegId,
                                                              const cocos2d::Vec2& position);
    static Schema::AttributeSpriteSchema* createDarkHolePegSchema(const std::string& image,
                                                                  const std::string& darkHoleId,
                                                                  const std::string& peerUri,
                                                                  const cocos2d::Vec2& position);
    // Every cell centre of the grid becomes a free place of the dark hole (the grid is only read).
    static Schema::AttributeSpriteSchema* createDarkHoleSchema(const std::string& image, const std::string& darkHoleId,
                                                               const cocos2d::Vec2& position,
                                                               const Controls::GridSchema* grid);
    static Schema::AttributeSpriteSchema* createGridSpriteSchema(const cocos2d::Rect& rect, int rows, int columns,
                                                                 const std::string& backgroundColor,
                                                                 const std::string& boxColor);
    static Schema::AttributeSpriteSchema* createRectangleSpriteSchema(float width, float height,
                                                                      const std::string& color,
                                                                      const cocos2d::Vec2& position);
    static Schema::AttributeSpriteSchema* createCountSpriteSchema(const std::string& bgid, const std::string& numid,
                                                                  const std::string& numcolor,
                                                                  const cocos2d::Vec2& position,
                                                                  const cocos2d::Size& fitSize);

    // ---- effects ----
    void showSparkle(cocos2d::Node* node);
    // The quieter sparkle sound below a volume of 0.5.
    void showSparkleWithVolume(cocos2d::Node* node, float volume);
    static void addHighlightDot(cocos2d::Node* node);
    // The node vanishes behind a burst picture that goes 0.1 s later with all the node's children.
    void burstSprite(cocos2d::Node* node, const std::string& sound, const std::string& burstImage);
    void burstSpriteWithColor(cocos2d::Node* node, const std::string& sound, const std::string& burstImage,
                              const std::string& color);
    // As burstSprite, with the burst cut to the shape of the node's potsprite.
    void burstPotpourriSprite(cocos2d::Node* node, const std::string& sound, const std::string& burstImage);
    static void removeAllChildrenOf(cocos2d::Node* node);
    // A panel panelWidth wide along the right edge of the quiz area (z 5000).
    cocos2d::Sprite* createRightPanel(const std::string& color, uint8_t opacity);
    static std::vector<cocos2d::Node*> repeatList(const std::vector<cocos2d::Node*>& list, int n);
    // Action and button callbacks: play the text (an engine __String) or the effect path.
    static void playEffectFromString(cocos2d::Ref* text);
    static void playEffectOnClick(cocos2d::Ref* sender, const std::string& effect);

    // The record a node carries; null when none.
    static Schema::AttributeSpriteSchema* getSchema(const cocos2d::Node* node);

    // ---- state read and written by the quiz classes ----
    cocos2d::Node* backgroundNode = nullptr;
    Common::ResourceLoader* resourceLoader = nullptr;
    RealWorld::RealWorldSceneStore* sceneStore = nullptr;
    RealWorld::RealWorldObjectMetaInfoStore* objectStore = nullptr;
    bool completionStarted = false;
    // Set by a quiz that ends itself: the touch-end processing and the end-of-move actions then
    // never complete the quiz.
    bool manualCompletion = false;
    float rowHeight = 50.0f;
    float panelWidth = 60.0f;
    std::vector<cocos2d::Node*> sprites;              // every non-hole sprite, then the solution holes
    std::vector<cocos2d::Node*> answers;              // every node that counts as an answer
    std::vector<cocos2d::Node*> pendingSolutions;     // answers not yet solved
    std::vector<cocos2d::Node*> holes;                // every hole
    std::vector<cocos2d::Node*> extraNodes;           // for the quiz classes
    std::vector<cocos2d::Vec2> extraPoints;           // for the quiz classes
    Schema::AttributeQuizSchema* quizData = nullptr;  // owned
    uint64_t lastProgressTicks = 0;
    bool processingPaused = false;
    // Answers given at a touch end that onSolutionSpriteClicked left neither done nor counted: the
    // quiz counts them at the end of their animation (the base onSolutionSpriteClicked then takes
    // them off). When the tap on the last answer ends the round, the level-complete event waits for
    // them, so the score holds that answer too.
    std::vector<cocos2d::Node*> answersBeingCounted;

protected:
    // Frees every record the layer owns (each once) and detaches it from its node.
    void releaseSpriteSchemas();
    bool isPending(const cocos2d::Node* node) const;
    void dropPending(const cocos2d::Node* node);
    // onSolutionSpriteClicked of an answer at a touch end; notes it when its count comes later.
    void answerAtTouchEnd(cocos2d::Node* node);
    // The level-complete event now, or at the first frame no answer is being counted any more.
    void raiseLevelCompleteWhenCounted();
    void addSparkleBurst(const cocos2d::Vec2& position);
    void finishBurst(cocos2d::Node* node, cocos2d::Node* burst);
};

}  // namespace Quiz
}  // namespace QvApp

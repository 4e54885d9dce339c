/*
 * Resolves the catalogue objects, object sets and scene nodes that a quiz set names, and keeps a
 * single pass or fail state across all those lookups. Each miss goes through fail(), which clears
 * the state for good, so a caller may run several lookups and test ok() once at the end. The two
 * free functions run action sequences on a quiz layer: one delays its completion, the other plays
 * a drag hint.
 */
#include "games/world/WorldPlayData.h"

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Sprite.h"
#include "base/Log.h"
#include "dom/DomEffects.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "framework/QuizLayerRoutines.h"
#include "framework/QuizData.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "realworld/RealWorldSceneStore.h"
#include "schema/RealWorldSceneSchema.h"
#include "schema/RealWorldTypeSchema.h"

namespace QvApp {
namespace Quiz {
namespace World {

using RealWorld::RealWorldObjectMetaInfoStore;

// A null set is accepted: the id stays empty and a later log line shows it as "".
DataCheck::DataCheck(std::string quizName, const QuizSet* set)
    : _quizName(std::move(quizName)), _setId(set ? set->id : std::string()) {}

// Only the first call logs, because _ok is already false for the rest. The constant false result
// lets a caller write "return check.fail(...)".
bool DataCheck::fail(const std::string& what) {
    if (_ok) cocos2d::log("%s: set \"%s\" %s; the quiz is skipped", _quizName.c_str(), _setId.c_str(), what.c_str());
    _ok = false;
    return false;
}

Schema::RealWorldObjectSchema* DataCheck::object(const std::string& id) {
    Schema::RealWorldObjectSchema* found = id.empty() ? nullptr : RealWorldObjectMetaInfoStore::getInstance()->getObject(id);
    if (!found) fail("names no catalogue object \"" + id + "\"");
    return found;
}

// An empty list can also be a valid answer when `least` is 0, so ok() is what tells a failure from
// an empty set.
std::vector<Schema::RealWorldObjectSchema*> DataCheck::orderedSet(const std::string& name, size_t least) {
    Schema::RealWorldTypeSchema* set = name.empty() ? nullptr : RealWorldObjectMetaInfoStore::getInstance()->getSet(name);
    if (!set) {
        fail("names no object set \"" + name + "\"");
        return {};
    }
    // With `least` 3, a set of 2 objects fails and a set of 3 passes.
    if (set->objects.size() < least) {
        fail("needs " + std::to_string(least) + " objects in \"" + name + "\", which has " +
             std::to_string(set->objects.size()));
        return {};
    }
    return set->objects;
}

std::vector<Schema::RealWorldObjectSchema*> DataCheck::shuffledSet(const std::string& name, size_t least) {
    std::vector<Schema::RealWorldObjectSchema*> copy = orderedSet(name, least);
    // The list is this call's own copy, and after a failed lookup it is empty, which shuffles to
    // nothing.
    shuffleList(copy);
    return copy;
}

std::string DataCheck::setType(const std::string& name) {
    Schema::RealWorldTypeSchema* set = name.empty() ? nullptr : RealWorldObjectMetaInfoStore::getInstance()->getSet(name);
    if (!set) {
        fail("names no object set \"" + name + "\"");
        return {};
    }
    // A known set may itself have an empty type, so test ok() rather than the text.
    return set->type;
}

Schema::RealWorldSceneObjectSchema* DataCheck::sceneObject(const std::string& sceneId, const std::string& id) {
    auto* store = RealWorld::RealWorldSceneStore::getInstance();
    Schema::RealWorldSceneSchema* scene = store->getScene(sceneId);
    if (!scene) {
        fail("needs the scene \"" + sceneId + "\"");
        return nullptr;
    }
    Schema::RealWorldSceneObjectSchema* found = store->getSceneObjectById(scene->objects, id);
    if (!found) fail("needs the node \"" + id + "\" of scene \"" + sceneId + "\"");
    return found;
}

void completeAfter(AttributeBasedQuizLayer* layer, float seconds) {
    if (!layer) return;
    // The callback holds a bare layer pointer. The sequence runs on that same layer, so stopping
    // the layer's actions also drops the pending completion.
    layer->runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(seconds),
                                               cocos2d::CallFunc::create([layer] { callBaseQuizProcessingComplete(layer); }), nullptr));
}

void showHintHand(AttributeBasedQuizLayer* layer, const cocos2d::Vec2& from, const cocos2d::Vec2& to, int z, float pause,
                  const cocos2d::Vec2& anchor) {
    auto* hand = layer ? cocos2d::Sprite::create("common/chrome/quiz/hand.png") : nullptr;
    if (!hand) return;
    hand->setAnchorPoint(anchor);
    hand->setPosition(from);
    hand->setScale(0.6f);
    Common::DomEffects::pendulamEffect(hand);
    layer->addChild(hand, z);
    // MoveTo works in the parent's coordinates, so `from` and `to` must be given in the layer's
    // own space.
    hand->runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(0.5f), cocos2d::MoveTo::create(1.0f, to),
                                              cocos2d::DelayTime::create(0.5f), cocos2d::MoveTo::create(0.2f, from),
                                              cocos2d::DelayTime::create(pause), cocos2d::MoveTo::create(1.0f, to),
                                              cocos2d::FadeOut::create(0.2f), nullptr));
}

}  // namespace World
}  // namespace Quiz
}  // namespace QvApp

#pragma once

#include <string>

#include "math/Size.h"
#include "math/Vec2.h"

namespace QvApp {
namespace Schema {
class RealWorldSceneObjectSchema;
class RealWorldSceneSchema;
}  // namespace Schema
namespace Quiz {

// Where the points of a composed scene land in a quiz area when the scene is the quiz's background
// ("potsprite://scene/?id=..."): the scene is drawn at its own size, centred on the area. The
// number quizzes that place their pieces on a scene's objects (stands, waggons, aquariums) read
// the objects' places through it, so the pieces sit on what the background draws.
class ScenePlacement {
public:
    ScenePlacement(const Schema::RealWorldSceneSchema& scene, const cocos2d::Vec2& areaOrigin,
                   const cocos2d::Size& areaSize);

    cocos2d::Vec2 toArea(const cocos2d::Vec2& scenePoint) const { return scenePoint + offset_; }
    // The object's centre in the area.
    cocos2d::Vec2 centreOf(const Schema::RealWorldSceneObjectSchema& object) const;

private:
    cocos2d::Vec2 offset_;
};

// The placed object of the scene with that id; null (and one log line naming the quiz) when the
// scene holds none.
Schema::RealWorldSceneObjectSchema* findSceneObject(const Schema::RealWorldSceneSchema& scene, const std::string& id,
                                                    const char* quizName);

}  // namespace Quiz
}  // namespace QvApp

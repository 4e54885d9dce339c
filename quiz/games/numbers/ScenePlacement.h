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

// Where the points of a composed scene land in a quiz area. As the quiz's background
// ("potsprite://scene/?id=...") the scene is drawn at its own size, centred on the area: the number
// quizzes that place their pieces on a scene's objects (stands, waggons) read the objects' places
// through it, so the pieces sit on what the background draws. A quiz that draws the scene's objects
// itself fits the scene to the area's width instead (`fittedToWidth`), so that on a narrow screen
// nothing is cut at the sides.
class ScenePlacement {
public:
    ScenePlacement(const Schema::RealWorldSceneSchema& scene, const cocos2d::Vec2& areaOrigin,
                   const cocos2d::Size& areaSize, float scale = 1.0f);
    // Scaled down (never up) to the area's width, centred on the area.
    static ScenePlacement fittedToWidth(const Schema::RealWorldSceneSchema& scene, const cocos2d::Vec2& areaOrigin,
                                        const cocos2d::Size& areaSize);

    cocos2d::Vec2 toArea(const cocos2d::Vec2& scenePoint) const { return areaCentre_ + (scenePoint - sceneCentre_) * scale_; }
    // The object's centre in the area.
    cocos2d::Vec2 centreOf(const Schema::RealWorldSceneObjectSchema& object) const;
    // The scale of the scene's pictures in the area.
    float scale() const { return scale_; }

private:
    cocos2d::Vec2 areaCentre_;
    cocos2d::Vec2 sceneCentre_;
    float scale_ = 1.0f;
};

// The placed object of the scene with that id; null (and one log line naming the quiz) when the
// scene holds none.
Schema::RealWorldSceneObjectSchema* findSceneObject(const Schema::RealWorldSceneSchema& scene, const std::string& id,
                                                    const char* quizName);

}  // namespace Quiz
}  // namespace QvApp

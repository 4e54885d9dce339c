/*
 * Turns points of a composed scene into points of a quiz area by laying the scene's centre on the
 * area's centre and scaling the offset between them, and finds the scene's placed objects by id.
 * With a scale of 1, a point 30 right of the scene's centre lands 30 right of the area's.
 */
#include "games/numbers/ScenePlacement.h"

#include "base/Log.h"
#include "schema/RealWorldSceneSchema.h"

namespace QvApp {
namespace Quiz {

ScenePlacement::ScenePlacement(const Schema::RealWorldSceneSchema& scene, const cocos2d::Vec2& areaOrigin,
                               const cocos2d::Size& areaSize, float scale)
    : areaCentre_(areaOrigin.x + areaSize.width / 2, areaOrigin.y + areaSize.height / 2),
      sceneCentre_(scene.width / 2, scene.height / 2),
      scale_(scale) {}

ScenePlacement ScenePlacement::fittedToWidth(const Schema::RealWorldSceneSchema& scene, const cocos2d::Vec2& areaOrigin,
                                             const cocos2d::Size& areaSize) {
    // A scene 1000 wide in an area 800 wide gets 0.8; one 600 wide keeps 1. The height plays no
    // part.
    const float scale = scene.width > areaSize.width && scene.width > 0 ? areaSize.width / scene.width : 1.0f;
    return ScenePlacement(scene, areaOrigin, areaSize, scale);
}

cocos2d::Vec2 ScenePlacement::centreOf(const Schema::RealWorldSceneObjectSchema& object) const {
    return toArea(object.position);
}

Schema::RealWorldSceneObjectSchema* findSceneObject(const Schema::RealWorldSceneSchema& scene, const std::string& id,
                                                    const char* quizName) {
    for (Schema::RealWorldSceneObjectSchema* object : scene.objects)
        if (object && object->id == id) return object;
    cocos2d::log("%s: scene \"%s\" has no object \"%s\"", quizName, scene.id.c_str(), id.c_str());
    return nullptr;
}

}  // namespace Quiz
}  // namespace QvApp

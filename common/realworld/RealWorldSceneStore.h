#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "math/Vec2.h"
#include "schema/RealWorldSceneSchema.h"

namespace cocos2d {
class Sprite;
}

namespace QvApp {
namespace RealWorld {

using Schema::RealWorldSceneObjectSchema;
using Schema::RealWorldSceneSchema;

// Composed scenes (json/realworld/scenes.json, read on first use). Scenes and placements belong to
// the store and live to the end of the run.
class RealWorldSceneStore {
public:
    static const std::string catalogueFile;  // "json/realworld/scenes.json"

    static RealWorldSceneStore* getInstance();

    // Null (and one log line) for an unknown scene.
    RealWorldSceneSchema* getScene(const std::string& id);
    // The scene as one sprite: the background with one child sprite per placement, each with the
    // placement id as name and selector and the placement's properties as attributes. Null for an
    // unknown scene.
    cocos2d::Sprite* getSceneSprite(const std::string& id);

    RealWorldSceneObjectSchema* getSceneObjectById(const std::vector<RealWorldSceneObjectSchema*>& objects,
                                                   const std::string& id);
    // Looks in the scene named by the id's "rws<n>_" prefix, then in every scene.
    RealWorldSceneObjectSchema* getSceneObjectById(const std::string& id);
    std::vector<RealWorldSceneObjectSchema*> getSceneObjectsMatchingId(
        const std::vector<RealWorldSceneObjectSchema*>& objects, const std::string& prefix);
    // The scene scaled uniformly to fit the rectangle (bottom-left origin, width, height) and centred
    // in it; cached per arguments.
    RealWorldSceneSchema* getSceneWithObjectsInRectange(const std::string& id, const cocos2d::Vec2& origin, float width,
                                                        float height);
    std::vector<RealWorldSceneObjectSchema*> filterSceneObjectsWithExclusionList(
        const std::vector<RealWorldSceneObjectSchema*>& objects, const std::vector<std::string>& ids);
    // Placements whose larger side (width or height times scale) lies in [minSize, maxSize].
    std::vector<RealWorldSceneObjectSchema*> filterSceneObjectsBySize(
        const std::vector<RealWorldSceneObjectSchema*>& objects, float minSize, float maxSize);

    bool load(const std::string& path);

private:
    RealWorldSceneStore() = default;
    void loadOnce();

    bool _loaded = false;
    std::map<std::string, std::unique_ptr<RealWorldSceneSchema>> _scenes;
    std::vector<std::unique_ptr<RealWorldSceneObjectSchema>> _placements;
    std::map<std::string, std::unique_ptr<RealWorldSceneSchema>> _fitted;
};

}  // namespace RealWorld
}  // namespace QvApp

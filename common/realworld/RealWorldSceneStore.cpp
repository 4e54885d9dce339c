/*
 * Reads composed scenes from a JSON catalogue into memory and hands them out either as records or
 * as a ready sprite tree. Lookups by id go through loadOnce, so the first one reads the default
 * catalogue, while the functions that take a list work on that list alone. Scenes hold plain
 * pointers to their placements; _placements owns every placement, both those read from the
 * catalogue and the copies made for fitted scenes. Nothing here takes a lock.
 */
#include "realworld/RealWorldSceneStore.h"

#include <algorithm>

#include "2d/Sprite.h"
#include "base/Log.h"
#include "data/CSJsonDictionary.h"
#include "data/ResourceFile.h"
#include "dom/DomUtils.h"
#include "dom/SceneNodeMaker.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace RealWorld {

using Services::CSJsonDictionary;

const std::string RealWorldSceneStore::catalogueFile = "json/realworld/scenes.json";

namespace {
// A background that names a composed scene ("potsprite://scene/?id=...") is built by the store;
// the node makers below it learn of the store when the library loads.
cocos2d::Node* makeSceneNode(const std::string& id) { return RealWorldSceneStore::getInstance()->getSceneSprite(id); }
// The one object of this type exists for its constructor, which registers the maker during static
// initialisation. The catalogue is not read then: the store is first touched when makeSceneNode is
// called.
struct SceneNodeMakerInstaller {
    SceneNodeMakerInstaller() { Common::setSceneNodeMaker(&makeSceneNode); }
} installSceneNodeMaker;
}  // namespace

RealWorldSceneStore* RealWorldSceneStore::getInstance() {
    static RealWorldSceneStore* instance = new RealWorldSceneStore();
    return instance;
}

// Replaces the whole content, so scene and placement pointers handed out earlier are dead after
// this call, even when it fails. _loaded is set before reading; a missing or broken catalogue
// therefore leaves an empty store that loadOnce does not try to read again.
bool RealWorldSceneStore::load(const std::string& path) {
    _loaded = true;
    _scenes.clear();
    _fitted.clear();
    _placements.clear();
    std::string text;
    if (!Common::readResourceText(path, text)) {
        cocos2d::log("RealWorldSceneStore: catalogue \"%s\" not found", path.c_str());
        return false;
    }
    CSJsonDictionary root;
    if (!root.initWithDescription(text)) {
        cocos2d::log("RealWorldSceneStore: catalogue \"%s\" is not valid JSON", path.c_str());
        return false;
    }
    std::unique_ptr<CSJsonDictionary> scenes(root.getSubDictionary("scenes"));
    // A valid catalogue without a "scenes" member counts as loaded and simply holds no scenes.
    if (!scenes) return true;
    scenes->forEachMember([this](const std::string& key, const CSJsonDictionary& d) {
        if (!d.isObject()) return;
        auto scene = std::make_unique<RealWorldSceneSchema>();
        // The record's id can differ from its member key. getScene searches by the key, whereas
        // the sprite built from the scene is named after this id.
        scene->id = d.isKeyValidate("id") ? d.getItemStringValue("id") : key;
        scene->backgroundImage = d.getItemStringValue("backgroundImage");
        scene->width = d.getItemFloatValue("width", 0);
        scene->height = d.getItemFloatValue("height", 0);
        scene->rhymeAudio = d.getItemStringValue("rhymeAudio");
        scene->rhymeDuration = d.getItemStringValue("rhymeDuration");
        for (int i = 0, n = d.getArrayItemCount("objects"); i < n; ++i) {
            std::unique_ptr<CSJsonDictionary> o(d.getSubItemFromArray("objects", i));
            if (!o) continue;
            auto p = std::make_unique<RealWorldSceneObjectSchema>();
            p->id = o->getItemStringValue("id");
            p->objectId = o->getItemStringValue("objectId");
            p->kindName = o->getItemStringValue("kindName");
            p->imagePath = o->getItemStringValue("imagePath");
            p->audioId = o->getItemStringValue("audioId");
            p->position = cocos2d::Vec2(o->getItemFloatValue("x", 0), o->getItemFloatValue("y", 0));
            p->width = o->getItemFloatValue("width", 0);
            p->height = o->getItemFloatValue("height", 0);
            p->scale = o->getItemFloatValue("scale", 1);
            p->rotation = o->getItemFloatValue("rotation", 0);
            p->zIndex = o->getItemIntValue("zIndex", 0);
            p->opacity = o->getItemIntValue("opacity", 255);
            p->tintColor = o->getItemStringValue("tintColor");
            p->mirror = o->getItemBoolvalue("mirror", false);
            p->solutionMark = o->getItemStringValue("solutionMark");
            if (std::unique_ptr<CSJsonDictionary> props{o->getSubDictionary("properties")})
                props->forEachMember([&p](const std::string& k, const CSJsonDictionary& v) {
                    p->properties[k] = v.getItemStringValue("");
                });
            // The raw pointer has to be taken before the move, which leaves p null. The placement
            // itself stays at the same address, so the pointer remains good while _placements
            // holds it.
            scene->objects.push_back(p.get());
            _placements.push_back(std::move(p));
        }
        _scenes[key] = std::move(scene);
    });
    return true;
}

void RealWorldSceneStore::loadOnce() {
    if (!_loaded) load(catalogueFile);
}

RealWorldSceneSchema* RealWorldSceneStore::getScene(const std::string& id) {
    loadOnce();
    auto it = _scenes.find(id);
    if (it == _scenes.end()) {
        cocos2d::log("RealWorldSceneStore::getScene: no scene \"%s\"", id.c_str());
        return nullptr;
    }
    return it->second.get();
}

// Placements are given in scene units and stretched to the real size of the background picture,
// each axis by its own factor. With a scene width of 1000 and a picture 2000 wide, sx is 2 and a
// placement at x 100 lands at 200. When there is no picture, or it cannot be created, an empty
// sprite of the scene's size is the root and the factors are 1.
cocos2d::Sprite* RealWorldSceneStore::getSceneSprite(const std::string& id) {
    RealWorldSceneSchema* scene = getScene(id);
    if (!scene) return nullptr;
    cocos2d::Sprite* root = scene->backgroundImage.empty() ? nullptr : cocos2d::Sprite::create(scene->backgroundImage);
    if (!root) {
        root = cocos2d::Sprite::create();
        root->setContentSize(cocos2d::Size(scene->width, scene->height));
    }
    root->setName(scene->id);
    Common::DomUtils::setSelector(root, scene->id);
    const cocos2d::Size& size = root->getContentSize();
    // A scene without a width or height would divide by zero, so that axis is left unscaled.
    float sx = scene->width > 0 ? size.width / scene->width : 1.0f;
    float sy = scene->height > 0 ? size.height / scene->height : 1.0f;
    for (auto* p : scene->objects) {
        cocos2d::Sprite* s = p->imagePath.empty() ? nullptr : cocos2d::Sprite::create(p->imagePath);
        if (!s) continue;  // the sprite loader has logged the missing picture
        s->setName(p->id);
        Common::DomUtils::setSelector(s, p->id);
        for (const auto& kv : p->properties) Common::DomUtils::setAttribute(s, kv.first, kv.second);
        s->setPosition(cocos2d::Vec2(p->position.x * sx, p->position.y * sy));
        // A negative x scale flips the picture: scale 0.5 with sx 2 gives 1, or -1 when mirrored.
        s->setScaleX(p->scale * sx * (p->mirror ? -1.0f : 1.0f));
        s->setScaleY(p->scale * sy);
        s->setRotation(p->rotation);
        // The value is limited before the cast because narrowing alone would wrap, turning 300
        // into 44.
        s->setOpacity(static_cast<uint8_t>(Common::Utilities::saturate(p->opacity, 0, 255)));
        if (!p->tintColor.empty()) s->setColor(Common::Utilities::parseHexColor(p->tintColor));
        root->addChild(s, p->zIndex);
    }
    return root;
}

RealWorldSceneObjectSchema* RealWorldSceneStore::getSceneObjectById(
    const std::vector<RealWorldSceneObjectSchema*>& objects, const std::string& id) {
    for (auto* p : objects)
        if (p && p->id == id) return p;
    return nullptr;
}

// The id's number picks the scene to try first: "rws12_3" has its underscore at 5, so two
// characters from 3 give "12" and the key "RealWorldScene_12". The prefix check keeps the
// underscore at 3 or later, so the subtraction cannot go below zero. Without an underscore the
// whole rest is the number. A miss falls through to all scenes in key order, and null is returned
// without a log line.
RealWorldSceneObjectSchema* RealWorldSceneStore::getSceneObjectById(const std::string& id) {
    loadOnce();
    if (id.rfind("rws", 0) == 0) {
        std::string number = id.substr(3, id.find('_') == std::string::npos ? std::string::npos : id.find('_') - 3);
        auto it = _scenes.find("RealWorldScene_" + number);
        if (it != _scenes.end())
            if (auto* p = getSceneObjectById(it->second->objects, id)) return p;
    }
    for (auto& kv : _scenes)
        if (auto* p = getSceneObjectById(kv.second->objects, id)) return p;
    return nullptr;
}

// Matches only at the start of the id. "rws1" also takes in "rws12_3", so pass "rws1_" to stay
// within one number; an empty prefix keeps every non-null placement.
std::vector<RealWorldSceneObjectSchema*> RealWorldSceneStore::getSceneObjectsMatchingId(
    const std::vector<RealWorldSceneObjectSchema*>& objects, const std::string& prefix) {
    std::vector<RealWorldSceneObjectSchema*> out;
    for (auto* p : objects)
        if (p && p->id.rfind(prefix, 0) == 0) out.push_back(p);
    return out;
}

// The smaller of the two ratios is used so that both sides fit, and half the leftover space goes
// before the scene. A 1000 by 500 scene in a 400 by 400 rectangle at (0, 0) gets scale 0.4, size
// 400 by 200 and offset (0, 100); a placement at (500, 250) moves to (200, 200).
RealWorldSceneSchema* RealWorldSceneStore::getSceneWithObjectsInRectange(const std::string& id,
                                                                         const cocos2d::Vec2& origin, float width,
                                                                         float height) {
    RealWorldSceneSchema* scene = getScene(id);
    if (!scene) return nullptr;
    // The key is built from printed numbers, so rectangles that print alike share one entry.
    std::string key = id + "|" + Common::Utilities::ftos(origin.x) + "|" + Common::Utilities::ftos(origin.y) + "|" +
                      Common::Utilities::ftos(width) + "|" + Common::Utilities::ftos(height);
    // This inserts an empty slot that is filled below. Unknown scenes have returned already and
    // leave no slot behind.
    auto& slot = _fitted[key];
    if (slot) return slot.get();
    float scale = 1.0f;
    if (scene->width > 0 && scene->height > 0) scale = std::min(width / scene->width, height / scene->height);
    cocos2d::Vec2 offset(origin.x + (width - scene->width * scale) / 2, origin.y + (height - scene->height * scale) / 2);
    slot = std::make_unique<RealWorldSceneSchema>(*scene);
    slot->width = scene->width * scale;
    slot->height = scene->height * scale;
    // The copied list still points at the catalogue's placements. Clearing it deletes nothing, and
    // the loop adds scaled copies so the originals stay unchanged.
    slot->objects.clear();
    for (auto* p : scene->objects) {
        auto copy = std::make_unique<RealWorldSceneObjectSchema>(*p);
        copy->position = offset + p->position * scale;
        copy->width *= scale;
        copy->height *= scale;
        copy->scale *= scale;
        slot->objects.push_back(copy.get());
        _placements.push_back(std::move(copy));
    }
    return slot.get();
}

// Ids are compared whole, the order is kept, and ids that match nothing have no effect.
std::vector<RealWorldSceneObjectSchema*> RealWorldSceneStore::filterSceneObjectsWithExclusionList(
    const std::vector<RealWorldSceneObjectSchema*>& objects, const std::vector<std::string>& ids) {
    std::vector<RealWorldSceneObjectSchema*> out;
    for (auto* p : objects)
        if (p && std::find(ids.begin(), ids.end(), p->id) == ids.end()) out.push_back(p);
    return out;
}

// Both limits are inclusive: a 200 by 80 placement at scale 0.5 has side 100 and passes a maximum
// of 100.
std::vector<RealWorldSceneObjectSchema*> RealWorldSceneStore::filterSceneObjectsBySize(
    const std::vector<RealWorldSceneObjectSchema*>& objects, float minSize, float maxSize) {
    std::vector<RealWorldSceneObjectSchema*> out;
    for (auto* p : objects) {
        if (!p) continue;
        float side = std::max(p->width, p->height) * p->scale;
        if (side >= minSize && side <= maxSize) out.push_back(p);
    }
    return out;
}

}  // namespace RealWorld
}  // namespace QvApp

/*
 * Makes the root node of a running tree, sized to the window unless a size is given, and draws a
 * frame by visiting the tree and then having the renderer carry out what the visit queued.
 */
#include "2d/Scene.h"

#include "base/Director.h"
#include "renderer/Renderer.h"

namespace cocos2d {

Scene::Scene() {
    _ignoreAnchorPointForPosition = true;
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Scene::~Scene() = default;

Scene* Scene::create() {
    Scene* scene = new (std::nothrow) Scene();
    if (scene && scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

Scene* Scene::createWithSize(const Size& size) {
    Scene* scene = new (std::nothrow) Scene();
    if (scene && scene->initWithSize(size)) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool Scene::init() { return initWithSize(Director::getInstance()->getWinSize()); }

bool Scene::initWithSize(const Size& size) {
    setContentSize(size);
    return true;
}

void Scene::render(Renderer* renderer, const Mat4& eyeTransform) {
    // Visit before render: sprites and other nodes add their commands during the visit, so the
    // opposite order would show the previous visit's commands.
    visit(renderer, eyeTransform, 0);
    renderer->render();
}

}  // namespace cocos2d

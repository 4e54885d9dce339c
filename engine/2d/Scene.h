#pragma once

#include "2d/Node.h"

namespace cocos2d {

// The root of a tree that the Director runs. Its position names its bottom-left corner; init() (which
// subclasses may skip) gives it the window size.
class Scene : public Node {
public:
    static Scene* create();
    static Scene* createWithSize(const Size& size);

    bool init() override;
    virtual bool initWithSize(const Size& size);

    // Visits the tree under the given eye transform and renders the queued commands.
    virtual void render(Renderer* renderer, const Mat4& eyeTransform);

protected:
    Scene();
    ~Scene() override;
};

}  // namespace cocos2d

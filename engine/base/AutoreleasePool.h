#pragma once

#include <string>
#include <vector>

#include "base/Ref.h"

namespace cocos2d {

// Holds one pending release for each autoreleased object; drained once per frame after drawing.
class AutoreleasePool {
public:
    explicit AutoreleasePool(const std::string& name = "");
    ~AutoreleasePool();

    void addObject(Ref* object);
    void clear();
    bool contains(Ref* object) const;
    bool isClearing() const { return _isClearing; }
    const std::string& getName() const { return _name; }

private:
    std::vector<Ref*> _managedObjects;
    std::string _name;
    bool _isClearing = false;
};

// The stack of pools; the engine's own pool sits at the bottom for the life of the process.
class PoolManager {
public:
    static PoolManager* getInstance();

    AutoreleasePool* getCurrentPool() const;
    bool isObjectInPools(Ref* object) const;

private:
    friend class AutoreleasePool;
    PoolManager();
    void push(AutoreleasePool* pool);
    void pop();

    std::vector<AutoreleasePool*> _releasePoolStack;
};

}  // namespace cocos2d

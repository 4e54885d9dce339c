/*
 * Defers releases: a pool records raw pointers without retaining them, and clear() later releases
 * once per entry, so an object added twice is released twice. Pools put themselves on the
 * manager's stack when constructed, and the newest is current.
 */
#include "base/AutoreleasePool.h"

#include <algorithm>

namespace cocos2d {

AutoreleasePool::AutoreleasePool(const std::string& name) : _name(name) {
    _managedObjects.reserve(150);
    PoolManager::getInstance()->push(this);
}

AutoreleasePool::~AutoreleasePool() {
    clear();
    // Removes the top entry, whichever pool that is, so pools must be destroyed in reverse order
    // of creation.
    PoolManager::getInstance()->pop();
}

void AutoreleasePool::addObject(Ref* object) { _managedObjects.push_back(object); }

void AutoreleasePool::clear() {
    _isClearing = true;
    // Destructors may autorelease new objects; those wait for the next drain.
    std::vector<Ref*> releasing;
    // Swapping first keeps the loop's iterators valid if a release adds objects here; contains()
    // no longer finds the ones being released.
    releasing.swap(_managedObjects);
    for (Ref* obj : releasing) obj->release();
    _isClearing = false;
}

bool AutoreleasePool::contains(Ref* object) const {
    return std::find(_managedObjects.begin(), _managedObjects.end(), object) != _managedObjects.end();
}

PoolManager* PoolManager::getInstance() {
    static PoolManager* instance = nullptr;
    if (!instance) {
        // Must be set before the pool is built: its constructor calls getInstance() again and
        // would otherwise recurse without end.
        instance = new PoolManager();
        new AutoreleasePool("cocos2d autorelease pool");  // pushes itself; lives for the process
    }
    return instance;
}

PoolManager::PoolManager() { _releasePoolStack.reserve(10); }

// Needs a non-empty stack, which the bottom pool made in getInstance() provides.
AutoreleasePool* PoolManager::getCurrentPool() const { return _releasePoolStack.back(); }

bool PoolManager::isObjectInPools(Ref* object) const {
    for (const AutoreleasePool* pool : _releasePoolStack)
        if (pool->contains(object)) return true;
    return false;
}

void PoolManager::push(AutoreleasePool* pool) { _releasePoolStack.push_back(pool); }

void PoolManager::pop() {
    if (!_releasePoolStack.empty()) _releasePoolStack.pop_back();
}

}  // namespace cocos2d

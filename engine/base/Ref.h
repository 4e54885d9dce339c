#pragma once

namespace cocos2d {

// Intrusive reference count. A new object starts at 1; the last release destroys it at once.
class Ref {
public:
    void retain();
    void release();
    Ref* autorelease();
    unsigned int getReferenceCount() const { return _referenceCount; }

    virtual ~Ref();

protected:
    Ref();

private:
    unsigned int _referenceCount;
};

}  // namespace cocos2d

#pragma once

#include "2d/Node.h"

namespace QvApp {
namespace Controls {

// Asks the grown-up to rate the app: a small panel with "rate" and "later". Rating opens the store
// page and records it (UserDataManagerBase::markAppRated).
class AppRater : public cocos2d::Node {
public:
    static AppRater* create();
    void show();
    void rate();
    void later();
};

}  // namespace Controls
}  // namespace QvApp

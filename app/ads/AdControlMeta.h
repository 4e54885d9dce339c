#pragma once

#include <memory>
#include <string>

#include "AdInterface.h"

namespace cocos2d {

// The live record of one banner placement.
class AdControlMeta {
public:
    std::shared_ptr<void> Owner;  // always null
    Platform::EventToken ErrorToken = 0;
    AdInterfacePtr Control;
    std::string AdId;
    std::string Network;
    std::string Placement;
    Platform::Xaml::Thickness ShownMargin;
    Platform::Xaml::Thickness HiddenMargin;
};

}  // namespace cocos2d

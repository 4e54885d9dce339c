#pragma once

#include "RestApiAdControlBase.h"

namespace cocos2d {

// RAVirize house ads from the maker's own server: the answer's body is the ad.
class RavIrizeAdControl : public RestApiAdControlBase {
public:
    explicit RavIrizeAdControl(Platform::CoreDispatcher* dispatcher) : RestApiAdControlBase(dispatcher) {}

protected:
    std::string getAdRequestUrl() override;
    std::shared_ptr<AdResponseSchema> parseAdResponse(const Platform::HttpResponse& response,
                                                      const std::string& body) override;
};

}  // namespace cocos2d

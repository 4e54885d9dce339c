#pragma once

#include "RestApiAdControlBase.h"

namespace cocos2d {

// LeadBolt: the page carries the network's script; every answer is an ad.
class LeadBoltAdControl : public RestApiAdControlBase {
public:
    explicit LeadBoltAdControl(Platform::CoreDispatcher* dispatcher) : RestApiAdControlBase(dispatcher) {}

protected:
    std::string getAdRequestUrl() override;
    std::shared_ptr<AdResponseSchema> parseAdResponse(const Platform::HttpResponse& response,
                                                      const std::string& body) override;
};

}  // namespace cocos2d

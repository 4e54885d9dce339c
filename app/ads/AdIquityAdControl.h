#pragma once

#include "RestApiAdControlBase.h"

namespace cocos2d {

// AdIquity: the answer's body is the ad, shown as Millennial Media's.
class AdIquityAdControl : public RestApiAdControlBase {
public:
    explicit AdIquityAdControl(Platform::CoreDispatcher* dispatcher) : RestApiAdControlBase(dispatcher) {}

protected:
    std::string getAdRequestUrl() override;
    std::shared_ptr<AdResponseSchema> parseAdResponse(const Platform::HttpResponse& response,
                                                      const std::string& body) override;
};

}  // namespace cocos2d

#pragma once

#include "RestApiAdControlBase.h"

namespace cocos2d {

// StartApp: the answer is the whole ad page.
class StartAppAdControl : public RestApiAdControlBase {
public:
    explicit StartAppAdControl(Platform::CoreDispatcher* dispatcher) : RestApiAdControlBase(dispatcher) {}

protected:
    std::string getAdRequestUrl() override;
    std::shared_ptr<AdResponseSchema> parseAdResponse(const Platform::HttpResponse& response,
                                                      const std::string& body) override;
};

}  // namespace cocos2d

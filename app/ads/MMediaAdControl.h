#pragma once

#include "RestApiAdControlBase.h"

namespace cocos2d {

// Millennial Media: the answer's body is the ad.
class MMediaAdControl : public RestApiAdControlBase {
public:
    explicit MMediaAdControl(Platform::CoreDispatcher* dispatcher) : RestApiAdControlBase(dispatcher) {}

    // The centred page around an ad's body (also AdIquity's).
    static std::string bodyPage(const std::string& body);
protected:
    std::string getAdRequestUrl() override;
    std::shared_ptr<AdResponseSchema> parseAdResponse(const Platform::HttpResponse& response,
                                                      const std::string& body) override;
};

}  // namespace cocos2d

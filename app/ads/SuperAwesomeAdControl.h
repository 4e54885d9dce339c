#pragma once

#include "RestApiAdControlBase.h"

namespace cocos2d {

// SuperAwesome: the page carries the network's script, once the network says it has an ad.
class SuperAwesomeAdControl : public RestApiAdControlBase {
public:
    explicit SuperAwesomeAdControl(Platform::CoreDispatcher* dispatcher) : RestApiAdControlBase(dispatcher) {}

protected:
    std::string getAdRequestUrl() override;
    std::shared_ptr<AdResponseSchema> parseAdResponse(const Platform::HttpResponse& response,
                                                      const std::string& body) override;
};

}  // namespace cocos2d

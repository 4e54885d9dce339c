#pragma once

#include "RestApiAdControlBase.h"

namespace cocos2d {

// MobFox: an XML answer whose "htmlString" is the ad.
class MobFoxAdControl : public RestApiAdControlBase {
public:
    using RestApiAdControlBase::RestApiAdControlBase;

    // Reads one answer (never throws; unreadable text is no ad).
    static std::shared_ptr<AdResponseSchema> readAnswer(const std::string& body);
    static std::string page(const std::string& html);

protected:
    std::string getAdRequestUrl() override;
    std::shared_ptr<AdResponseSchema> parseAdResponse(const Platform::HttpResponse& response,
                                                      const std::string& body) override;
};

}  // namespace cocos2d

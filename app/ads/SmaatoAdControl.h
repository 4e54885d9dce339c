#pragma once

#include "RestApiAdControlBase.h"

namespace cocos2d {

// Smaato: an XML answer describing one image ad with its click address and beacons.
class SmaatoAdControl : public RestApiAdControlBase {
public:
    using RestApiAdControlBase::RestApiAdControlBase;

    // Reads one answer for a control of that size (null for text that is not XML).
    static std::shared_ptr<AdResponseSchema> readAnswer(const std::string& body, int width, int height);
    static std::string page(const AdResponseSchema& record, int width, int height);

protected:
    std::string getAdRequestUrl() override;
    std::shared_ptr<AdResponseSchema> parseAdResponse(const Platform::HttpResponse& response,
                                                      const std::string& body) override;
};

}  // namespace cocos2d

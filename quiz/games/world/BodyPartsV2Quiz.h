#pragma once

#include <string>

#include "framework/AttributeBasedQuizLayer.h"

namespace QvApp {
namespace Quiz {

struct BodyPartsItem;

// A grey figure stands on the background, a grey panel covers the right edge. The parts of the
// figure (the body parts of one set, then one eye, hair, spectacles and dress item, each drawn at
// random) come one at a time onto the panel; the child drags each onto its place on the figure
// (a quarter of it over its place is enough), and the next one slides in. When the last is placed
// the panel slides away and the quiz completes. Reads the body-parts quiz file.
class BodyPartsV2Quiz : public AttributeBasedQuizLayer {
public:
    static constexpr const char* ClassName = "BodyPartsV2Quiz";
    static constexpr const char* FigureSelector = "rws208_body_parts_figure_grey";
    static constexpr const char* PanelSelector = "grey_screen";
    static constexpr const char* PartSelector = "bodyparts_item_{0}";
    static constexpr const char* PlaceOverlap = "25";

    static BodyPartsV2Quiz* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

    int getPartCount() const { return partCount; }

private:
    void addPart(int n, const BodyPartsItem& item);
    void presentBodyPart(const std::string& selector);

    Schema::AttributeQuizSchema* quizSchema = nullptr;
    cocos2d::Vec2 entryPoint;
    cocos2d::Vec2 presentationPoint;
    float shift43 = 0.0f;
    int partCount = 0;
};

}  // namespace Quiz
}  // namespace QvApp

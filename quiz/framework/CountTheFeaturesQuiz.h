#pragma once

#include "framework/AttributeBasedQuizLayer.h"

namespace QvApp {
namespace Quiz {

// Quiz key 154. Everything is the attribute-based layer's own except the view, which it leaves
// empty. It supplies no question record, so its init answers false and the controller moves on.
class CountTheFeaturesQuiz : public AttributeBasedQuizLayer {
public:
    // Allocates, runs the engine's colour-layer init and autoreleases; null when that fails.
    static CountTheFeaturesQuiz* create();

    void loadView(Schema::AttributeQuizSchema* quiz) override;
};

}  // namespace Quiz
}  // namespace QvApp

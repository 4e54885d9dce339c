#include "framework/CountTheFeaturesQuiz.h"

#include <new>

namespace QvApp {
namespace Quiz {

CountTheFeaturesQuiz* CountTheFeaturesQuiz::create() {
    auto* quiz = new (std::nothrow) CountTheFeaturesQuiz();
    if (quiz && quiz->init()) {
        quiz->autorelease();
        return quiz;
    }
    delete quiz;
    return nullptr;
}

void CountTheFeaturesQuiz::loadView(Schema::AttributeQuizSchema*) {}

}  // namespace Quiz
}  // namespace QvApp

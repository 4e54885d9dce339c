/*
 * Creates the quiz layer through the shared creation helper and leaves its view empty.
 */
#include "framework/CountTheFeaturesQuiz.h"

#include <new>

namespace QvApp {
namespace Quiz {

CountTheFeaturesQuiz* CountTheFeaturesQuiz::create() { return createQuizLayer<CountTheFeaturesQuiz>(); }

void CountTheFeaturesQuiz::loadView(Schema::AttributeQuizSchema*) {}

}  // namespace Quiz
}  // namespace QvApp

#include "framework/CountTheFeaturesQuiz.h"
#include "framework/QuizFactoryTables.h"

namespace QvApp {
namespace Common {
namespace QuizFactoryTables {

void addFrameworkQuizzes(std::map<int, LayerCreator>& creators) {
    // 154 "CountTheFeaturesQuiz": the one quiz class of the framework itself.
    creators[154] = []() -> cocos2d::Layer* { return Quiz::CountTheFeaturesQuiz::create(); };
}

}  // namespace QuizFactoryTables
}  // namespace Common
}  // namespace QvApp

/*
 * Keeps one registered pointer in a function-local static, shared by get and set; set replaces it
 * without deleting the previous object.
 */
#include "framework/RewardScreens.h"

namespace QvApp {
namespace Quiz {

namespace {
RewardScreens*& registered() {
    static RewardScreens* screens = nullptr;
    return screens;
}
}  // namespace

RewardScreens* RewardScreens::get() { return registered(); }

void RewardScreens::set(RewardScreens* screens) { registered() = screens; }

}  // namespace Quiz
}  // namespace QvApp

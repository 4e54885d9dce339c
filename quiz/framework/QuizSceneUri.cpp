/*
 * Turns the text of a quiz link into plain fields and answers later questions from those fields
 * alone. parse collects the scene's parameters and the listed quizzes, launchOf copies one of them
 * into a launch record, and that record's two set readers interpret the set text as a number. An
 * unusable link yields empty fields and a log line, not an error.
 */
#include "framework/QuizSceneUri.h"

#include "base/Log.h"
#include "utils/Url.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

QuizSceneUri QuizSceneUri::parse(const std::string& uri) {
    QuizSceneUri scene;
    scene.uri = uri;
    const Common::Url url(uri);
    scene.type = url.getParam("type");
    scene.setId = url.getParam("set_id");
    scene.skipped = url.getParam("quizSkipped") == "true";
    scene.completed = url.getParam("quizCompleted") == "true";
    // Numbering starts at 1 and ends at the first gap: a link with q1_id and q3_id but no q2_id
    // lists only the first quiz.
    for (int i = 1;; ++i) {
        const std::string index = Common::Utilities::itos(i);
        std::string name = url.getParam("q" + index + "_id");
        if (name.empty()) break;
        scene.listed.push_back({std::move(name), url.getParam("q" + index + "_set")});
    }
    if (scene.type.empty() && scene.listed.empty())
        cocos2d::log("QuizSceneUri: the link \"%s\" names no quiz", uri.c_str());
    return scene;
}

QuizLaunchInfo QuizSceneUri::launchOf(size_t index) const {
    QuizLaunchInfo launch;
    if (index < listed.size()) {
        launch.quizName = listed[index].name;
        launch.linkSet = listed[index].set;
    }
    launch.setId = setId;
    launch.skipped = skipped;
    launch.completed = completed;
    return launch;
}

int QuizLaunchInfo::linkSetIndex(int setCount) const {
    // Nine digits at most keep the value below 1,000,000,000, so the int cannot overflow. With
    // setCount 3, "2" gives 2, while "3", "2a" and "" give -1.
    if (linkSet.empty() || linkSet.size() > 9) return -1;
    int index = 0;
    for (char c : linkSet) {
        if (c < '0' || c > '9') return -1;
        index = index * 10 + (c - '0');
    }
    return index < setCount ? index : -1;
}

// Takes the digits before the first other character: "12b" gives 12, while "b" and "" give 0.
int QuizLaunchInfo::linkSetLeadingNumber() const {
    int number = 0;
    for (size_t i = 0; i < linkSet.size() && i < 9; ++i) {
        const char c = linkSet[i];
        if (c < '0' || c > '9') break;
        number = number * 10 + (c - '0');
    }
    return number;
}

}  // namespace Quiz
}  // namespace QvApp

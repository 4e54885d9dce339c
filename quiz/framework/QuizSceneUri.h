#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "framework/QuizBaseLayer.h"

namespace QvApp {
namespace Quiz {

// A quiz scene's link, read once when the scene opens; nothing after reads the text again.
//   appprotocol://scene/?id=PlayGroundPage&q1={id=A}&q2={id=B}&set_id=S   the listed quizzes
//   ...&q1={id=A}&q1_set=2   (or q1={id=A,set=2})                       with the set quiz A opens in
//   ...&type=play                                                         the app's play list
//   ...&type=A,B                                                          quizzes by name
//   ...&quizSkipped=true / quizCompleted=true                             the flags the first quiz gets
// A link that names no quiz is logged; the scene then has nothing to play.
struct QuizSceneUri {
    // One listed quiz: its catalogue name (q<i>_id) and the set the link names for it (q<i>_set,
    // "" when none).
    struct Listed {
        std::string name;
        std::string set;
    };

    std::string uri;
    std::string type;     // "", "play" or names separated by commas
    std::string setId;    // set_id
    bool skipped = false;    // quizSkipped is "true"
    bool completed = false;  // quizCompleted is "true"
    std::vector<Listed> listed;  // q1, q2, ... up to the first missing name

    static QuizSceneUri parse(const std::string& uri);
    bool isPlayMode() const { return type == "play"; }

    // The launch record the link alone gives its listed quiz at `index` (0 for q1): the quiz name,
    // the set the link names for it, the scene's set id and the flags. The catalogue's fields keep
    // their defaults; an index past the list gives a record with the scene's fields only.
    QuizLaunchInfo launchOf(size_t index) const;
};

}  // namespace Quiz
}  // namespace QvApp

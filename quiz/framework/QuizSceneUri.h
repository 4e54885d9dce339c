#pragma once

#include <string>
#include <vector>

#include "utils/Url.h"

namespace QvApp {
namespace Quiz {

// A quiz scene's URI, read once: what the quiz controller needs of it.
//   appprotocol://scene/?id=PlayGroundPage&q1={id=A}&q2={id=B}&set_id=S   the listed quizzes
//   ...&q1={id=A}&q1_set=2                                                 with the set quiz A opens in
//   ...&type=play                                                         the app's play list
//   ...&type=A,B                                                          quizzes by name
struct QuizSceneUri {
    // One listed quiz: its catalogue name (q<i>_id), its own launch text (q<i>) and the set the
    // link names for it (q<i>_set, "" when none).
    struct Listed {
        std::string name;
        std::string launch;
        std::string set;
    };

    std::string uri;
    Common::Url url;
    std::string type;     // "", "play" or names separated by commas
    std::string setId;    // set_id
    std::vector<Listed> listed;  // q1, q2, ... up to the first missing name

    static QuizSceneUri parse(const std::string& uri);
    bool isPlayMode() const { return type == "play"; }
};

}  // namespace Quiz
}  // namespace QvApp

#include "framework/QuizSceneUri.h"

#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

QuizSceneUri QuizSceneUri::parse(const std::string& uri) {
    QuizSceneUri scene;
    scene.uri = uri;
    scene.url = Common::Url(uri);
    scene.type = scene.url.getParam("type");
    scene.setId = scene.url.getParam("set_id");
    for (int i = 1;; ++i) {
        const std::string index = Common::Utilities::itos(i);
        std::string name = scene.url.getParam("q" + index + "_id");
        if (name.empty()) break;
        scene.listed.push_back(
            {std::move(name), scene.url.getParam("q" + index), scene.url.getParam("q" + index + "_set")});
    }
    return scene;
}

}  // namespace Quiz
}  // namespace QvApp

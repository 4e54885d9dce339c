// potsprite_sheet: draws one sample sprite of every "potsprite://" kind into one PNG, each in its
// own cell with the kind's name under it, for reviewing the sprite kit by eye.
//
//   potsprite_sheet [--resources DIR] [--out FILE]
//
// DIR defaults to Resources next to the program's folder (the build tree's pack); FILE to
// potsprite_sheet.png in the current folder. Pictures come from the iPad class (content scale 2.4),
// so every sprite shows at its size in design points.

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "../../tests/Tessary/SpriteKindSamples.h"
#include "cocos2d.h"
#include "controls/QvLabel.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "realworld/RealWorldSceneStore.h"
#include "sprites/PotpourriSprite.h"
#include "utils/Utilities.h"

using namespace cocos2d;

namespace {

// Lays the samples out in a grid of square cells, renders it offscreen and writes the framebuffer
// to a file. main sets up the view, content scale, search paths and random seed before it makes
// any sprite, since loading and sizing depend on them. It then fills the cells row by row from the
// top, runs a few frames and captures the result. Bad arguments return 2 and other failures 1.
constexpr int kColumns = 9;
constexpr float kCell = 160.0f;
constexpr float kCaption = 18.0f;

std::string defaultResources(const char* argv0) {
    std::error_code ec;
    // The error_code overload keeps a failed lookup from throwing, so the argv[0] fallback can
    // run. For /build/bin/tool the result is /build/Resources.
    auto exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0);
    return (exe.parent_path().parent_path() / "Resources").string();
}

}  // namespace

int main(int argc, char** argv) {
    std::string resources = defaultResources(argv[0]);
    std::string out = "potsprite_sheet.png";
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--resources") && i + 1 < argc) {
            resources = argv[++i];
        } else if (!std::strcmp(argv[i], "--out") && i + 1 < argc) {
            out = argv[++i];
        } else {
            std::fprintf(stderr, "usage: potsprite_sheet [--resources DIR] [--out FILE]\n");
            return 2;
        }
    }

    const auto& samples = curiola::samples::spriteKindSamples();
    // Rounds up so that a part-filled last row still gets its height: 20 samples give 28 / 9 = 3
    // rows.
    const int rows = (static_cast<int>(samples.size()) + kColumns - 1) / kColumns;
    const Size frame(kColumns * kCell, rows * kCell);

    Director* director = Director::getInstance();
    GLViewOffscreen* view = GLViewOffscreen::create("potsprite_sheet", frame);
    if (!view) {
        std::fprintf(stderr, "potsprite_sheet: no offscreen GL view\n");
        return 1;
    }
    view->setDesignResolutionSize(frame.width, frame.height, ResolutionPolicy::EXACT_FIT);
    director->setOpenGLView(view);
    director->setContentScaleFactor(2.4f);
    director->setFixedDeltaTime(1.0f / 60.0f);
    // Paths are searched in order, so a file under ipad wins over one of the same name in the
    // pack's root.
    FileUtils::getInstance()->setSearchPaths({resources + "/ipad/", resources + "/"});
    if (!FileUtils::getInstance()->isFileExist("common/chrome/quiz/bubble.png")) {
        std::fprintf(stderr, "potsprite_sheet: no resource pack in %s\n", resources.c_str());
        return 1;
    }
    QvApp::Common::Utilities::setRandomSeed(1);

    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(222, 226, 232, 255), frame.width, frame.height), -1);
    for (size_t i = 0; i < samples.size(); ++i) {
        const float x = (i % kColumns) * kCell;
        // y is the cell's bottom edge, as the origin is at the bottom left. Sample 10 falls in
        // column 1 of the second row, at x = 160 and y = height - 320.
        const float y = frame.height - (i / kColumns + 1) * kCell;
        auto* sprite = QvApp::Common::PotpourriSprite::create();
        sprite->initWithUri(samples[i].uri);
        const Size s = sprite->getContentSize();
        const float room = kCell - kCaption - 8;
        // Shrinks to fit the 134 units of room but never enlarges: a 268 x 100 sprite gets 0.5. An
        // empty size is left alone, which avoids dividing by zero.
        if (s.width > 0 && s.height > 0) sprite->setScale(std::min(1.0f, std::min(room / s.width, room / s.height)));
        sprite->setPosition(x + kCell / 2, y + kCaption + room / 2 + 4);
        scene->addChild(sprite);
        if (Label* caption = QvApp::Controls::QvLabel::createTextLabel(samples[i].kind, 11)) {
            caption->setColor(Color3B(30, 30, 30));
            caption->setPosition(x + kCell / 2, y + kCaption / 2 + 2);
            scene->addChild(caption);
        }
    }
    director->runWithScene(scene);
    // runWithScene only queues the scene; these passes make it current and draw it, so they must
    // come before the capture.
    for (int i = 0; i < 3; ++i) director->mainLoop();

    Image* image = utils::captureFramebufferImage();
    // The image may be null, and this function owns it, so it is saved first and then released
    // whether or not the write worked.
    const bool saved = image && image->saveToFile(out, false);
    if (image) image->release();
    if (!saved) {
        std::fprintf(stderr, "potsprite_sheet: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("potsprite_sheet: %zu kinds drawn to %s\n", samples.size(), out.c_str());
    director->reset();
    return 0;
}

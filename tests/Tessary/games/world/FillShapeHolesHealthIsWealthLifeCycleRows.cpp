// The shape holes, the healthy plate and the life cycle, whose pieces are dragged into holes,
// played through the whole program.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../ScreenPixels.h"
#include "WorldPlay.h"
#include "WorldRows.h"
#include "2d/Label.h"
#include "base/Director.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "framework/QuizBaseLayer.h"
#include "platform/Image.h"
#include "schema/AttributeSpriteSchema.h"

namespace curiola::games {
namespace {

// The least height (points) a stage's name is written at on the ring: a child reads it from a
// tablet held at arm's length.
constexpr float kLeastNameHeight = 9.0f;

// The first label under the node, depth first.
cocos2d::Label* captionOf(cocos2d::Node* node) {
    if (auto* label = dynamic_cast<cocos2d::Label*>(node)) return label;
    for (cocos2d::Node* child : node->getChildren())
        if (cocos2d::Label* found = captionOf(child)) return found;
    return nullptr;
}

// The least contrast of a name's letters with every tone that lies under a good share of them
// (a shadow, the ring's cream): dark letters on a dark shadow are not read.
constexpr float kLeastNameContrast = 4.5f;

// Each name as the window shows it: its letters stand out from every flat tone that covers a
// sixth of the box or more, and no line of the ring runs through it or within a few pixels round it
// (the band round the name holds no tone much darker than the lightest there).
void namesClearAndContrasted(GameSession& s, const std::vector<cocos2d::Label*>& captions) {
    ScreenPixels frame;
    ASSERT_TRUE(frame.capture(s, "world", "LifeCycleQuiz_names_" + s.currentQuiz()->getCurrentSetId()));
    for (size_t i = 0; i < captions.size(); ++i) {
        const cocos2d::Color3B c = captions[i]->getDisplayedColor();
        const cocos2d::Color4B ink(c.r, c.g, c.b, 255);
        const cocos2d::Rect text = screenBox(captions[i]);
        const ScreenPixels::Box letters = ScreenPixels::boxOf(cocos2d::Rect(
            text.getMinX(), text.getMinY() + 0.1f * text.size.height, text.size.width, 0.8f * text.size.height));
        std::map<int, int> tones;  // by colour, in steps of 16 a channel
        std::map<int, cocos2d::Color4B> toneColour;
        int count = 0;
        for (int y = letters.top; y < letters.bottom; ++y)
            for (int x = letters.left; x < letters.right; ++x) {
                const cocos2d::Color4B p = frame.at(x, y);
                const int key = (p.r / 16) * 256 + (p.g / 16) * 16 + p.b / 16;
                ++tones[key];
                toneColour[key] = p;
                ++count;
            }
        for (const auto& [key, n] : tones) {
            const cocos2d::Color4B tone = toneColour[key];
            if (n * 6 < count || ScreenPixels::contrast(tone, ink) < 1.5f) continue;  // the letters' own ink
            EXPECT_GE(ScreenPixels::contrast(tone, ink), kLeastNameContrast)
                << "stage " << i + 1 << "'s name \"" << captions[i]->getString() << "\" lies on a tone it hardly stands out from ("
                << int(tone.r) << ", " << int(tone.g) << ", " << int(tone.b) << ")";
        }
        const ScreenPixels::Box inner = ScreenPixels::boxOf(text);
        const int band = 4;
        float lightest = 0, darkest = 1;
        for (int y = inner.top - band; y < inner.bottom + band; ++y)
            for (int x = inner.left - band; x < inner.right + band; ++x) {
                if (x >= inner.left - 1 && x < inner.right + 1 && y >= inner.top - 1 && y < inner.bottom + 1) continue;
                const float l = ScreenPixels::luminance(frame.at(x, y));
                lightest = std::max(lightest, l);
                darkest = std::min(darkest, l);
            }
        EXPECT_LT((lightest + 0.05f) / (darkest + 0.05f), 2.0f)
            << "a line runs through or touches stage " << i + 1 << "'s name \"" << captions[i]->getString() << "\"";
    }
}

// The four stages' names on the ring, as a child sees them before placing a piece: each written as
// tall as the others and at least kLeastNameHeight (a long name such as "Frogspawn" is not shrunk to
// a speck), inside the window and none over another, readable on what lies under it and clear of
// the ring's line.
void namesReadable(GameSession& s) {
    std::vector<cocos2d::Label*> captions;
    std::vector<cocos2d::Rect> names;
    for (int n = 1; n <= 4; ++n) {
        cocos2d::Node* place = s.find("selector_" + std::to_string(n));
        ASSERT_NE(place, nullptr) << "the name of stage " << n;
        cocos2d::Label* caption = captionOf(place);
        ASSERT_NE(caption, nullptr) << "stage " << n << " has a written name";
        names.push_back(screenBox(caption));
        captions.push_back(caption);
    }
    float tallest = 0;
    for (const cocos2d::Rect& name : names) tallest = std::max(tallest, name.size.height);
    const cocos2d::Vec2 o = cocos2d::Director::getInstance()->getVisibleOrigin();
    const cocos2d::Size v = cocos2d::Director::getInstance()->getVisibleSize();
    const cocos2d::Rect window(o.x, o.y, v.width, v.height);
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_GE(names[i].size.height, 0.95f * tallest) << "stage " << i + 1 << "'s name is written smaller than the others";
        EXPECT_GE(names[i].size.height, kLeastNameHeight) << "stage " << i + 1 << "'s name is too small to read";
        EXPECT_TRUE(window.containsPoint(names[i].origin) &&
                    window.containsPoint(cocos2d::Vec2(names[i].getMaxX(), names[i].getMaxY())))
            << "stage " << i + 1 << "'s name runs off the window";
        for (size_t j = i + 1; j < names.size(); ++j)
            EXPECT_FALSE(names[i].intersectsRect(names[j])) << "the names of stages " << i + 1 << " and " << j + 1 << " overlap";
    }
    namesClearAndContrasted(s, captions);
}

// The room (points) a stage's shadow keeps from the ring's rim, as the names keep theirs.
constexpr float kStageRoomFromRim = 3.0f;
// The rim of the ring picture, as a share of its smaller side.
constexpr float kRimShare = 0.03f;

// Every stage's shadow on the ring, as the window shows it before a piece is placed, lies inside the
// ring's rim with room to spare: no ear, wing or leaf touches the rim or pokes out of the ring. A
// shadow has the shape of its stage's piece and stands at the place that takes the piece.
void stagesInsideTheRing(GameSession& s) {
    cocos2d::Node* ring = s.find("life_cycle_ring");
    ASSERT_NE(ring, nullptr) << "the ring";
    const cocos2d::Size size = ring->getContentSize();
    const float scale = std::abs(ring->getScaleX());
    ASSERT_GT(scale, 0.0f);
    const float rim = kRimShare * std::min(size.width, size.height) + kStageRoomFromRim / scale;
    const float a = size.width / 2 - rim, b = size.height / 2 - rim;
    const cocos2d::Vec2 middle(size.width / 2, size.height / 2);
    std::vector<cocos2d::Node*> pieces = s.findAll("life_cycle_stage");
    ASSERT_EQ(pieces.size(), 4u) << "four stage pieces";
    for (cocos2d::Node* piece : pieces) {
        cocos2d::Node* place = world::holeFor(s, piece, "pegholehash");
        ASSERT_NE(place, nullptr) << "the place of stage " << piece->getTag();
        auto* sprite = dynamic_cast<QvApp::Quiz::AttributeQuizBaseSprite*>(piece);
        cocos2d::Image* image = sprite ? sprite->getSourceImage() : nullptr;
        ASSERT_NE(image, nullptr) << "the picture of stage " << piece->getTag();
        const int w = image->getWidth(), h = image->getHeight();
        const int bpp = image->getBytesPerPixel();
        ASSERT_EQ(bpp, 4) << "a stage picture has an alpha channel";
        const cocos2d::Size content = piece->getContentSize();
        const cocos2d::Vec2 shift = GameSession::centreOf(place) - GameSession::centreOf(piece);
        int outside = 0;
        float worst = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (image->getData()[(static_cast<size_t>(y) * w + x) * bpp + 3] < 64) continue;
                const cocos2d::Vec2 local((x + 0.5f) * content.width / w, content.height - (y + 0.5f) * content.height / h);
                const cocos2d::Vec2 p = ring->convertToNodeSpace(piece->convertToWorldSpace(local) + shift) - middle;
                const float reach = (p.x * p.x) / (a * a) + (p.y * p.y) / (b * b);
                if (reach > 1.0f) ++outside;
                worst = std::max(worst, reach);
            }
        EXPECT_EQ(outside, 0) << "stage " << piece->getTag() << "'s shadow comes within " << kStageRoomFromRim
                              << " points of the ring's rim or crosses it (" << outside << " pixels; reaches "
                              << std::sqrt(worst) << " of the room inside the rim)";
    }
}

// Going round the ring clockwise, the way its arrowheads point, from the place that takes stage 1,
// a child meets the places of stages 2, 3 and 4 in turn and then comes back to stage 1: the cycle
// never jumps from a young stage to the adult and back.
void stagesGoRoundInOrder(GameSession& s) {
    cocos2d::Node* ring = s.find("life_cycle_ring");
    ASSERT_NE(ring, nullptr) << "the ring";
    const cocos2d::Vec2 middle = GameSession::centreOf(ring);
    std::map<int, float> clockwise;  // by stage: degrees clockwise round the ring from stage 1's place
    float first = 0;
    for (int stage = 1; stage <= 4; ++stage)
        for (cocos2d::Node* piece : s.findAll("life_cycle_stage")) {
            if (piece->getTag() != stage) continue;
            cocos2d::Node* place = world::holeFor(s, piece, "pegholehash");
            ASSERT_NE(place, nullptr) << "the place of stage " << stage;
            const cocos2d::Vec2 d = GameSession::centreOf(place) - middle;
            const float degrees = std::atan2(d.y, d.x) * 180.0f / static_cast<float>(M_PI);
            if (stage == 1) first = degrees;
            clockwise[stage] = std::fmod(first - degrees + 720.0f, 360.0f);
        }
    ASSERT_EQ(clockwise.size(), 4u) << "four stages on the ring";
    for (int stage = 2; stage <= 4; ++stage)
        EXPECT_GT(clockwise[stage], clockwise[stage - 1] + 30.0f)
            << "going round clockwise, stage " << stage << " (" << clockwise[stage] << " degrees) does not come after stage "
            << stage - 1 << " (" << clockwise[stage - 1] << " degrees)";
}

// The strip of pieces stands clear of the home button at the bottom-left corner: no plate of it
// lies under the button.
void stripClearOfTheHomeButton(GameSession& s) {
    cocos2d::Node* strip = s.find("life_cycle_strip");
    cocos2d::Node* home = s.find("homeButton");
    ASSERT_TRUE(strip && home) << "the strip and the home button";
    const cocos2d::Rect a = screenBox(strip), b = screenBox(home);
    EXPECT_FALSE(a.intersectsRect(b)) << "the strip reaches down to " << a.getMinY() << ", the home button up to " << b.getMaxY();
}

// A row of one set of the life cycle, reached through the seed of the set order: its names are
// read, then it is played.
QuizPlay lifeCycleSetRow(uint32_t seed, const std::string& setId) {
    QuizPlay r = world::row("LifeCycleQuiz", [setId](GameSession& s) {
        ASSERT_NE(s.currentQuiz(), nullptr);
        EXPECT_EQ(s.currentQuiz()->getCurrentSetId(), setId) << "the seed opens the set";
        namesReadable(s);
        stagesInsideTheRing(s);
        stagesGoRoundInOrder(s);
        stripClearOfTheHomeButton(s);
        world::afterTheHand(world::carryThePieces("life_cycle_stage", "pegholehash", 0.5f))(s);
    });
    r.seed = seed;
    r.name = "LifeCycleQuiz_" + setId;
    return r;
}

// The picture's holes as the child sees them: the two upper ones alike, the lower one another shape;
// on a face, the upper pair is its eyes and the lower hole its mouth.
void holesWhereAFaceHasThem(GameSession& s) {
    auto* quiz = attributeQuiz(s);
    ASSERT_NE(quiz, nullptr);
    std::vector<cocos2d::Node*> holes = quiz->holes;
    ASSERT_EQ(holes.size(), 3u);
    std::sort(holes.begin(), holes.end(),
              [](cocos2d::Node* a, cocos2d::Node* b) { return GameSession::centreOf(a).y > GameSession::centreOf(b).y; });
    auto picture = [](cocos2d::Node* hole) {
        auto* sprite = dynamic_cast<QvApp::Quiz::AttributeQuizBaseSprite*>(hole);
        return sprite && sprite->getSchema() ? sprite->getSchema()->imageUri : std::string();
    };
    EXPECT_EQ(picture(holes[0]), picture(holes[1])) << "the two upper holes differ";
    EXPECT_NE(picture(holes[0]), picture(holes[2])) << "the lower hole is the upper ones' shape";
    const std::string face = "face_parts_holes/";
    if (picture(holes[0]).find(face) == std::string::npos) return;
    const auto part = [&](cocos2d::Node* hole) {
        const std::string p = picture(hole);
        return p.substr(p.find(face) + face.size());
    };
    EXPECT_EQ(part(holes[0]), "eye.png") << "the face's eye holes";
    EXPECT_EQ(part(holes[2]), "mouth.png") << "the face's mouth hole";
}

}  // namespace

std::vector<QuizPlay> fillShapeHolesHealthIsWealthLifeCycleRows() {
    using namespace world;
    std::vector<QuizPlay> rows = {row("FillShapeHolesQuiz",
                                      [](GameSession& s) {
                                          holesWhereAFaceHasThem(s);
                                          afterTheHand(carryThePieces("shape_piece", "darkholehash", 0.6f))(s);
                                      }),
                                  row("HealthIsWealthQuiz", carryThePieces("health_food", "pegholehash", 0.5f)),
                                  row("LifeCycleQuiz", afterTheHand(carryThePieces("life_cycle_stage", "pegholehash", 0.5f)))};
    rows.push_back(lifeCycleSetRow(1, "cycle_frog"));
    rows.push_back(lifeCycleSetRow(2, "cycle_chicken"));
    rows.push_back(lifeCycleSetRow(3, "cycle_plant"));
    rows.push_back(lifeCycleSetRow(4, "cycle_butterfly"));
    return rows;
}

}  // namespace curiola::games

/*
 * Draws a number, lays out its digits, rods and beads as sprite schemas, and feeds the beads to
 * the child one at a time. getData runs setupQuestion first, because the schema creators read the
 * digits, placement and platform grid it fills. Beads belong to a rod through a shared key, and
 * are found again by selectors numbered from 0. Only the first bead of a kind starts at its stand;
 * the others are parked off the screen until showNextBead, called after an accepted bead, fetches
 * the next by the count placed so far.
 */
#include "games/numbers/TensAndOnesQuiz.h"

#include <algorithm>

#include "base/Log.h"
#include "controls/ColorPicker.h"
#include "controls/LayoutHelper.h"
#include "dom/DomUtils.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/numbers/NumberNamesQuiz.h"
#include "games/numbers/ScenePlacement.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "realworld/RealWorldSceneStore.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldSceneSchema.h"
#include "sprites/PotpourriSprite.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

using cocos2d::Rect;
using cocos2d::Size;
using cocos2d::Vec2;
using Common::Utilities;
using Controls::ColorPicker;
using Schema::AttributeSpriteSchema;

namespace {
const char* const StandIdTemplate = "rws142_stand_{0}";
const char* const RodObjectTemplate = "quizchrome_set1_{0}_beads_darkhole";
const char* const PlatformObjectId = "rws142_stand_platform_center";
// The numeral of a place, in the colour of that place's beads (orange tens, blue ones), so the
// child matches each digit to its rod by colour.
const char* const NumeralIdTemplate = "number_set20_{0}_{1}";
// Kind and index, as in "tens_bead_0". createBeadSchemas writes these selectors and showNextBead
// rebuilds them, so both must number the beads alike.
const char* const BeadSelectorTemplate = "{0}_bead_{1}";
const char* const BeadObjectTemplate = "quizchrome_set1_{0}_bead";
const char* const BeadBackgroundTemplate = "quizchrome_set1_{0}_bead_background";
// The rod and its beads are given the same key, built from the kind; this is what ties a tens bead
// to the tens rod and not to the other.
const char* const RodKeyTemplate = "{0}_darkholehash";
const char* const PlaceValueKinds[] = {"tens", "ones"};
// The grid is laid over the whole rod with ten places whatever the digit, so the spacing of the
// beads does not change with the number asked.
constexpr int RodPlaces = 10;
// Beads waiting for their turn stay off the screen.
const Vec2 SparePlace(-10000, 0);

std::string imageOf(const std::string& id) {
    return RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getObjectProperty(id, "imageUri");
}

// The bead colours, reshuffled for every question (a shared order, so consecutive questions differ).
std::vector<std::string>& beadColors() {
    static std::vector<std::string> colors{ColorPicker::EMARALD, ColorPicker::BLUE,  ColorPicker::CRIMSON,
                                           ColorPicker::YELLOW,  ColorPicker::MAUVE, ColorPicker::STEEL,
                                           ColorPicker::BLACK,   ColorPicker::PURPLE, ColorPicker::VIOLET};
    return colors;
}

// A grid of `rows` x 1 over the picture of a catalogue object centred at `centre`.
Controls::GridSchema* beadGrid(const std::string& objectId, const Vec2& centre, int rows) {
    const Size s = Utilities::getSpriteDimensions(imageOf(objectId));
    return Controls::LayoutHelper::getLocationsInGrid(Rect(centre.x - s.width / 2, centre.y - s.height / 2, s.width, s.height),
                                                      Controls::LayoutGrid::Kind6, rows, 1);
}
}  // namespace

TensAndOnesQuiz* TensAndOnesQuiz::create() { return createQuizLayer<TensAndOnesQuiz>(); }

TensAndOnesQuiz::TensAndOnesQuiz() = default;
// Defined here, where ScenePlacement is a complete type: the header only forward-declares it, and
// the unique_ptr member could not be destroyed there.
TensAndOnesQuiz::~TensAndOnesQuiz() = default;

// A ones digit of 0 would leave the ones rod without a bead to drag, so 40 becomes 41, while 57
// stays as it is.
int TensAndOnesQuiz::askedNumber(int drawn) { return drawn % 10 == 0 ? drawn + 1 : drawn; }

std::vector<Vec2> TensAndOnesQuiz::keepFirstReversed(const std::vector<Vec2>& positions, int n) {
    // The clamp keeps the end iterator inside the list: a negative n gives an empty result and a
    // too large one gives all the positions. With places a, b, c, d and n = 3 the result is c, b,
    // a.
    std::vector<Vec2> kept(positions.begin(), positions.begin() + std::clamp<int>(n, 0, static_cast<int>(positions.size())));
    std::reverse(kept.begin(), kept.end());
    return kept;
}

Schema::AttributeQuizSchema* TensAndOnesQuiz::getData() {
    PlaySetChoice choice;
    choice.fullBleed = true;
    QuizPlayData play = openPlayData(choice);
    if (!play) return nullptr;
    currentSet_ = play.set;
    // Nothing has been built yet when this fails, so a null return leaves no half-made schema
    // behind.
    if (!setupQuestion()) return nullptr;
    quizSchema_ = NumberNamesQuiz::createQuizSchema(*currentSet_);
    for (const auto& part : {createDigitSchemas(), createRodSchemas(), createBeadSchemas()})
        quizSchema_->spriteSchemas.insert(quizSchema_->spriteSchemas.end(), part.begin(), part.end());
    quizSchema_->showsQuestionBar = true;
    setAnalyticsIds(currentSet_->id, SceneId, "");
    return quizSchema_;
}

bool TensAndOnesQuiz::setupQuestion() {
    // For 57 the digits are 5 and 7. Both end up between 1 and 9 as long as the draw lies in 10 to
    // 99.
    const int n = askedNumber(Utilities::getRandomNumberWithinRange(10, 100));
    tens_ = n / 10;
    ones_ = n % 10;
    scene_ = RealWorld::RealWorldSceneStore::getInstance()->getScene(SceneId);
    if (!scene_) {
        cocos2d::log("%s: no scene \"%s\"; the quiz is skipped", ClassName, SceneId);
        return false;
    }
    placement_ = std::make_unique<ScenePlacement>(*scene_, getQuizAreaOrigin(), getQuizAreaSize());
    // All three objects are checked before any is used, so the platform can be dereferenced below
    // and standCentre finds its stand when the schemas are created.
    for (const char* id : {"rws142_stand_tens", "rws142_stand_ones", PlatformObjectId})
        if (!findSceneObject(*scene_, id, ClassName)) {
            cocos2d::log("%s: the quiz is skipped", ClassName);
            return false;
        }
    // The counts double as the index of the next bead to show, so they must be back at 0 before a
    // new question's beads are used.
    tensPlaced_ = 0;
    onesPlaced_ = 0;
    const float y = getQuizAreaOrigin().y + 0.08f * getQuizAreaSize().height;
    Schema::RealWorldSceneObjectSchema* platform = findSceneObject(*scene_, PlatformObjectId, ClassName);
    const Vec2 c = placement_->centreOf(*platform);
    const Size s = Utilities::getSpriteDimensions(platform->imagePath);
    // The platform's picture is inset by 10 at the left and right and by 2 at the top and bottom,
    // and stays centred: one of 220 x 84 leaves 200 x 80. One row of two cells then holds the tens
    // and the ones.
    platformGrid_ = Controls::LayoutHelper::getLocationsInGrid(
        Rect(c.x + 10 - s.width / 2, c.y + 2 - s.height / 2, s.width - 20, s.height - 4), Controls::LayoutGrid::Kind6, 1, 2);
    tensStandPos_ = Vec2(standCentre("tens").x, y);
    onesStandPos_ = Vec2(standCentre("ones").x, y);
    return true;
}

Vec2 TensAndOnesQuiz::standCentre(const std::string& kind) const {
    Schema::RealWorldSceneObjectSchema* stand =
        findSceneObject(*scene_, Utilities::format(StandIdTemplate, kind), ClassName);
    // The zero point only stands in for a stand the scene lacks; setupQuestion has already refused
    // such a scene.
    return stand ? placement_->centreOf(*stand) : Vec2::ZERO;
}

std::string TensAndOnesQuiz::rodImage(const std::string& kind) const {
    return imageOf(Utilities::format(RodObjectTemplate, kind));
}

std::vector<AttributeSpriteSchema*> TensAndOnesQuiz::createDigitSchemas() {
    std::vector<AttributeSpriteSchema*> digits;
    // The index picks both the kind and the cell, so the order of PlaceValueKinds is what puts the
    // tens on the left. A grid with fewer than two cells yields fewer digits instead of a read
    // past its end.
    for (size_t i = 0; i < 2 && i < platformGrid_->locations.size(); ++i) {
        const std::string kind = PlaceValueKinds[i];
        AttributeSpriteSchema* r =
            createClickableSpriteSchema(imageOf(Utilities::format(NumeralIdTemplate, kind, digitOf(kind))),
                                        platformGrid_->locations[i], platformGrid_->cellSize);
        // The helper makes a clickable sprite; these flags turn the numeral into a silent picture
        // that takes no part in the answer.
        r->isClickable = false;
        r->isHole = false;
        r->isSilent = true;
        r->selector = kind + "Digit";
        digits.push_back(r);
    }
    return digits;
}

std::vector<AttributeSpriteSchema*> TensAndOnesQuiz::createRodSchemas() {
    std::vector<AttributeSpriteSchema*> rods;
    for (const std::string kind : PlaceValueKinds) {
        const Vec2 stand = standCentre(kind);
        Controls::GridSchema* grid = beadGrid(Utilities::format(RodObjectTemplate, kind), stand, RodPlaces);
        // The ten places are cut to the digit, so the rod has as many places as there are beads
        // for it. For a digit of 3 the list holds the third place, then the second, then the
        // first.
        grid->locations = keepFirstReversed(grid->locations, digitOf(kind));
        AttributeSpriteSchema* rod =
            createDarkHoleSchema(rodImage(kind), Utilities::format(RodKeyTemplate, kind), stand, grid);
        rod->selector = kind + "Rod";
        rods.push_back(rod);
    }
    return rods;
}

std::vector<AttributeSpriteSchema*> TensAndOnesQuiz::createBeadSchemas() {
    std::vector<AttributeSpriteSchema*> beads;
    for (const std::string kind : PlaceValueKinds) {
        std::vector<std::string>& colors = beadColors();
        std::shuffle(colors.begin(), colors.end(), Utilities::getRandomGenerator());
        Vec2 place(standCentre(kind).x, getQuizAreaOrigin().y + 0.1f * getQuizAreaSize().height);
        for (int i = 0; i < digitOf(kind); ++i) {
            // The list has nine colours and a digit is at most 9, so no entry is used twice on one
            // rod; the modulo only keeps the index in range.
            const std::string image = Common::PotpourriSprite::getTensAndOnesBeadSpriteUri(
                Utilities::format(BeadBackgroundTemplate, kind), Utilities::format(BeadObjectTemplate, kind),
                colors[static_cast<size_t>(i) % colors.size()]);
            AttributeSpriteSchema* bead =
                createDarkHolePegSchema(image, Utilities::format(RodKeyTemplate, kind), rodImage(kind), place);
            bead->selector = Utilities::format(BeadSelectorTemplate, kind, i);
            bead->attributes[HoleKeys::PegHoleOverlap] = kind == "tens" ? "200" : "50";
            beads.push_back(bead);
            // From the second bead on, every bead of this kind starts off the screen.
            place = SparePlace;
        }
    }
    return beads;
}

void TensAndOnesQuiz::loadView(Schema::AttributeQuizSchema* quiz) { loadViewWithAbsolutePositions(this, quiz); }

void TensAndOnesQuiz::onSolutionSpriteClicked(cocos2d::Node* bead) {
    onSolutionSpriteClickedWithSparkle(this, bead);
    showNextBead(bead);
}

void TensAndOnesQuiz::showNextBead(cocos2d::Node* bead) {
    AttributeSpriteSchema* record = getSchema(bead);
    if (!record) return;
    std::string kind;
    int placed = 0;
    Vec2 place;
    if (record->selector.find("tens_bead") != std::string::npos) {
        kind = "tens";
        // Counting first makes the number placed equal to the index of the next bead: after
        // "tens_bead_0" the count is 1 and "tens_bead_1" is fetched.
        placed = ++tensPlaced_;
        place = tensStandPos_;
    } else if (record->selector.find("ones_bead") != std::string::npos) {
        kind = "ones";
        placed = ++onesPlaced_;
        place = onesStandPos_;
    } else {
        return;
    }
    cocos2d::Node* next = Common::DomUtils::querySelector(this, Utilities::format(BeadSelectorTemplate, kind, placed));
    // After the last bead of a kind no such selector exists: with 3 tens beads the third one asks
    // for "tens_bead_3", and nothing more comes.
    if (!next) return;
    // The home is changed in the record and in the sprite as well as the position; a bead that
    // still had its spare place as home would go back off the screen after a wrong drop.
    if (AttributeSpriteSchema* nextRecord = getSchema(next)) nextRecord->homePositions = {place};
    if (auto* piece = dynamic_cast<AttributeQuizBaseSprite*>(next)) piece->homePositions = {place};
    next->setPosition(place);
}

}  // namespace Quiz
}  // namespace QvApp

/*
 * Sets up a row of four pictures from two objects and marks which of them are right to tap.
 * getData draws the mode first, because it decides both the question and how many pictures are
 * solutions. It then picks two objects, fetches their images, shuffles the cells and lets
 * buildImageChoices deal the images out. Data that cannot fill the row skips the round before any
 * sprite record is made.
 */
#include "games/matching/SameVsDifferentQuiz.h"

#include <algorithm>

#include "controls/LayoutHelper.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/matching/RoundRules.h"
#include "games/matching/SolutionHighlight.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

using Common::Utilities;

namespace {

constexpr int kPictures = 4;
const char* const kImageProperty = "imageUri";

}  // namespace

SameVsDifferentQuiz* SameVsDifferentQuiz::create() { return createQuizLayer<SameVsDifferentQuiz>(); }

std::string SameVsDifferentQuiz::chooseQuestionId(const QuizData& data, int mode) {
    if (mode == 0) return data.customKey1;
    if (mode == 1) return data.customKey2;
    return "";
}

// The first image is the solution in both modes; only its count changes. Mode 0 gives three
// solutions and one other picture, mode 1 gives one solution and three others. The flag travels
// with the image through the shuffle, so the order carries no meaning afterwards.
std::vector<SameVsDifferentQuiz::ImageChoice> SameVsDifferentQuiz::buildImageChoices(const std::string& firstImage,
                                                                                     const std::string& secondImage,
                                                                                     int mode) {
    const int same = mode == 0 ? 3 : 1;
    std::vector<ImageChoice> choices;
    for (int i = 0; i < kPictures; ++i) choices.push_back(i < same ? ImageChoice{firstImage, true} : ImageChoice{secondImage, false});
    std::shuffle(choices.begin(), choices.end(), Utilities::getRandomGenerator());
    return choices;
}

Schema::AttributeQuizSchema* SameVsDifferentQuiz::getData() {
    QuizPlayData play = openOwnPlayData(QuizFileName);
    if (!play) return nullptr;
    // The layer takes its own share of the freshly read file, so the data outlives the local
    // `play`.
    playData = play.fresh;
    const QuizSet* set = play.set;

    auto* loader = Common::ResourceLoader::getInstance();
    auto quiz = std::make_unique<Schema::AttributeQuizSchema>();
    quiz->questionBarColor = play.data->qsBgColor;
    const int mode = Utilities::getRandomNumberWithinRange(0, 2);
    const std::string questionId = chooseQuestionId(*play.data, mode);
    quiz->questionText = loader->getLocString(questionId);
    quiz->questionAudio = loader->getAudio(questionId);

    // Two different objects of the set: the second drawn from the others, never redrawn forever.
    const std::vector<QuizObject>& objects = set->objects;
    // Has to come before the draws: with no objects there is nothing to index, and with one the
    // second draw would have an empty range.
    Matching::requireObjects(set, objects.size(), 2, "same-or-different");
    const int n = static_cast<int>(objects.size());
    const int i = Utilities::getRandomNumberWithinRange(0, n);
    // Draws from one place fewer and steps over i, so one draw is enough and the two indices
    // always differ. With n = 4 and i = 1, a draw of 0 stays 0, while 1 becomes 2 and 2 becomes 3.
    int j = Utilities::getRandomNumberWithinRange(0, n - 1);
    if (j >= i) ++j;
    auto* store = RealWorld::RealWorldObjectMetaInfoStore::getInstance();
    const std::string firstImage = store->getObjectProperty(objects[static_cast<size_t>(i)].objectId, kImageProperty);
    const std::string secondImage = store->getObjectProperty(objects[static_cast<size_t>(j)].objectId, kImageProperty);
    // When both images are missing, the message names the first object.
    if (firstImage.empty() || secondImage.empty())
        Matching::skipRound(set, "no \"imageUri\" for \"" + objects[static_cast<size_t>(firstImage.empty() ? i : j)].objectId + "\"");

    Controls::GridSchema* grid = Controls::LayoutHelper::getLocationsInGrid(
        getQuizAreaOrigin(), getQuizAreaSize().height, getQuizAreaSize().width, Controls::LayoutGrid::Kind6, 1, kPictures);
    if (!grid || grid->locations.size() < static_cast<size_t>(kPictures)) Matching::skipRound(set, "no four cells");
    // A copy of the first four cells, so the shuffle leaves the grid's own list in order. It
    // matches the four choices one to one.
    std::vector<cocos2d::Vec2> positions(grid->locations.begin(), grid->locations.begin() + kPictures);
    std::shuffle(positions.begin(), positions.end(), Utilities::getRandomGenerator());

    const std::vector<ImageChoice> choices = buildImageChoices(firstImage, secondImage, mode);
    for (size_t k = 0; k < choices.size(); ++k) {
        auto* picture = createSpriteSchemaFromSource(choices[k].image, positions[k]);
        picture->alternateImageUri = choices[k].image;
        picture->wiggles = false;
        picture->idleEffect = 0;
        picture->isSolution = choices[k].isSolution;
        picture->selector = "sameOrDifferentPicture";
        quiz->spriteSchemas.push_back(picture);
    }
    return quiz.release();
}

void SameVsDifferentQuiz::loadView(Schema::AttributeQuizSchema* quiz) { loadViewWithAbsolutePositions(this, quiz); }

void SameVsDifferentQuiz::onSolutionSpriteClicked(cocos2d::Node* node) { Matching::highlightSolutionSprite(this, node); }

}  // namespace Quiz
}  // namespace QvApp

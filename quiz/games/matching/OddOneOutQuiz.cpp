/*
 * Shows one picture four times in different sizes and asks for the smallest or the largest.
 * getData draws the word first, since the question, its sound and the right answer all depend on
 * it, and then gives each size a random place. The size index links the helpers: pictureScale
 * turns it into a scale and answerIndex names the one that counts as right. The loading and the
 * highlight after a right tap are left to shared routines.
 */
#include "games/matching/OddOneOutQuiz.h"

#include <algorithm>
#include <memory>

#include "base/Log.h"
#include "controls/LayoutHelper.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/matching/RoundRules.h"
#include "games/matching/SolutionHighlight.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

using Common::Utilities;

namespace {

constexpr int kPictures = 4;
const char* const kWords[] = {"smallest", "largest"};

}  // namespace

OddOneOutQuiz* OddOneOutQuiz::create() { return createQuizLayer<OddOneOutQuiz>(); }

// Sizes fall with the index: 0 to 3 give 1.0, 0.9, 0.8 and 0.7.
float OddOneOutQuiz::pictureScale(int i) { return static_cast<float>(1.0 - 0.1 * i); }

// Relies on pictureScale falling: "smallest" is index 3, and any other word gives index 0, the
// largest.
int OddOneOutQuiz::answerIndex(const std::string& word) { return word == kWords[0] ? kPictures - 1 : 0; }

Schema::AttributeQuizSchema* OddOneOutQuiz::getData() {
    const std::string word = kWords[Utilities::getRandomNumberWithinRange(0, 2)];
    QuizPlayData play = openOwnPlayData(QuizFileName);
    if (!play) return nullptr;
    playData = play.fresh;
    const QuizSet* set = play.set;
    if (set->objects.empty() || set->objects.front().imgSrc.empty())
        Matching::skipRound(set, "no first object with a picture (\"imgSrc\")");
    // Only the set's first object is used; the four pictures differ in scale alone.
    const std::string image = set->objects.front().imgSrc;

    auto* loader = Common::ResourceLoader::getInstance();
    auto quiz = std::make_unique<Schema::AttributeQuizSchema>();
    quiz->questionBarColor = play.data->qsBgColor;
    quiz->questionText = loader->format(loader->getLocString(play.data->question), word);
    quiz->questionAudio = loader->getAudio(loader->format(play.data->bgMusic, word));

    Controls::GridSchema* grid = Controls::LayoutHelper::getLocationsInGrid(
        getQuizAreaOrigin(), getQuizAreaSize().height, getQuizAreaSize().width, Controls::LayoutGrid::Kind6, 1, kPictures);
    // The copy below takes exactly four locations, so a shorter grid can't be used.
    if (!grid || grid->locations.size() < static_cast<size_t>(kPictures)) Matching::skipRound(set, "no four cells");
    std::vector<cocos2d::Vec2> positions(grid->locations.begin(), grid->locations.begin() + kPictures);
    // The places are shuffled and not the sizes, so the answer's index stays valid while its
    // position changes.
    std::shuffle(positions.begin(), positions.end(), Utilities::getRandomGenerator());

    const int answer = answerIndex(word);
    for (int i = 0; i < kPictures; ++i) {
        auto* picture = createSpriteSchemaFromSource(image, positions[static_cast<size_t>(i)]);
        picture->alternateImageUri = image;
        picture->wiggles = false;
        picture->idleEffect = 0;
        picture->scale = pictureScale(i);
        picture->isSolution = i == answer;
        picture->selector = "oddOneOutPicture";
        quiz->spriteSchemas.push_back(picture);
    }
    // The caller takes over the schema here.
    return quiz.release();
}

void OddOneOutQuiz::loadView(Schema::AttributeQuizSchema* quiz) { loadViewWithAbsolutePositions(this, quiz); }

void OddOneOutQuiz::onSolutionSpriteClicked(cocos2d::Node* node) { Matching::highlightSolutionSprite(this, node); }

}  // namespace Quiz
}  // namespace QvApp

/*
 * Lays out a round of reference, paired and odd pictures and answers the taps on them. getData
 * opens the play, remembers the file's other sets and lets chooseRoundObjects fill eight places,
 * then turns each place into a sprite record. That draw also fills the lists behind isAnswer and
 * isReference, so both are meaningful only after it. The tap handlers work from the record's
 * objectId and the audio prefix stored by getData, so getData has to run first.
 */
#include "games/matching/OddOneOutV2Quiz.h"

#include <algorithm>
#include <memory>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Sprite.h"
#include "controls/LayoutHelper.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/matching/RoundRules.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "resources/AudioManager.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "schema/RealWorldTypeSchema.h"
#include "utils/Utilities.h"

using namespace cocos2d;

namespace QvApp {
namespace Quiz {

using Common::Utilities;
using Schema::AttributeSpriteSchema;
using Schema::RealWorldObjectSchema;

namespace {

// A found odd picture gets a green ring round it: the child sees "right", and the picture stays readable.
const char* const kFoundRing = "quizchrome_set1_found_ring";
// How far the ring reaches beyond the picture's larger side, so it circles the picture's corners.
constexpr float kRingReach = 1.25f;
// The two counts and the reference must add up to Columns: 1 + 2 + 1 = 4. getData skips a round
// whose total is not Rows * Columns.
constexpr int kGroupSize = 2;
constexpr int kOddCount = 1;

}  // namespace

OddOneOutV2Quiz* OddOneOutV2Quiz::create() { return createQuizLayer<OddOneOutV2Quiz>(); }

Schema::AttributeQuizSchema* OddOneOutV2Quiz::getData() {
    PlaySetChoice choice;
    choice.fullBleed = true;
    QuizPlayData play = openPlayData(choice);
    if (!play) return nullptr;
    currentSet = play.set;
    otherSets.clear();
    // Keeps out the current set, sets that share its id and repeated pointers, so the set in play
    // never supplies the second drawing of its own object.
    for (const auto& set : play.data->sets)
        if (set.get() != currentSet && std::find(otherSets.begin(), otherSets.end(), set.get()) == otherSets.end() &&
            set->id != currentSet->id)
            otherSets.push_back(set.get());

    // Held by a unique_ptr because skipRound throws: a round given up further down frees the
    // half-built schema. The release() at the end hands it to the caller.
    std::unique_ptr<Schema::AttributeQuizSchema> quiz(createSetQuestionSchema(*currentSet));
    audioPrefix = currentSet->customKey2;
    setEndOfQuizDelay(2.0f);
    if (!objectStore->getObject(kFoundRing)) Matching::skipRound(currentSet, "the catalogue has no found-picture ring");

    const Vec2 o = getQuizAreaOrigin();
    const Size a = getQuizAreaSize();
    const Rect gridRect(o.x + 50, o.y + 15, a.width - 100, a.height - 80);
    quiz->spriteSchemas.push_back(createGridSpriteSchema(gridRect, Rows, Columns, "086FB4", "E3E7E7"));
    Controls::GridSchema* grid = Controls::LayoutHelper::getLocationsInGrid(gridRect, Controls::LayoutGrid::Kind6, Rows, Columns);

    const std::vector<RealWorldObjectSchema*> objects = chooseRoundObjects();
    // Both sizes are checked before the loop indexes cells by object. A pool of three objects
    // gives 4 + 3 = 7 pictures, as the second row finds no odd one, and the round is skipped.
    if (objects.size() != static_cast<size_t>(Rows * Columns) || grid->locations.size() < objects.size())
        Matching::skipRound(currentSet, "a row of fewer than four pictures");
    const Size fit = grid->cellSize - Size(40, 40);
    for (size_t i = 0; i < objects.size(); ++i) {
        AttributeSpriteSchema* picture = createObjectSpriteSchema(objects[i], grid->locations[i]);
        picture->fitSize = fit;
        picture->wiggles = false;
        picture->objectId = objects[i]->name;
        picture->selector = "oddInRowPicture";
        if (isAnswer(objects[i])) {
            picture->isSolution = true;
        } else if (isReference(objects[i])) {
            // The silent flag matters as well as the click flag: onNonSolutionSpriteClicked
            // returns on it without counting a wrong attempt.
            picture->isSilent = true;
            picture->isClickable = false;
            picture->selector = "rowReference";
        }
        quiz->spriteSchemas.push_back(picture);
    }
    return quiz.release();
}

// Searches the other sets by audio id and takes at most one hit from each, in the order of
// otherSets. Sets the catalogue does not know are passed over; an empty result makes the caller
// skip the round.
std::vector<RealWorldObjectSchema*> OddOneOutV2Quiz::findSameNamedObjects(const RealWorldObjectSchema* object) {
    std::vector<RealWorldObjectSchema*> found;
    for (const QuizSet* set : otherSets) {
        Schema::RealWorldTypeSchema* type = objectStore->getSet(set->objectSrc);
        if (!type) continue;
        auto same = std::find_if(type->objects.begin(), type->objects.end(),
                                 [&](RealWorldObjectSchema* o) { return o->audioId == object->audioId; });
        if (same != type->objects.end()) found.push_back(*same);
    }
    return found;
}

// Draws the rows from one shuffled copy of the set's objects. The cursor only moves forward, so no
// pool entry is drawn twice; each row takes two, the repeated object and the odd one, so two rows
// need four. getData puts entry i of the result into cell i, which makes the order here the order
// on the board.
std::vector<RealWorldObjectSchema*> OddOneOutV2Quiz::chooseRoundObjects() {
    std::vector<RealWorldObjectSchema*> pool = Matching::setObjects(currentSet->objectSrc);
    std::shuffle(pool.begin(), pool.end(), Utilities::getRandomGenerator());
    std::vector<RealWorldObjectSchema*> result;
    size_t cursor = 0;
    answers.clear();
    references.clear();
    for (int r = 0; r < Rows; ++r) {
        if (cursor >= pool.size()) Matching::skipRound(currentSet, "too few objects for two rows");
        RealWorldObjectSchema* object = pool[cursor++];
        const std::vector<RealWorldObjectSchema*> matches = findSameNamedObjects(object);
        if (matches.empty()) Matching::skipRound(currentSet, "no other picture set has \"" + object->audioId + "\"");
        const std::string referenceId =
            currentSet->customKey1 + "_" + Utilities::getCanonicalName(currentSet->type, object->audioId);
        RealWorldObjectSchema* reference = objectStore->getObject(referenceId);
        if (!reference) Matching::skipRound(currentSet, "no reference picture \"" + referenceId + "\"");
        result.push_back(reference);
        references.push_back(reference);
        std::vector<RealWorldObjectSchema*> row{object};
        for (int k = 0; k < kGroupSize - 1 && k < static_cast<int>(matches.size()); ++k) row.push_back(matches[static_cast<size_t>(k)]);
        for (int k = 0; k < kOddCount && cursor < pool.size(); ++k) {
            answers.push_back(pool[cursor]);
            row.push_back(pool[cursor++]);
        }
        // The reference is already in the result, so the shuffle moves only the other three
        // pictures and the row still starts with it.
        std::shuffle(row.begin(), row.end(), Utilities::getRandomGenerator());
        result.insert(result.end(), row.begin(), row.end());
    }
    return result;
}

// Compares catalogue pointers, not names or audio ids, so the object must come from the same draw
// that filled the list.
bool OddOneOutV2Quiz::isAnswer(const RealWorldObjectSchema* object) const {
    return std::find(answers.begin(), answers.end(), object) != answers.end();
}

bool OddOneOutV2Quiz::isReference(const RealWorldObjectSchema* object) const {
    return std::find(references.begin(), references.end(), object) != references.end();
}

void OddOneOutV2Quiz::loadView(Schema::AttributeQuizSchema* quiz) { loadViewWithAbsolutePositions(this, quiz); }

void OddOneOutV2Quiz::onSolutionSpriteClicked(Node* node) {
    AttributeSpriteSchema* record = getSchema(node);
    const std::string name = record ? record->objectId : "";
    const std::string type = objectStore->getObjectTypeFromId(name);
    // Resolved now and captured by value below, since the sound plays 0.8 seconds later, when
    // these locals are gone.
    const std::string path = resourceLoader->getAudio(audioPrefix + "_" + Utilities::getCanonicalName(type, name));
    runAction(Sequence::create(CallFunc::create([this, node] { showSparkle(node); }), DelayTime::create(0.8f),
                               CallFunc::create([path] { playEffectFromFile(path); }), nullptr));
    if (RealWorldObjectSchema* ring = objectStore->getObject(kFoundRing))
        if (Sprite* mark = Sprite::create(ring->imagePath)) {
            const Size picture = node->getContentSize();
            const float ringSide = std::max(mark->getContentSize().width, mark->getContentSize().height);
            // The ring becomes a child of the picture and inherits its scale, so it is measured
            // against the unscaled content size. A picture of 200 by 160 and a ring 100 wide give
            // 1.25 * 200 / 100 = 2.5, a ring 250 across. The test avoids dividing by zero for an
            // image without size.
            if (ringSide > 0) mark->setScale(kRingReach * std::max(picture.width, picture.height) / ringSide);
            mark->setPosition(picture.width / 2, picture.height / 2);
            mark->setName("oddFoundRing");
            node->addChild(mark);
        }
    showSparkle(node);
    AttributeBasedQuizLayer::onSolutionSpriteClicked(node);
}

void OddOneOutV2Quiz::onNonSolutionSpriteClicked(Node* node) {
    AttributeSpriteSchema* record = getSchema(node);
    if (!record || record->isSilent) return;
    incrementWrongAttempts();
    Services::AudioManager::getInstance()->playAudioFromId(audioPrefix + "_" +
                                                           Utilities::getCanonicalName("alphabet", record->objectId));
}

}  // namespace Quiz
}  // namespace QvApp

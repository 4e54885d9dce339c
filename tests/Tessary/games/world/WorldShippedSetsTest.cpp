// The world family's shipped sets put nothing where a child knows it does not go, read from the pack
// the program loads: a face's parts fill the shape holes where a face has them in every deal.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "OneHarnessPerProcess.h"
#include "PlayThrough.h"
#include "framework/QuizData.h"
#include "framework/QuizManager.h"
#include "games/world/FillShapeHolesQuiz.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "schema/RealWorldObjectSchema.h"
#include "schema/RealWorldTypeSchema.h"

namespace curiola::games {

namespace {

using QvApp::Quiz::FillShapeHolesQuiz;
using QvApp::Schema::RealWorldObjectSchema;

// Where on a face each part goes, as a child knows it: the board's upper holes are its eyes, its lower
// hole its mouth; an ear or a nose has no hole there.
const std::map<std::string, std::string> kOnAFace = {{"eye", "eyes"}, {"ear", "ears"},   {"eyebrow", "brows"}, {"cheek", "cheeks"},
                                                     {"mouth", "mouth"}, {"nose", "nose"}, {"chin", "chin"}};

// The part a picture shows: its file's name ("common/objects/face_parts/eye.png" -> "eye").
std::string partOf(const RealWorldObjectSchema* object) {
    const size_t slash = object->imagePath.find_last_of('/');
    const std::string file = object->imagePath.substr(slash == std::string::npos ? 0 : slash + 1);
    return file.substr(0, file.find('.'));
}

bool isFacePart(const RealWorldObjectSchema* object) { return object->kind == "face_part"; }

}  // namespace

// Every order a set's objects can be dealt in: a set of a face's parts puts its eyes in both upper
// holes and its mouth in the lower hole, never ears in the eye holes or a nose in the mouth hole; a
// set of other shapes puts two different ones in.
TEST(FillShapeHolesShippedSets, EveryDealPutsAFacesPartsWhereAFaceHasThem) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s("");
    ASSERT_TRUE(s.started());
    auto* data = QvApp::Quiz::QuizManager::getInstance()->getQuizData(FillShapeHolesQuiz::ClassName);
    ASSERT_TRUE(data && !data->sets.empty());
    int faceSets = 0;
    for (const auto& set : data->sets) {
        auto* listed = QvApp::RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getSet(set->objectSrc);
        ASSERT_TRUE(listed && listed->objects.size() >= 2) << set->id;
        std::vector<RealWorldObjectSchema*> dealt = listed->objects;
        const bool face = std::any_of(dealt.begin(), dealt.end(), isFacePart);
        faceSets += face;
        for (RealWorldObjectSchema* object : dealt)
            if (face) {
                EXPECT_TRUE(isFacePart(object)) << set->id << ": " << object->id << " in a set of a face's parts";
                EXPECT_EQ(kOnAFace.count(partOf(object)), 1u) << set->id << ": a face part no child counts: " << object->id;
            }
        std::sort(dealt.begin(), dealt.end());
        int deals = 0, wrong = 0;
        do {
            ++deals;
            const FillShapeHolesQuiz::HoleObjects holes = FillShapeHolesQuiz::chooseHoleObjects(dealt);
            ASSERT_TRUE(holes.fault.empty()) << set->id << ": " << holes.fault;
            ASSERT_TRUE(holes.upper && holes.lower) << set->id;
            if (face) {
                const auto upper = kOnAFace.find(partOf(holes.upper)), lower = kOnAFace.find(partOf(holes.lower));
                const bool right = upper != kOnAFace.end() && upper->second == "eyes" && lower != kOnAFace.end() &&
                                   lower->second == "mouth";
                if (!right && wrong++ == 0)
                    ADD_FAILURE() << set->id << ": a deal puts two " << partOf(holes.upper) << "s in the upper holes and the "
                                  << partOf(holes.lower) << " in the lower one";
            } else {
                EXPECT_NE(holes.upper, holes.lower) << set->id << ": one shape in every hole";
            }
        } while (std::next_permutation(dealt.begin(), dealt.end()));
        EXPECT_EQ(wrong, 0) << set->id << ": " << wrong << " of " << deals << " deals put a face's parts where a face has none";
    }
    EXPECT_GE(faceSets, 1) << "the shipped data has a face to fill";
}

}  // namespace curiola::games

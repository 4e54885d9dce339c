#pragma once

#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"
#include "math/Rect.h"

namespace QvApp {
namespace Schema {
class RealWorldObjectSchema;
}
namespace Quiz {

// A framed square at the right shows three shaped holes, two alike in its upper half and one in its
// lower half (the two eyes and the mouth of a face); three loose pieces stand in a column at the left. The
// child drags each piece into a hole of its own shape: either like piece fits either like hole. A
// hand shows the first move. The hole pictures are the pieces' with "customKey1" in the path
// replaced by "customKey2".
class FillShapeHolesQuiz : public AttributeBasedQuizLayer {
public:
    static constexpr const char* ClassName = "FillShapeHolesQuiz";
    static constexpr int PieceRowCount = 3;
    // The catalogue property of a face part: where on a face it goes ("eyes", "mouth", "nose", "ears").
    static constexpr const char* FacePlaceProperty = "onFace";

    // What goes in the holes: the object of the two upper holes and that of the lower one.
    struct HoleObjects {
        Schema::RealWorldObjectSchema* upper = nullptr;
        Schema::RealWorldObjectSchema* lower = nullptr;
        std::string fault;  // why the objects make no picture ("" when they do)
    };
    // The hole objects out of a set's objects in their dealt order. Parts of a face sit where a face
    // has them: the eye holes above take the part that goes at the eyes, the mouth hole below the one
    // that goes at the mouth (never an ear or a nose, which a face has elsewhere). A set whose objects
    // say nothing of a face (shapes) takes its first two.
    static HoleObjects chooseHoleObjects(const std::vector<Schema::RealWorldObjectSchema*>& dealt);

    static FillShapeHolesQuiz* create();

    void onQuizProcessingComplete() override;
    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;

private:
    void computeLayout();
    std::vector<Schema::AttributeSpriteSchema*> createHoleSchemas(const Controls::GridSchema* cells,
                                                                  const std::vector<Schema::RealWorldObjectSchema*>& objects);
    void createPieceSchemas(const std::vector<Schema::RealWorldObjectSchema*>& objects,
                            const std::vector<Schema::AttributeSpriteSchema*>& holes);

    Schema::AttributeQuizSchema* quizSchema = nullptr;
    QuizSet* quizSet = nullptr;
    cocos2d::Rect pieceColumnRect;
    Controls::GridSchema* pieceCells = nullptr;
    std::vector<cocos2d::Vec2> piecePlaces;
    cocos2d::Rect pictureRect;
    Controls::GridSchema* upperHoleCells = nullptr;
    Controls::GridSchema* lowerHoleCells = nullptr;
};

}  // namespace Quiz
}  // namespace QvApp

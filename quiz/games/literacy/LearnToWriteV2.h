#pragma once

#include <map>
#include <memory>
#include <string>

#include "framework/AttributeBasedQuizLayer.h"
#include "games/literacy/InteractingObjectSet.h"
#include "games/literacy/TraceListeners.h"
#include "games/literacy/TracingCursor.h"

namespace cocos2d {
class EventCustom;
class EventListenerCustom;
}  // namespace cocos2d

namespace QvApp {
namespace Controls {
class TraceableSprite;
}
namespace Schema {
class RealWorldObjectSchema;
}
namespace Quiz {

struct QuizData;
struct QuizSet;

// Quiz key 110: the letter tracing quiz on a crayon board. Three crayons lie on a board at the
// bottom right (the chosen one highlighted); buttons at the left choose a script or language
// (English, Spanish, Hindi); a link may preselect a set ("q1_set"). For sets that ask for it the
// character's name is spoken on acceptance, and a picture belonging to the character grows out of
// the traced character while three clips play ("json/objectMeta/tracing_interacting_objects_set1.json").
//
// The tracing sprite carries the selector "traceable_object" and the attribute "character"; the
// completion picture the selector "animObject".
class LearnToWriteV2 : public AttributeBasedQuizLayer {
public:
    static LearnToWriteV2* create();
    ~LearnToWriteV2() override;

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;

    void onButtonClicked(cocos2d::Ref* sender);

    // The class-wide set and character cursor.
    static Tracing::TracingCursor& cursor();
    // The set types whose buttons the handler knows.
    static const std::vector<std::string>& setTypes();

    // Where the interacting objects come from.
    static constexpr const char* InteractingObjectsPath = "json/objectMeta/tracing_interacting_objects_set1.json";

    bool isCompleted() const { return _completed; }
    cocos2d::Node* getChosenCrayon() const { return _chosenCrayon; }
    const InteractingObject* getCompletionObject() const { return _completionObject.get(); }

protected:
    void putCrayonBoardSprite();
    void createCrayonGrid();
    void createSetButtonGrid(int n);
    void createNavigationGrid();
    void addCrayonCovers();
    void highlightCrayon(cocos2d::Node* crayon);
    void onCrayonColorChanged(cocos2d::EventCustom* event);
    void registerTraceListeners();
    void onTraceComplete(cocos2d::EventCustom* event);
    void playCompletionFrameAnimation();
    void finishTracing();

    QuizData* _data = nullptr;  // the quiz manager's
    QuizSet* _set = nullptr;
    Schema::AttributeQuizSchema* _quiz = nullptr;  // the base layer's once returned
    const Schema::RealWorldObjectSchema* _character = nullptr;
    int _characterIndex = 0;
    int _characterCount = 0;
    std::map<std::string, int> _setIndexByType;
    Controls::TraceableSprite* _tracingSprite = nullptr;
    Controls::GridSchema* _crayonGrid = nullptr;
    Controls::GridSchema* _setButtonGrid = nullptr;
    Controls::GridSchema* _navigationGrid = nullptr;
    Tracing::TraceListeners _traceListeners;
    cocos2d::EventListenerCustom* _colorListener = nullptr;
    cocos2d::Node* _chosenCrayon = nullptr;
    std::unique_ptr<InteractingObject> _completionObject;
    bool _completed = false;
};

}  // namespace Quiz
}  // namespace QvApp

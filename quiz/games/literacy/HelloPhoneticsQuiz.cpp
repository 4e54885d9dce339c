#include "games/literacy/HelloPhoneticsQuiz.h"

#include <new>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "controls/LayoutHelper.h"
#include "dom/DomUtils.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/literacy/WordQuizSupport.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "utils/Url.h"

namespace QvApp {
namespace Quiz {

using Common::DomUtils;
using Common::Utilities;
using namespace cocos2d;

namespace {
const char* const kBox = "quizchrome_set1_box_hello_phonetics";
}

HelloPhoneticsQuiz* HelloPhoneticsQuiz::create() { return createQuizLayer<HelloPhoneticsQuiz>(); }

std::string HelloPhoneticsQuiz::buttonLabel(const std::string& setType, const std::string& objectName) {
    std::string label = Utilities::strReplace(Utilities::getCanonicalNameFromId(setType, objectName), "_", " ");
    return Utilities::toupper(label);
}

const QuizObject* HelloPhoneticsQuiz::getTarget() const {
    return _targetIndex < static_cast<int>(_chosen.size()) ? _chosen[static_cast<size_t>(_targetIndex)] : nullptr;
}

Schema::AttributeQuizSchema* HelloPhoneticsQuiz::getData() {
    _quizName = launchQuizName();
    _set = openPlayData().set;
    if (!_set) return nullptr;
    if (_set->isFullBleed) applyFullBleed();
    layoutBoard();

    _chosen.clear();
    for (const QuizObject& o : _set->objects) _chosen.push_back(&o);
    shuffleList(_chosen);
    if (_chosen.size() > static_cast<size_t>(ObjectCount)) _chosen.resize(ObjectCount);
    if (_chosen.empty()) {
        logCannotBuild(_quizName, _set, "no objects in the set");
        return nullptr;
    }
    _targetIndex = Utilities::getRandomNumberWithinRange(0, static_cast<int>(_chosen.size()));

    createQuizSchema();
    _boxGrid = Controls::LayoutHelper::getLocationsInGrid(_boxArea, Controls::LayoutGrid::Kind6, 1, 1);
    _optionGrid = Controls::LayoutHelper::getLocationsInGrid(_optionArea, Controls::LayoutGrid::Kind6, ObjectCount, 1);
    createLetterBox();
    createWordButtons();
    return _quiz;
}

void HelloPhoneticsQuiz::layoutBoard() {
    setEndOfQuizDelay(2.8f);
    _buttonInset = 50.0f;
    const Vec2 o = getQuizAreaOrigin();
    const Size area = getQuizAreaSize();
    const float h = area.height - 36;
    _boxArea = Rect(o.x, o.y + 0.3f * h, area.width, 0.7f * h);
    _optionArea = Rect(o.x, o.y, area.width, 0.3f * h);
    Schema::RealWorldObjectSchema* box = RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getObject(kBox);
    if (box && box->width > 0 && box->height > 0) {
        const Vec2 centre(_boxArea.getMidX(), _boxArea.getMidY());
        _boxArea = Rect(centre.x - box->width / 2, centre.y - box->height / 2, box->width, box->height);
    }
}

void HelloPhoneticsQuiz::createQuizSchema() {
    Common::ResourceLoader* loader = Common::ResourceLoader::getInstance();
    const std::string letterId = getTarget()->alphabet;
    const std::string letterAudioId = Utilities::strReplace(letterId, "alphabet", "letter");
    _quiz = new Schema::AttributeQuizSchema();
    _quiz->backgroundUri = _set->bgImg;
    _quiz->questionText = Utilities::format(loader->getLocString(_set->question), loader->getLocString(letterId));
    _quiz->questionAudio = loader->getAudio(Utilities::format(_set->bgMusic, letterAudioId));
    _quiz->questionBarColor = _set->qsBgColor;
}

void HelloPhoneticsQuiz::createLetterBox() {
    const QuizObject* target = getTarget();
    Schema::RealWorldObjectSchema* box = RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getObject(kBox);
    Common::Url url("potsprite://spriteWithFrame/?");
    url.addParam("frame", box ? box->imagePath : std::string());
    url.addParam("image", target->imgSrc);
    auto* record = createSpriteSchemaFromSource(url.getUri(), _boxGrid->locations.front());
    record->isClickable = false;
    record->selector = target->alphabet;
    record->zOrder = 504;
    record->fitSize = _boxGrid->cellSize;
    _quiz->spriteSchemas.push_back(record);
    _quiz->idleHintEnabled = true;
}

void HelloPhoneticsQuiz::createWordButtons() {
    const Size cell = _optionGrid->cellSize;
    for (size_t i = 0; i < _chosen.size(); ++i) {
        const QuizObject* o = _chosen[i];
        Common::Url url("potsprite://spriteWithText/?");
        url.addParam("text", buttonLabel(_set->type, o->name));
        url.addParam("id", "quizchrome_set1_curved_button_0");
        url.addParam("color", "1E8Eb4");
        auto* record = createSpriteSchemaFromSource(url.getUri(), _optionGrid->locations[i]);
        record->isSolution = static_cast<int>(i) == _targetIndex;
        record->uri = o->name;
        record->objectId = o->objectId;
        record->selector = "wordButton";
        // The inset on a row lower than the inset would turn the button over: such a row keeps most
        // of its height instead.
        const float height = cell.height > _buttonInset ? cell.height - _buttonInset : 0.9f * cell.height;
        record->fitSize = Size(cell.width - _buttonInset, height);
        _quiz->spriteSchemas.push_back(record);
    }
}

void HelloPhoneticsQuiz::loadView(Schema::AttributeQuizSchema* quiz) { loadViewWithAbsolutePositions(this, quiz); }

void HelloPhoneticsQuiz::onSolutionSpriteClicked(Node* node) {
    Schema::AttributeSpriteSchema* record = getSchema(node);
    Schema::RealWorldObjectSchema* object =
        record ? RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getObject(record->objectId) : nullptr;
    if (object) playLetterSequence(object, node);
    AttributeBasedQuizLayer::onSolutionSpriteClicked(node);
}

void HelloPhoneticsQuiz::playLetterSequence(Schema::RealWorldObjectSchema* object, Node* button) {
    Node* box = DomUtils::querySelector(this, object->alphabet);
    const std::string letter = object->alphabet;
    const std::string sound = object->letterSoundId;
    const std::string word = Utilities::strReplace(object->name, "alphabet_", "alphabet_object_");
    runAction(Sequence::create(
        CallFunc::create([this, button] { showSparkle(button); }), DelayTime::create(0.8f),
        CallFunc::create([letter] { playAudioById(letter); }), DelayTime::create(0.8f),
        CallFunc::create([sound] { playAudioById(sound); }), DelayTime::create(0.8f), CallFunc::create([box] {
            if (!box) return;
            const float s = box->getScale();
            box->runAction(Sequence::create(ScaleTo::create(0.6f, s + 0.08f), ScaleTo::create(0.6f, s), nullptr));
        }),
        CallFunc::create([word] { playAudioById(word); }), nullptr));
}

}  // namespace Quiz
}  // namespace QvApp

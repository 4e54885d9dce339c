#include "framework/QuizFactory.h"
#include "framework/QuizFactoryTables.h"

#include <functional>

#include "cocos2d.h"
#include "services/BigFactory.h"
#include "services/Constants.h"

namespace QvApp {
namespace Common {

std::map<std::string, int> QuizFactory::quizNameToKeyMap;

namespace {

// Quiz names in key order: entry i is key FirstQuizKey + i.
const char* const kQuizNames[] = {
    "ColorTheObjects",
    "ColorTheObjectsQuizV2",
    "ColorTheObjectsQuizV3",
    "ScratchTheItems",
    "ScratchPad",
    "ScratchFunQuiz",
    "LearnToTrace",
    "LearnToWrite",
    "LearnToWriteTrain",
    "LearnToWriteTest",
    "LearnToWriteV2",
    "LearnToWriteV3",
    "LearnToWriteV4",
    "LearnToWriteV5",
    "LearnToWriteV6",
    "LearnToWriteWords",
    "MatchTheShadow",
    "SequentialMatchTheShadow",
    "MatchTheShadowActivity",
    "OddOneOut",
    "SameVsDifferent",
    "SortItOut",
    "SortTheObjectsQuiz",
    "SortTheObjectsV2Quiz",
    "HideAndSeekQuiz",
    "VerticalMatch",
    "ChristmasTreeDecorationQuiz",
    "CountItem",
    "MathsAddSubtract",
    "MathsGreaterLess",
    "MathsMatchCount",
    "ConnectTheDots",
    "ConnectTheDotsV2",
    "ConnectTheDotsAndTraceQuiz",
    "SpotDifferences",
    "HiddenItems",
    "JigsawPuzzle",
    "JigsawJumbleQuiz",
    "HalloweenQuiz",
    "TrickyMaze",
    "MemoryGame",
    "MissingObjects",
    "OddItems",
    "WhatComesNext",
    "AdditionSubtractionQuiz",
    "AscendingDescendingQuiz",
    "BalanceQuiz",
    "BalloonPopQuiz",
    "BalloonPopV2Quiz",
    "BalloonPopV3Quiz",
    "BalloonPopUnlimitedQuiz",
    "BalloonPopUnlimitedQuizV2",
    "BalloonPopUnlimitedQuizV3",
    "CountComparisonQuiz",
    "CountTheFeaturesQuiz",
    "DragToMatchQuiz",
    "HopQuiz",
    "NumberLineQuiz",
    "NumberFunQuiz",
    "NumberNamesQuiz",
    "NumberNamesV2Quiz",
    "CutItOffQuiz",
    "HalvesAndDoublesQuiz",
    "EvenOddHopQuiz",
    "NumberPlayQuiz",
    "NumberPlayV2Quiz",
    "TickTockQuiz",
    "PuzzleManiaQuiz",
    "BeforeAfterNumberQuiz",
    "HungryFrogQuiz",
    "BingoQuiz",
    "BuildTheToysQuiz",
    "BuildTheToysQuizV2",
    "JigsawV2Quiz",
    "JoinThePiecesQuiz",
    "OddInGroupQuiz",
    "MatchItemsGridQuiz",
    "BubbleSequenceQuiz",
    "CaterpillarMatchQuiz",
    "FillShapeHolesQuiz",
    "SequenceCrawlQuiz",
    "ScratchToRevealQuiz",
    "HelloPhoneticsQuiz",
    "FeedTheSharkQuiz",
    "HangingFruitsQuiz",
    "StarPaintQuiz",
    "ColorFunQuiz",
    "FlyingShapesQuiz",
    "UnderwaterCatchQuiz",
    "HungryFrogV2Quiz",
    "HungryFrogV3Quiz",
    "SeaWonderQuiz",
    "NumberCountQuiz",
    "BubbleCatchQuiz",
    "MonkeyQuiz",
    "JigsawWordQuiz",
    "VerticalMatchQuiz",
    "ThemeBingoQuiz",
    "RhymingObjectsQuiz",
    "ColorBallsQuiz",
    "OddOneOutV2Quiz",
    "MatchItemsGridV2Quiz",
    "BasicCrossWordQuiz",
    "WordRecognitionQuiz",
    "AquariumNumberAddQuiz",
    "TensAndOnesQuiz",
    "FractionalPizzaQuiz",
    "ComparisonQuiz",
    "LifeCycleQuiz",
    "FloatSinkQuiz",
    "MumAndBabyQuiz",
    "FiveSensesQuiz",
    "StatesOfMatterQuiz",
    "HomeSweetHomeQuiz",
    "HealthIsWealthQuiz",
    "BodyPartsQuiz",
    "BodyPartsV2Quiz",
    "BingoQuizV2",
    "AlienColorMatchQuiz",
    "ShapesMatchingQuiz",
    "BuildRobotQuiz",
    "FloatingBubblesQuiz",
    "MusicInstrumentQuiz",
    "MusicInstrumentV2Quiz",
    "ThemesInteractionQuiz",
    "RainingFruitsQuiz",
    "SightWordsQuiz",
    "ConnectTheDotsAndFillColorQuiz",
};
constexpr int kQuizCount = sizeof(kQuizNames) / sizeof(kQuizNames[0]);
static_assert(kQuizCount == QuizFactory::LastQuizKey - QuizFactory::FirstQuizKey + 1, "one quiz name per key");

// "ScratchTheItems" keeps its key and name but has no quiz class.
constexpr int kScratchTheItemsKey = 103;

using QuizFactoryTables::LayerCreator;
using QuizFactoryTables::NodeCreator;

// Quiz classes present in this build, by key. A key of the table that is missing here yields no
// layer until its quiz family lands.
const std::map<int, LayerCreator>& quizCreators() {
    static const std::map<int, LayerCreator> creators = [] {
        std::map<int, LayerCreator> table;
        QuizFactoryTables::addFrameworkQuizzes(table);
        return table;
    }();
    return creators;
}

// Pages, scenes and activities present in this build, by node key.
const std::map<std::string, NodeCreator>& nodeCreators() {
    static const std::map<std::string, NodeCreator> creators = [] {
        std::map<std::string, NodeCreator> table;
        QuizFactoryTables::addQuizSceneNodes(table);
        QuizFactoryTables::addHomePageNodes(table);
        QuizFactoryTables::addStickerPageNodes(table);
        QuizFactoryTables::addStoryPageNodes(table);
        QuizFactoryTables::addParentsPageNodes(table);
        return table;
    }();
    return creators;
}

}  // namespace

const std::vector<std::string>& QuizFactory::nodeKeys() {
    static const std::vector<std::string> keys = {
        "Corvane.PageScene",
        "Corvane.QuizBaseScene",
        PageName::QuizPage,
        "PlayGroundPage",
        "Corvane.HomePageLayer",
        "HomePage",
        "Corvane.StickerCategoryTableViewLayer",
        PageName::StickerBoard,
        "stickerboard",
        "Corvane.StoryScene",
        PageName::StoryPage,
        PageName::StickerBoardV2,
        "storypage",
        "Corvane.HomeTilesListViewBlock",
        "Corvane.HomeTilesListViewBlockV2",
        "Corvane.HomeTilesListViewBlockV3",
        "Corvane.HomeTilesListViewBlockV4",
        "Corvane.HomeTilesListViewBlockV5",
        "Corvane.HomeTilesListViewBlockV6",
        "Corvane.HomeTilesListViewBlockV7",
        "Corvane.ParentPageScene",
        "Playfold.ArcheryActivityLayer",
        "Playfold.BasketballActivityLayer",
        "Playfold.CarPartsAssemblingActivityLayer",
        "Playfold.HurdleJumpActivityLayer",
        "Playfold.RushLanesActivityLayer",
        "Playfold.SpaceActivityScene",
        "Playfold.AlphabetShadowActivityLayer",
        "Playfold.GrassHopperGameActivityLayer",
        "Playfold.RunnerFoxActivityLayer",
        "Playfold.QueenMakeupActivityLayer",
        "Playfold.HelicopterGameActivityLayer",
        "Playfold.IceCreamTruckActivityLayer",
        "Playfold.RingTossActivityLayer",
        "Playfold.KittenPlayActivityLayer",
        "Playfold.CircusActivityLayer",
        "Playfold.WhackMouseActivityLayer",
        "Playfold.NailActivityLayer",
        "Playfold.OctopusActivityLayer",
        "Playfold.RoadCrossingActivityLayer",
        "Playfold.ShipPartsAssemblingActivityLayer",
        "Playfold.CarRacingActivityLayerV1",
        "Playfold.CarSelectionActivityLayerV1",
    };
    return keys;
}

std::string QuizFactory::quizKeyToName(int key) {
    if (key < FirstQuizKey || key > LastQuizKey) return "none";
    return kQuizNames[key - FirstQuizKey];
}

void QuizFactory::createQuizNameToKeyMap() {
    for (int key = FirstQuizKey; key <= LastQuizKey; ++key) quizNameToKeyMap.emplace(quizKeyToName(key), key);
}

void QuizFactory::registerWithBigFactory() {
    for (const std::string& key : nodeKeys())
        BigFactory::getInstance()->registerwithFactory(key, &QuizFactory::createNode);
}

cocos2d::Layer* QuizFactory::createQuizLayer(std::string quizName) {
    const auto named = quizNameToKeyMap.find(quizName);
    if (named == quizNameToKeyMap.end()) {
        cocos2d::log("QuizFactory::createQuizLayer: no quiz named \"%s\"", quizName.c_str());
        return nullptr;
    }
    const int key = named->second;
    const auto& creators = quizCreators();
    const auto creator = creators.find(key);
    if (key == kScratchTheItemsKey || creator == creators.end()) {
        cocos2d::log("QuizFactory::createQuizLayer: quiz \"%s\" (key %d) has no quiz class", quizName.c_str(), key);
        return nullptr;
    }
    cocos2d::Layer* layer = creator->second();
    if (!layer) cocos2d::log("QuizFactory::createQuizLayer: quiz \"%s\" could not be created", quizName.c_str());
    return layer;
}

cocos2d::Node* QuizFactory::createNode(std::string key, std::string uri) {
    const auto& creators = nodeCreators();
    const auto creator = creators.find(key);
    if (creator == creators.end()) {
        cocos2d::log("QuizFactory::createNode: no node for key \"%s\"", key.c_str());
        return nullptr;
    }
    return creator->second(uri);
}

}  // namespace Common
}  // namespace QvApp

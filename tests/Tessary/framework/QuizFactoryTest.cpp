/*
 * Checks the quiz factory's two lookups: quiz names to numbered keys and layers, and node keys to
 * the creators registered with the shared node factory. The first group builds the name map, then
 * compares names, keys and created layers with the tables that the entries fill in. The second
 * group compares the registered node keys with a fixed list and asks for nodes that cannot be
 * made. The map and the node factory are shared by the whole process, so the tests build or
 * register what they need first, and the node tests unregister at the end.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <typeinfo>
#include <string>
#include <vector>

#include "FrameworkTestSupport.h"
#include "cocos2d.h"
#include "framework/QuizFactory.h"
#include "framework/QuizFactoryTables.h"
#include "services/BigFactory.h"

using curiola::test::LogCapture;
using QvApp::Common::QuizFactory;

TEST(QuizFactoryKeyTable, NamesAndKeysMatchTheTable) {
    QuizFactory::createQuizNameToKeyMap();
    const auto& map = QuizFactory::quizNameToKeyMap;
    // Keys run from 100 to 227 without a gap, and 227 - 100 + 1 = 128. A name given to two keys
    // would leave the map smaller.
    ASSERT_EQ(map.size(), 128u);

    // A sample of pairs written out by hand, including both ends of the range, 100 and 227. It
    // pins the actual numbers, which the round trip further down cannot do.
    const std::vector<std::pair<int, std::string>> table = {
        {100, "ColorTheObjects"},      {103, "ScratchTheItems"},    {118, "MatchTheShadowActivity"},
        {125, "VerticalMatch"},        {134, "SpotDifferences"},    {143, "WhatComesNext"},
        {154, "CountTheFeaturesQuiz"}, {172, "BuildTheToysQuizV2"}, {196, "VerticalMatchQuiz"},
        {200, "OddOneOutV2Quiz"},      {217, "BingoQuizV2"},        {227, "ConnectTheDotsAndFillColorQuiz"},
    };
    for (const auto& [key, name] : table) {
        EXPECT_EQ(QuizFactory::quizKeyToName(key), name) << key;
        // This has to be a fatal check, because at() on the next line throws when the name is
        // missing.
        ASSERT_EQ(map.count(name), 1u) << name;
        EXPECT_EQ(map.at(name), key) << name;
    }

    // Every key maps back to itself, so no name repeats in the table.
    for (int key = 100; key <= 227; ++key) EXPECT_EQ(map.at(QuizFactory::quizKeyToName(key)), key);
    // 99 and 228 are the nearest keys outside the range. The answer "none" is a marker and not a
    // quiz name, so the map must not hold it.
    for (int key : {-1, 0, 99, 228, 1000}) EXPECT_EQ(QuizFactory::quizKeyToName(key), "none") << key;
    EXPECT_EQ(map.count("none"), 0u);

    // A real copy is needed here: map is a reference to the shared map, so without the copy the
    // comparison would set the map against itself. Building a second time must change nothing.
    const auto before = map;
    QuizFactory::createQuizNameToKeyMap();
    EXPECT_EQ(map, before);
}

TEST(QuizFactoryKeyTable, NamesWithoutAQuizClassYieldNoLayerAndOneLogLine) {
    QuizFactory::createQuizNameToKeyMap();
    // Unknown names (case matters) and the key without a class.
    for (const std::string name : {"", "none", "colortheobjects", "NoSuchQuiz", "ScratchTheItems"}) {
        // A new capture for each name keeps the line count below to that one call.
        LogCapture log;
        EXPECT_EQ(QuizFactory::createQuizLayer(name), nullptr) << name;
        ASSERT_EQ(log.lines.size(), 1u) << name;
        // The name is searched for with its quotes, so even the empty name has something to match:
        // a pair of quotes with nothing between them.
        EXPECT_NE(log.lines[0].find("\"" + name + "\""), std::string::npos) << log.lines[0];
    }
}

// Every quiz class an entries file adds is what its quiz name creates, and no entry was refused.
TEST(QuizFactoryKeyTable, EveryKeyWithAClassYieldsThatClass) {
    namespace Tables = QvApp::Common::QuizFactoryTables;
    QuizFactory::createQuizNameToKeyMap();
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(Tables::quizEntryErrors().empty()) << Tables::quizEntryErrors().front();
    // With no classes the loop below would pass without checking anything.
    ASSERT_FALSE(Tables::quizClasses().empty());
    // 103 is ScratchTheItems, the name that the test above expects to give no layer.
    EXPECT_EQ(Tables::quizClasses().count(103), 0u);
    for (const auto& [key, quizClass] : Tables::quizClasses()) {
        EXPECT_EQ(quizClass.quizName, QuizFactory::quizKeyToName(key)) << key;
        cocos2d::Layer* layer = QuizFactory::createQuizLayer(quizClass.quizName);
        ASSERT_NE(layer, nullptr) << quizClass.quizName;
        // typeid of the dereferenced pointer gives the layer's dynamic type, not cocos2d::Layer,
        // so a name wired to the wrong class shows up here. It needs the null check before it.
        EXPECT_TRUE(typeid(*layer) == *quizClass.type) << quizClass.quizName;
        // An autoreleased object keeps its first reference until the pool is drained, so a count
        // of 1 means that nothing has retained the layer as well.
        EXPECT_EQ(layer->getReferenceCount(), 1u) << "autoreleased: " << quizClass.quizName;
    }
}

TEST(QuizFactoryKeyTable, EntriesRefuseNamesOutsideTheTableRepeatsAndTheKeyWithoutAClass) {
    namespace Tables = QvApp::Common::QuizFactoryTables;
    std::map<int, Tables::QuizClass> classes;
    std::vector<std::string> errors;
    // The entries write to these local containers, so the refusals provoked below stay out of the
    // shared tables that the other tests read.
    Tables::QuizEntries entries(classes, errors);
    const auto make = []() -> cocos2d::Layer* { return nullptr; };

    entries.add("CountItem", make, typeid(int));
    ASSERT_EQ(classes.count(127), 1u);
    EXPECT_EQ(classes.at(127).quizName, "CountItem");
    EXPECT_TRUE(errors.empty());

    // A class's name is not the quiz name (127 is CountItemQuizLayer's key under "CountItem").
    for (const std::string name : {"CountItemQuizLayer", "CountItem", "ScratchTheItems", "none", ""}) {
        LogCapture log;
        const size_t before = errors.size();
        // The repeat comes with typeid(long) where the accepted entry had typeid(int), so the type
        // check after the loop can tell whether the first entry was overwritten.
        entries.add(name, make, typeid(long));
        EXPECT_EQ(errors.size(), before + 1) << name;
        ASSERT_EQ(log.lines.size(), 1u) << name;
        EXPECT_NE(log.lines[0].find("\"" + name + "\""), std::string::npos) << log.lines[0];
    }
    EXPECT_EQ(classes.size(), 1u);
    EXPECT_TRUE(*classes.at(127).type == typeid(int)) << "the first entry stands";
    EXPECT_EQ(Tables::quizKeyOfName("CountItem"), 127);
    EXPECT_EQ(Tables::quizNameOfKey(127), "CountItem");
    // 0 is the answer for a name without a key; it lies outside 100 to 227, so it cannot be
    // mistaken for a quiz.
    EXPECT_EQ(Tables::quizKeyOfName("none"), 0);
}

// The 43 node keys the node factory is given: the pages, scenes and tile strips, and the
// activities (three of the keys are registered but give no node).
const std::set<std::string> kNodeKeys = {
    "Corvane.PageScene", "Corvane.QuizBaseScene", "QuizPage", "PlayGroundPage", "Corvane.HomePageLayer", "HomePage",
    "Corvane.StickerCategoryTableViewLayer", "StickerBoard", "stickerboard", "Corvane.StoryScene", "StoryPage",
    "StickerBoardV2", "storypage", "Corvane.HomeTilesListViewBlock", "Corvane.HomeTilesListViewBlockV2",
    "Corvane.HomeTilesListViewBlockV3", "Corvane.HomeTilesListViewBlockV4", "Corvane.HomeTilesListViewBlockV5",
    "Corvane.HomeTilesListViewBlockV6", "Corvane.HomeTilesListViewBlockV7", "Corvane.ParentPageScene",
    "Playfold.ArcheryActivityLayer", "Playfold.BasketballActivityLayer", "Playfold.CarPartsAssemblingActivityLayer",
    "Playfold.HurdleJumpActivityLayer", "Playfold.RushLanesActivityLayer", "Playfold.SpaceActivityScene",
    "Playfold.AlphabetShadowActivityLayer", "Playfold.GrassHopperGameActivityLayer", "Playfold.RunnerFoxActivityLayer",
    "Playfold.QueenMakeupActivityLayer", "Playfold.HelicopterGameActivityLayer", "Playfold.IceCreamTruckActivityLayer",
    "Playfold.RingTossActivityLayer", "Playfold.KittenPlayActivityLayer", "Playfold.CircusActivityLayer",
    "Playfold.WhackMouseActivityLayer", "Playfold.NailActivityLayer", "Playfold.OctopusActivityLayer",
    "Playfold.RoadCrossingActivityLayer", "Playfold.ShipPartsAssemblingActivityLayer", "Playfold.CarRacingActivityLayerV1",
    "Playfold.CarSelectionActivityLayerV1",
};

TEST(QuizFactoryNodes, RegistersTheFortyThreeNodeKeysWithTheNodeFactory) {
    const auto& keys = QuizFactory::nodeKeys();
    // Counted on the list itself, because the set built on the next line would swallow a key
    // listed twice.
    ASSERT_EQ(keys.size(), 43u);
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()), kNodeKeys);

    auto* factory = QvApp::Common::BigFactory::getInstance();
    QuizFactory::registerWithBigFactory();
    for (const auto& key : keys) EXPECT_TRUE(factory->hasKey(key)) << key;
    EXPECT_TRUE(factory->hasKey("ActivityPage")) << "the activity library's page is registered with the quiz library's keys";
    EXPECT_FALSE(factory->hasKey("homepage"));

    // Nodes whose classes are not in this build, and unknown keys, give null with one log line.
    for (const std::string key : {"Playfold.CarRacingActivityLayerV1", "StickerBoardV2", "homepage", ""}) {
        LogCapture log;
        EXPECT_EQ(QuizFactory::createNode(key, "appprotocol://page?id=HomePage"), nullptr) << key;
        EXPECT_EQ(log.lines.size(), 1u) << key;
    }
    // The node factory is one shared instance, so the keys are taken out again for the tests that
    // follow.
    factory->unregisterAll();
}

// The areas' entries are the one list of node keys: each key an entries file adds is registered,
// and nothing besides. The keys entered without a node (they open elsewhere) answer null as
// registered keys, not as unknown ones.
TEST(QuizFactoryNodes, EveryEntriesKeyIsRegisteredAndNothingElse) {
    namespace Tables = QvApp::Common::QuizFactoryTables;
    std::set<std::string> entered(Tables::keysWithoutNode());
    for (const auto& [key, creator] : Tables::nodeCreators()) {
        EXPECT_TRUE(creator) << key;
        // entered starts as a copy of the keys without a node, and insert reports false for a key
        // already in it. The loop thus finds overlaps and builds the union that is compared below.
        EXPECT_TRUE(entered.insert(key).second) << key << " is entered both with and without a node";
    }
    const auto& keys = QuizFactory::nodeKeys();
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()), entered) << "the registered keys are the entries' keys";
    EXPECT_EQ(entered, kNodeKeys);
    EXPECT_EQ(Tables::keysWithoutNode(), (std::set<std::string>{"Playfold.CarRacingActivityLayerV1",
                                                                "Playfold.CarSelectionActivityLayerV1", "StickerBoardV2"}));

    auto* factory = QvApp::Common::BigFactory::getInstance();
    // Clearing first makes sure that the keys found below come from this registration and not from
    // an earlier test.
    factory->unregisterAll();
    QuizFactory::registerWithBigFactory();
    for (const auto& key : entered) EXPECT_TRUE(factory->hasKey(key)) << key;
    for (const auto& key : Tables::keysWithoutNode()) {
        LogCapture log;
        EXPECT_EQ(factory->createNode(key, "appprotocol://page?id=" + key), nullptr) << key;
        ASSERT_EQ(log.lines.size(), 1u) << key;
        // The wording matters: one line is logged for an unknown key too, so only the text shows
        // that the key was found and has no node.
        EXPECT_NE(log.lines[0].find("\"" + key + "\" is registered but gives no node"), std::string::npos) << log.lines[0];
    }
    factory->unregisterAll();
}

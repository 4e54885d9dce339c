/*
 * Checks the object, scene, text and audio lookups against small JSON catalogues written to a
 * temporary folder. The fixture writes the files, points the shared FileUtils at the folder and
 * loads the stores, and only then does a test body ask the singletons for data. The stores hand
 * out pointers to shared data, so a change made through one pointer shows up in later lookups, and
 * the fixture reloads the catalogues before its next test. The background read needs a store that
 * was never loaded, so its cases run in child processes and report through their exit code.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "CommonTestSupport.h"
#include "2d/Node.h"
#include "base/Log.h"
#include "dom/DomUtils.h"
#include "platform/FileUtils.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "realworld/RealWorldSceneStore.h"
#include "resources/ResourceLoader.h"

using QvApp::Common::ResourceLoader;
using QvApp::RealWorld::RealWorldObjectMetaInfoStore;
using QvApp::RealWorld::RealWorldSceneStore;

namespace {

// A resource root with tiny catalogues in the formats the content pack writes.
class CatalogueTest : public ::testing::Test {
protected:
    // The order matters: the files must exist and the search path must be set before the loads,
    // which ask for catalogues relative to that path. Loading here also replaces what an earlier
    // test changed in the singleton stores.
    void SetUp() override {
        // The entries differ on purpose. Lime has no size or audio id, cake has no picture and is
        // the only "food", and the set lists one id that no object has. Apple and cake share the
        // colour red, while apple and lime share "healthy".
        put("json/realworld/objects.json", R"({
          "objects": {
            "fruit_set1_apple": {"id": "fruit_set1_apple", "name": "fruit_apple", "kind": "fruit",
              "imagePath": "common/objects/fruits/apple.png", "width": 56, "height": 48, "audioId": "fruit_apple",
              "colorName": "red", "properties": {"category": "fruit", "healthy": "true"}},
            "fruit_set1_lime": {"id": "fruit_set1_lime", "name": "fruit_lime", "kind": "fruit",
              "imagePath": "common/objects/fruits/lime.png", "colorName": "green", "properties": {"healthy": "true"}},
            "fruit_set1_cake": {"id": "fruit_set1_cake", "name": "fruit_cake", "kind": "food",
              "colorName": "red", "properties": {"healthy": "false"}}
          },
          "sets": {
            "fruit_set1": {"id": "fruit_set1", "idPrefix": "fruit_set1_", "type": "fruit",
                           "objects": ["fruit_set1_apple", "fruit_set1_lime", "fruit_set1_cake", "missing_id"]}
          }})");
        // The first object sits at the exact middle of the 568 x 320 scene and the second at its
        // corner with scale 2, which keeps the fitted positions and scales easy to work out by
        // hand. The second also leaves out zIndex.
        put("json/realworld/scenes.json", R"({"scenes": {"RealWorldScene_197": {
          "id": "RealWorldScene_197", "backgroundImage": "", "width": 568, "height": 320,
          "objects": [{"id": "rws197_cloud_1", "x": 284, "y": 160, "width": 90, "height": 40, "scale": 1, "zIndex": 2},
                      {"id": "rws197_cloud_2", "x": 0, "y": 0, "width": 10, "height": 10, "scale": 2}]}}})");
        // The second key contains placeholders itself; it has to be found as written, before any
        // formatting.
        put("json/texts/en.json", R"({"language": "en", "texts": {"fruit_apple": "Apple", "tiletitle_{0}_{1}": "x"}})");
        put("json/audio/audio_map.json", R"({"audio": {"fruit_apple": "audio/speech/fruit_apple.mp3"}})");
        fu->setSearchPaths({root.path() + "/"});
        RealWorldObjectMetaInfoStore::getInstance()->load(RealWorldObjectMetaInfoStore::catalogueFile);
        RealWorldSceneStore::getInstance()->load(RealWorldSceneStore::catalogueFile);
        ResourceLoader::getInstance()->reset();
    }
    // FileUtils is shared by the whole process and the folder is deleted with the fixture, so the
    // path must not stay behind for later tests.
    void TearDown() override { fu->setSearchPaths({}); }
    // An ofstream does not create folders, hence create_directories first. The stream is a
    // temporary that closes at the end of its statement, so the text is on disk when put()
    // returns.
    void put(const std::string& rel, const std::string& text) {
        std::filesystem::path p = std::filesystem::path(root.path()) / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    curiola::test::TempFolder root;
    cocos2d::FileUtils* fu = cocos2d::FileUtils::getInstance();
};

// The steps depend on their order: the queries expect the set in file order, the swap and the
// recolouring then change the shared data, and the failed load at the end empties the store.
TEST_F(CatalogueTest, ObjectsAndSetsAreSharedAndFiltered) {
    auto* store = RealWorldObjectMetaInfoStore::getInstance();
    auto* apple = store->getObject("fruit_set1_apple");
    ASSERT_NE(apple, nullptr);
    EXPECT_EQ(apple->width, 56.0f);
    // The catalogue has no "imageUri" key; the name is answered from the object's imagePath.
    // "healthy" comes from the nested properties. An unknown name or a null object gives an empty
    // string.
    EXPECT_EQ(store->getObjectProperty(apple, "imageUri"), "common/objects/fruits/apple.png");
    EXPECT_EQ(store->getObjectProperty(apple, "healthy"), "true");
    EXPECT_EQ(store->getObjectProperty(apple, "nothing"), "");
    EXPECT_EQ(store->getObjectProperty(nullptr, "name"), "");

    auto* set = store->getSet("fruit_set1");
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->objects.size(), 3u);  // the unknown id is skipped
    EXPECT_EQ(set->idPrefix, "fruit_set1_");
    // Leaving out lime keeps the other two in set order, and they are the very pointers
    // getObject() returns, not copies.
    EXPECT_EQ(store->getSetWithoutObjectIds("fruit_set1", {"fruit_set1_lime"})->objects,
              (std::vector<QvApp::Schema::RealWorldObjectSchema*>{apple, store->getObject("fruit_set1_cake")}));
    EXPECT_EQ(store->getSetWithObjectIds("fruit_set1", {"fruit_set1_lime"})->objects.size(), 1u);
    EXPECT_EQ(store->getSetWithObjectIds("fruit_set1", {"fruit_set1_lime"}),
              store->getSetWithObjectIds("fruit_set1", {"fruit_set1_lime"}));  // cached per argument list

    // Apple and cake are both red, so this expects the first match in set order.
    EXPECT_EQ(store->queryObject(set->objects, "colorName", "red"), apple);
    EXPECT_EQ(store->queryObjectAll(set->objects, "healthy", "true").size(), 2u);
    // Red, green, red collapses to two values, in the order they are first met.
    EXPECT_EQ(store->getObjectPropertyValueSet(set->objects, "colorName"), (std::vector<std::string>{"red", "green"}));
    // Both are red, and the empty name does not spoil the match. With "kind" added, fruit against
    // food makes it fail.
    EXPECT_TRUE(store->matchObjectOnProperties(apple, store->getObject("fruit_set1_cake"), {"colorName", ""}));
    EXPECT_FALSE(store->matchObjectOnProperties(apple, store->getObject("fruit_set1_cake"), {"colorName", "kind"}));

    // Changes made by one caller are seen by the next.
    std::swap(set->objects[0], set->objects[1]);
    // After the swap the apple is at index 1, which is where the next lookup finds the new colour.
    apple->colorName = "crimson";
    EXPECT_EQ(store->getSet("fruit_set1")->objects[1]->colorName, "crimson");
    // The caller owns the clone. Its object list is separate, so clearing it leaves the stored set
    // with three entries.
    std::unique_ptr<QvApp::Schema::RealWorldTypeSchema> clone(store->getSetClone("fruit_set1"));
    clone->objects.clear();
    EXPECT_EQ(store->getSet("fruit_set1")->objects.size(), 3u);

    // Four calls below fail, namely two unknown ids, the absent file and the lookup in the emptied
    // store, and together they must log four lines. The sink refers to this local, so it is
    // removed before the test ends.
    int lines = 0;
    cocos2d::setLogSink([&](const std::string&) { ++lines; });
    EXPECT_EQ(store->getObject("no_such_object"), nullptr);
    EXPECT_EQ(store->getSet("no_such_set"), nullptr);
    EXPECT_FALSE(store->load("json/realworld/absent.json"));
    EXPECT_EQ(store->getObject("fruit_set1_apple"), nullptr);  // the failed load left an empty catalogue
    cocos2d::setLogSink(nullptr);
    EXPECT_EQ(lines, 4);
}

// The catalogue read ahead on its own thread is what the first lookup finds; a load() asked for
// meanwhile replaces it. Each case runs in a fresh process, where the store has not been loaded.
TEST(CatalogueBackgroundRead, FirstLookupTakesTheReadOrAnExplicitLoadReplacesIt) {
    // In this style the child starts the test program again and runs this test from its top,
    // rather than continuing from a fork. The setup below therefore runs in the child too, and
    // must not load the store.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    curiola::test::TempFolder root;
    auto put = [&](const std::string& rel, const std::string& text) {
        std::filesystem::path p = std::filesystem::path(root.path()) / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    };
    put("json/realworld/objects.json", R"({"objects": {"kite": {"id": "kite", "kind": "toy"}},
                                           "sets": {"toys": {"id": "toys", "objects": ["kite"]}}})");
    // This file has a drum and no sets, so a lookup of "toys" shows whether the first catalogue
    // was replaced or merely added to.
    put("json/realworld/other.json", R"({"objects": {"drum": {"id": "drum", "kind": "toy"}}})");
    cocos2d::FileUtils::getInstance()->setSearchPaths({root.path() + "/"});
    auto* store = RealWorldObjectMetaInfoStore::getInstance();

    // A failed EXPECT in the child would not reach the parent, so the result travels as the exit
    // code. Generation 1 shows that two requests and the lookups amounted to one load.
    EXPECT_EXIT(
        {
            store->loadInBackground();
            store->loadInBackground();  // already reading: nothing more
            // The file goes once the read surely ended: the lookup must not read it again.
            std::this_thread::sleep_for(std::chrono::seconds(1));
            std::filesystem::remove(std::filesystem::path(root.path()) / "json/realworld/objects.json");
            auto* toys = store->getSet("toys");
            const bool ok = toys && toys->objects.size() == 1 && toys->objects[0] == store->getObject("kite") &&
                            store->generation() == 1;
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // Here load() comes while the background read may still be running. Generation must be 1
    // straight after it and again after another background request, with the drum still found.
    EXPECT_EXIT(
        {
            store->loadInBackground();
            const bool loaded = store->load("json/realworld/other.json");
            const bool ok = loaded && store->getObject("drum") && store->getSet("toys") == nullptr &&
                            store->generation() == 1;
            store->loadInBackground();  // loaded: nothing
            std::exit(ok && store->getObject("drum") && store->generation() == 1 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    cocos2d::FileUtils::getInstance()->setSearchPaths({});
}

TEST_F(CatalogueTest, ScenesFitIntoARectangle) {
    auto* scenes = RealWorldSceneStore::getInstance();
    auto* scene = scenes->getScene("RealWorldScene_197");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scenes->getSceneObjectById("rws197_cloud_2"), scene->objects[1]);
    EXPECT_EQ(scenes->getSceneObjectsMatchingId(scene->objects, "rws197_cloud").size(), 2u);
    // The sizes are 90 x 40 and 10 x 10, the latter with scale 2. A rule that wanted both width
    // and height between 50 and 100 would leave none.
    EXPECT_EQ(scenes->filterSceneObjectsBySize(scene->objects, 50, 100).size(), 1u);
    EXPECT_EQ(scenes->filterSceneObjectsWithExclusionList(scene->objects, {"rws197_cloud_1"}).size(), 1u);

    // 568 x 320 into 284 x 400 at (10, 20): scale 0.5, centred vertically.
    auto* fitted = scenes->getSceneWithObjectsInRectange("RealWorldScene_197", cocos2d::Vec2(10, 20), 284, 400);
    ASSERT_NE(fitted, nullptr);
    EXPECT_EQ(fitted->objects[0]->position, cocos2d::Vec2(10 + 142, 20 + 120 + 80));
    // The object's own scale 2 is multiplied by the fit of 0.5.
    EXPECT_FLOAT_EQ(fitted->objects[1]->scale, 1.0f);
    EXPECT_EQ(scene->objects[0]->position, cocos2d::Vec2(284, 160));  // the original is untouched
    EXPECT_EQ(scenes->getScene("RealWorldScene_1"), nullptr);
}

// A background naming a composed scene is the scene's own node tree, fitted over the area; the node
// makers reach the scene store only through the builder it installs.
TEST_F(CatalogueTest, ABackgroundNamingASceneHoldsTheScene) {
    using QvApp::Common::DomUtils;
    // The height is passed before the width. Covering takes the larger of 568 / 568 and 160 / 320,
    // hence scale 1 with the scene taller than the area. Its position is the middle of the area in
    // the background's own coordinates, so (5, 6) plays no part.
    auto* bg = DomUtils::createBackgroundNode(cocos2d::Vec2(5, 6), 160.0f, 568.0f,
                                              "potsprite://scene/?id=RealWorldScene_197");
    ASSERT_NE(bg, nullptr);
    cocos2d::Node* scene = DomUtils::querySelector(bg, "RealWorldScene_197");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getParent(), bg);
    EXPECT_EQ(scene->getContentSize(), cocos2d::Size(568, 320));
    EXPECT_FLOAT_EQ(scene->getScale(), 1.0f);  // covers the 568 x 160 area
    EXPECT_EQ(scene->getPosition(), cocos2d::Vec2(284, 80));

    // An unknown scene still yields a background node, only without children, and logs one line.
    int lines = 0;
    cocos2d::setLogSink([&](const std::string&) { ++lines; });
    auto* unknown = DomUtils::createBackgroundNode(cocos2d::Vec2(0, 0), 10.0f, 10.0f,
                                                   "potsprite://scene/?id=RealWorldScene_1");
    cocos2d::setLogSink(nullptr);
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->getChildrenCount(), 0);
    EXPECT_EQ(lines, 1);
}

TEST_F(CatalogueTest, TextsAndAudioById) {
    auto* r = ResourceLoader::getInstance();
    EXPECT_EQ(r->getLocString("fruit_apple"), "Apple");
    EXPECT_EQ(r->getLocString("nope"), "");
    // The stored text is "x"; with "{0}" appended, formatting turns "x{0}" into "xa".
    EXPECT_EQ(r->format(r->getLocString("tiletitle_{0}_{1}") + "{0}", "a"), "xa");
    EXPECT_EQ(r->getAudio("fruit_apple"), "audio/speech/fruit_apple.mp3");
    EXPECT_EQ(r->getAudio("common/music/home.mp3"), "common/music/home.mp3");  // already a path
    // A bare file name with an extension passes through although it has no folder, while an
    // unknown id without one gives an empty string.
    EXPECT_EQ(r->getAudio("applause.mp3"), "applause.mp3");
    EXPECT_EQ(r->getAudio("unknown_id"), "");
    EXPECT_EQ(r->getAudio(""), "");
    EXPECT_TRUE(r->isEnMarket());
}

}  // namespace

// The sprite record's copy: every field, the name the sprite stands for among them, and children
// copied deeply.

#include <gtest/gtest.h>

#include <memory>

#include "schema/AttributeSpriteSchema.h"

using QvApp::Schema::AttributeSpriteSchema;

TEST(AttributeSpriteSchema, CloneKeepsTheNamedObjectAndCopiesChildrenDeeply) {
    AttributeSpriteSchema record;
    EXPECT_TRUE(record.uri.empty()) << "a plain sprite names no object";
    record.uri = "animal_cat";
    record.objectId = "animal_set1_cat";
    auto* child = new AttributeSpriteSchema();
    child->uri = "animal_hat";
    record.children.push_back(child);

    std::unique_ptr<AttributeSpriteSchema> copy(record.clone());
    EXPECT_EQ(copy->uri, "animal_cat");
    EXPECT_EQ(copy->objectId, "animal_set1_cat");
    ASSERT_EQ(copy->children.size(), 1u);
    EXPECT_NE(copy->children[0], child) << "children are copied, not shared";
    EXPECT_EQ(copy->children[0]->uri, "animal_hat");
    record.uri = "changed";
    EXPECT_EQ(copy->uri, "animal_cat");
}

namespace {

using QvApp::Schema::AttributeQuizSchema;
using QvApp::Schema::ColorBoardSchema;
using QvApp::Schema::RecordArena;

// A sprite record that counts its deletions.
struct CountedRecord : AttributeSpriteSchema {
    explicit CountedRecord(int* deleted) : deleted(deleted) {}
    ~CountedRecord() override { ++*deleted; }
    int* deleted;
};

}  // namespace

// Records made while an arena builds are its own until someone takes and deletes them; what is left
// goes with the arena, each record once (the sanitizer build also checks for leaks and double frees).
TEST(RecordArena, OwnsWhatWasMadeWhileBuildingUntilSomeoneDeletesIt) {
    int deleted = 0;
    auto* outside = new CountedRecord(&deleted);  // made with no arena building: never held
    {
        RecordArena arena;
        CountedRecord* parent = nullptr;
        {
            RecordArena::Building building(arena);
            parent = new CountedRecord(&deleted);
            parent->children.push_back(new CountedRecord(&deleted));  // held too, deleted once
            parent->children.push_back(outside);                      // the parent's own
            auto* taken = new CountedRecord(&deleted);
            delete taken;  // whoever took it deleted it: it leaves the arena
            auto* question = new AttributeQuizSchema();
            question->spriteSchemas.push_back(parent);  // a list, not an owner
            question->colorBoards.push_back(new ColorBoardSchema());
            EXPECT_EQ(arena.size(), 4u);  // parent, child, question, board: not the deleted one
            EXPECT_FALSE(arena.holds(outside));
            EXPECT_EQ(deleted, 1);
        }
        std::unique_ptr<AttributeSpriteSchema> later(new AttributeSpriteSchema());  // scope closed
        EXPECT_FALSE(arena.holds(later.get()));
        EXPECT_TRUE(arena.holds(parent));
    }
    EXPECT_EQ(deleted, 4) << "the taken one, the parent, its held child and the child it owned";
}

TEST(RecordArena, CopiesJoinTheArenaBuildingNowAndInnerScopesWin) {
    RecordArena outer;
    RecordArena inner;
    AttributeSpriteSchema original;  // made outside: a copy of it still joins the arena building
    original.children.push_back(new AttributeSpriteSchema());
    {
        RecordArena::Building building(outer);
        AttributeSpriteSchema* copy = original.clone();
        EXPECT_TRUE(outer.holds(copy));
        EXPECT_TRUE(outer.holds(copy->children.at(0)));
        {
            RecordArena::Building nested(inner);
            auto* made = new AttributeSpriteSchema();
            EXPECT_TRUE(inner.holds(made));
            EXPECT_FALSE(outer.holds(made));
            *made = *copy;  // assigning fields never moves a record between arenas
            made->children.clear();
            EXPECT_TRUE(inner.holds(made));
        }
        auto* afterNested = new AttributeSpriteSchema();
        EXPECT_TRUE(outer.holds(afterNested));
    }
    EXPECT_EQ(outer.size(), 3u);
    EXPECT_EQ(inner.size(), 1u);
}

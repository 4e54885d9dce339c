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

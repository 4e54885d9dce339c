/*
 * Checks the element tree: panels hold shared children in order, each child knows its one parent,
 * and names are searched through nested panels. Loaded handlers fire when an element joins a tree
 * whose root was made live, whether it was attached before or after that.
 */
#include <gtest/gtest.h>

#include "XamlElements.h"

using namespace Platform::Xaml;

TEST(XamlElements, ChildrenKeepOrderAndOneParent) {
    auto root = std::make_shared<Grid>("root");
    auto a = std::make_shared<Grid>("a");
    auto b = std::make_shared<TextBlock>("b");
    ASSERT_TRUE(root->Append(a));
    ASSERT_TRUE(root->Append(b));
    EXPECT_FALSE(a->Append(b)) << "an element already in a panel is refused";
    EXPECT_FALSE(root->Append(nullptr));
    EXPECT_EQ(b->Parent(), root.get());
    // Starts at a value that is not the answer, so the check proves IndexOf wrote it.
    std::size_t index = 9;
    ASSERT_TRUE(root->IndexOf(b.get(), index));
    EXPECT_EQ(index, 1u);
    EXPECT_TRUE(root->Remove(a.get()));
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(root->GetAt(0), b);
    EXPECT_EQ(root->GetAt(5), nullptr);
    // The element has already left the panel, so a second removal reports false.
    EXPECT_FALSE(root->Remove(a.get()));
    root->RemoveAt(7);  // out of range: nothing
    EXPECT_EQ(root->Size(), 1u);
}

TEST(XamlElements, FindNameSearchesTheSubtree) {
    auto root = std::make_shared<Grid>("root");
    auto inner = std::make_shared<StackPanel>("inner");
    auto title = std::make_shared<TextBlock>("Title");
    inner->Append(title);
    root->Append(inner);
    EXPECT_EQ(root->FindName("Title"), title.get());
    EXPECT_EQ(root->FindName("inner"), inner.get());
    EXPECT_EQ(root->FindName("missing"), nullptr);
    EXPECT_EQ(root->FindName(""), nullptr);
}

TEST(XamlElements, LoadedOnceWhenJoiningTheLiveTree) {
    auto root = std::make_shared<Grid>("root");
    auto panel = std::make_shared<Grid>("panel");
    auto leaf = std::make_shared<Image>("leaf");
    int panelLoads = 0, leafLoads = 0;
    panel->Loaded = [&](UIElement&) { ++panelLoads; };
    leaf->Loaded = [&](UIElement&) { ++leafLoads; };
    panel->Append(leaf);
    root->Append(panel);
    EXPECT_EQ(leafLoads, 0) << "not live yet";
    root->makeLiveRoot();
    EXPECT_EQ(panelLoads, 1);
    EXPECT_EQ(leafLoads, 1);
    // Repeating the call on a live root raises nothing again.
    root->makeLiveRoot();
    EXPECT_EQ(leafLoads, 1);
    // Leaving and joining again raises it again.
    root->Remove(panel.get());
    EXPECT_FALSE(leaf->isLoaded());
    // Only panel is appended, yet leaf loads again because joining reaches the whole subtree.
    root->Append(panel);
    EXPECT_EQ(leafLoads, 2);
}

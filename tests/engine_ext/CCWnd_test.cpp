/*
 * Checks the lookups that walk the node tree: up to the nearest ancestor with a given style bit,
 * and down to a direct child by window id. The trees are built by hand, and a test releases its
 * own reference to a node once the node is added, so the parent's reference keeps it alive until
 * the root is released.
 */
#include "engine_ext/CCWnd.h"

#include "platform/engine/layer.h"
#include "tests/engine_ext/window_fixture.h"

using namespace window_test;

namespace {

class NodeLookupTest : public WindowTest {};

// The leaf gets inner, the nearest frame, and inner gets outer even though it is a frame itself.
// Without WS_TOP on any layer the search runs off the root and gives null.
TEST_F(NodeLookupTest, ParentLookupsNeverAnswerTheNodeItself) {
  engine::Layer* outer = new engine::Layer();
  engine::Layer* inner = new engine::Layer();
  engine::Node* leaf = new engine::Node();
  outer->addChild(inner);
  inner->addChild(leaf);
  inner->release();
  leaf->release();
  EXPECT_EQ(0x40000000u, inner->GetStyle());  // a layer is exactly a frame
  EXPECT_EQ(outer, inner->getParentFrame());
  EXPECT_EQ(inner, leaf->getParentFrame());
  EXPECT_EQ(nullptr, outer->getParentFrame());
  EXPECT_EQ(nullptr, leaf->getParentTop());
  outer->release();
}

TEST_F(NodeLookupTest, HudStyleBitsAreFoundFromAnyNodeBelow) {
  engine::Layer* hud = new engine::Layer();
  hud->ModifyStyle(0, WS_ENTRANCE | WS_TOP);
  engine::Node* mid = new engine::Node();
  engine::Node* deep = new engine::Node();
  hud->addChild(mid);
  mid->addChild(deep);
  mid->release();
  deep->release();
  // The search passes over mid, which lacks the bit, and one layer can answer for several bits.
  EXPECT_EQ(hud, deep->getParentEntrance());
  EXPECT_EQ(hud, deep->getParentTop());
  EXPECT_EQ(hud, mid->getParentEntrance());
  EXPECT_EQ(nullptr, hud->getParentEntrance());
  hud->release();
}

TEST_F(NodeLookupTest, ChildByIdSearchesDirectChildrenInOrder) {
  engine::Node* root = new engine::Node();
  engine::Node* a = new engine::Node();
  engine::Node* b = new engine::Node();
  engine::Node* grandchild = new engine::Node();
  a->SetWndID(10);
  b->SetWndID(10);
  grandchild->SetWndID(20);
  // Added first but with the higher z, so a lookup by insertion order would wrongly find this
  // node.
  root->addChild(a, 5);
  root->addChild(b, 1);  // lower z: first in child order
  a->addChild(grandchild);
  a->release();
  b->release();
  grandchild->release();
  EXPECT_EQ(b, root->getChildByID(10));
  EXPECT_EQ(nullptr, root->getChildByID(20));
  root->release();
}

}  // namespace

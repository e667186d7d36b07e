#pragma once
// Developer test layer (template 106): a test purchase through the channel SDK
// and two armature tests. The start-up scene's developer hook opens it; it
// opens only while the developer lock is open.
#include "Classes/ui/templates/CCUILayer.h"

class CCmtestUILayer : public CCUILayer {
 public:
  static constexpr int kTemplateId = 106;
  enum : long { kCmdTestPurchase = 10010, kCmdArmature = 10011, kCmdSecondArmature = 10023, kCmdRun = 10054 };
  // The places the armatures go to, and the children the layer binds.
  enum : int { kTagSecondArmature = 100, kTagArmature = 101 };
  static constexpr int kArmature = 14831, kSecondArmature = 14002;
  // The test purchase: an arbitrary fixed price and the group of its extension.
  static constexpr int kTestPrice = 600;
  static constexpr int kTestGroup = 2000001;

  // From the layer cache or new; null while the developer lock is closed or
  // when the template lacks a bound child.
  static CCmtestUILayer* create();
  CCmtestUILayer() : CCUILayer(kTemplateId) {}
  bool init() override;
  long onButtonClicked(long command, long tag) override;
  const char* typeName() const override { return "CCmtestUILayer"; }

 private:
  void test_purchase();
  // The armature in place of the child of that tag (its position and z); null when it cannot be built.
  engine::Node* replace_by_armature(int tag, int armature);
};

// The children of template 106 that both the test layer and the test cell
// view bind; false (logged) when one is missing.
bool bind_test_children(const engine::Node* layer);

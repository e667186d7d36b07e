// A town role of the sample "warrior": titles and title pictures, the wing on
// its bone, names, shadows, the return to the default play and the reset on leaving.
#include "Classes/ui/displays/roleSimpleDisplay.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Classes/ui/armature/Armature.h"
#include "platform/engine/label_ttf.h"
#include "platform/engine/sprite.h"
#include "tests/Classes/ui/displays/display_fixture.h"

namespace {

// Stands the warrior on the stage as a town role and checks what hangs on it: titles stacked above
// it, a wing tied to a bone, a name on its background and a shadow. Setters build, replace or drop
// these parts, so pointers and allocation counts are compared as well as pictures. The last test
// takes the role out of the scene, which drops the parts and puts its settings back to their start
// values.
class RoleDisplayTest : public display_test::DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    role = on_stage<roleSimpleDisplay>(10102);  // the warrior as a town role
    ASSERT_NE(role, nullptr);
  }
  roleSimpleDisplay* role = nullptr;
};

TEST_F(RoleDisplayTest, TitleDisplaysByMaskThenThePictures) {
  struct Case {
    int bits;
    int present;  // which entries show, as a mask of entry indexes
  };
  // The bits do not map one to one to entries: 14 shows entries 1 and 2 but not 3, and 8 alone
  // shows none. Among these cases the fourth entry appears only with 15.
  for (const Case& c : {Case{1, 0x1}, Case{7, 0x7}, Case{14, 0x6}, Case{15, 0xF}, Case{8, 0x0}, Case{0, 0x0}}) {
    role->set_title(c.bits);
    int k = 0;
    for (int i = 0; i < title_sys::kEntries; ++i) {
      ArmatureDisplay* d = role->titles().system.at(i).display;
      EXPECT_EQ(d != nullptr, bool(c.present & (1 << i))) << "bits " << c.bits << " entry " << i;
      if (!d) continue;
      // Rows are counted by displays shown, not by entry index, so gaps close up: for 14, entry 1
      // stands at 235 and entry 2 at 265.
      EXPECT_EQ(d->getPosition(), engine::Point(0, 235 + 30.0f * float(k))) << "bits " << c.bits;
      EXPECT_EQ(d->getZOrder(), 200);
      EXPECT_EQ(movement(d), "idle");
      ++k;
    }
  }
  role->set_title(15);
  // The id 0 leaves its slot empty and takes no row. After displays in rows 0 to 3, the pictures
  // stand in rows 5 and 6, at y = 385 and 415.
  const int ids[] = {2, 0, 1};
  role->set_title_2(ids, 3);
  const engine::Sprite* first = role->titles().sprites[0];
  const engine::Sprite* third = role->titles().sprites[2];
  ASSERT_TRUE(first && third);
  EXPECT_EQ(role->titles().sprites[1], nullptr);
  EXPECT_EQ(first->getFrameName(), "title_2");
  EXPECT_FLOAT_EQ(first->getScale(), 0.8f);
  EXPECT_EQ(first->getPosition(), engine::Point(0, 235 + 30 * 5)) << "after the four displays";
  EXPECT_EQ(third->getPosition(), engine::Point(0, 235 + 30 * 6));
  role->set_title_2(nullptr, 3);
  EXPECT_EQ(role->titles().sprites[0], nullptr);
}

TEST_F(RoleDisplayTest, AWingIsBuiltOnceAndFollowsItsBone) {
  role->set_default_play(1);
  // The counters are shared by all displays, so only the difference across the calls tells that a
  // single one was built.
  const int built = ArmatureDisplay::m_s_alloc;
  role->show_wing(5);
  ArmatureDisplay* wing = role->get_wing();
  ASSERT_NE(wing, nullptr);
  role->show_wing(5);
  EXPECT_EQ(role->get_wing(), wing);
  EXPECT_EQ(ArmatureDisplay::m_s_alloc, built + 1);
  EXPECT_EQ(movement(wing), "idle") << "movement 0";
  frames(3);
  const engine::AffineTransform& bone = role->getArmature()->getBone("chibang0")->getDisplayTransform();
  EXPECT_EQ(wing->getPosition(), engine::Point(bone.tx, bone.ty));
  role->play("run");
  EXPECT_EQ(movement(wing), "run") << "the wing plays along";
  role->set_dir(-1);
  // The mirroring is done on the wing's armature, not on the display node.
  EXPECT_FLOAT_EQ(wing->getArmature()->getScaleX(), -1);
  const int gone = ArmatureDisplay::m_s_dealloc;
  role->show_wing(0);
  EXPECT_EQ(role->get_wing(), nullptr);
  EXPECT_EQ(ArmatureDisplay::m_s_dealloc, gone + 1) << "removed, and held by nothing else";
}

TEST_F(RoleDisplayTest, ANamedRoleReturnsToItsDefaultAndIsResetOnLeaving) {
  const std::string long_name(100, 'a');
  role->set_name(long_name.c_str());
  // The name is cut from 100 characters to 63, and the label below shows the cut text.
  EXPECT_EQ(std::strlen(role->get_name()), 63u);
  engine::Node* background = role->getChildByTag(1);
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->describe(), "name_bg_fang.png");
  EXPECT_TRUE(background->isVisible());
  ASSERT_EQ(background->getChildrenCount(), 1u);
  EXPECT_EQ(background->getChildren()[0]->describe(), std::string(63, 'a'));
  role->set_name("");
  EXPECT_FALSE(background->isVisible()) << "shown only for a name";

  // Mode 0 gives a picture, 1 an armature and -1 removes the shadow; a new mode replaces the one
  // before.
  role->add_shadow(0);
  EXPECT_EQ(role->get_shadow()->describe(), "i10000102.png");
  role->add_shadow(1);
  ASSERT_NE(dynamic_cast<ArmatureDisplay*>(role->get_shadow()), nullptr);
  EXPECT_EQ(static_cast<ArmatureDisplay*>(role->get_shadow())->getArmatureName(), "shadow");
  role->add_shadow(-1);
  EXPECT_EQ(role->get_shadow(), nullptr);

  role->set_default_play(1);
  role->play("atk1");
  EXPECT_EQ(frames_until_change(role), 4) << "atk1 lasts 4 frames, then idle";
  EXPECT_EQ(movement(role), "idle");

  // Gives the settings values other than their start values, so that the reset on leaving can be
  // seen. The retain keeps the role readable after its removal.
  role->add_shadow(0);
  role->set_state(3);
  role->show_wing(5);
  role->set_dir(-1);
  role->retain();
  role->removeFromParentAndCleanup(true);
  EXPECT_STREQ(role->get_name(), "");
  EXPECT_EQ(role->get_shadow(), nullptr);
  EXPECT_EQ(role->get_state(), 0);
  EXPECT_EQ(role->get_wing(), nullptr);
  EXPECT_EQ(role->get_default_play(), 0);
  EXPECT_FLOAT_EQ(role->getArmature()->getScaleX(), 1);
  EXPECT_EQ(role->getChildByTag(1), nullptr);
  role->release();
}

}  // namespace

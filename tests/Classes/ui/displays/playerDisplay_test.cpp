// A battle figure of the sample "warrior" through the director's fixed step:
// combos, hit stun and its effect, default plays, protection and damage numbers.
#include "Classes/ui/displays/playerDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Classes/ui/actions/hurt_font.h"
#include "Classes/ui/armature/Animation.h"
#include "Classes/ui/armature/Armature.h"
#include "message_queue/singleton.h"
#include "platform/engine/label_bmfont.h"
#include "platform/engine/sprite.h"
#include "tests/Classes/ui/displays/display_fixture.h"

namespace {

// Runs a battle figure on the stage frame by frame and checks what it plays, which helper displays
// it holds and how its damage numbers come and go. The tests start with the figure idling as
// default play 1. A play changes the movement at once, while completions, returns to the default
// and lifetimes need frames to pass. The number tests add a position and a hurt point, and follow
// nodes as they pass between the figure's list and a shared cache.
class PlayerDisplayTest : public display_test::DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    figure = on_stage<playerDisplay>(10103);
    ASSERT_NE(figure, nullptr);
    figure->set_default_play(1, true);
    frames(3);  // the bones show their displays
  }
  // The movements played from now on, each once, over n frames.
  std::vector<std::string> movements(int n) {
    // Starts with the movement already playing at the call, before a frame has run. A movement
    // that comes back after another is listed again, since only the last entry is compared; one
    // that restarts itself leaves no trace.
    std::vector<std::string> seen{movement(figure)};
    for (int i = 0; i < n; ++i) {
      frames(1);
      if (movement(figure) != seen.back()) seen.push_back(movement(figure));
    }
    return seen;
  }
  playerDisplay* figure = nullptr;
};

TEST_F(PlayerDisplayTest, AComboPlaysEachAttackThenTheDefault) {
  EXPECT_EQ(movement(figure), "idle");
  figure->play_continue_atk(3);
  // The combo starts at once, so "atk1" is the seed entry. 40 frames are 1.33 s, enough for three
  // attacks and the return to idle.
  EXPECT_EQ(movements(40), (std::vector<std::string>{"atk1", "atk2", "atk3", "idle"}));
  EXPECT_EQ(figure->get_combo_counter(), 0);
  EXPECT_EQ(figure->get_current_play(), 1);
}

TEST_F(PlayerDisplayTest, HitStunAndItsEffect) {
  figure->play_stiff(false);
  EXPECT_EQ(movement(figure), "stiff");
  ArmatureDisplay* effect = figure->get_stiff_effect();
  ASSERT_NE(effect, nullptr) << "the warrior has a bone \"stiff\"";
  EXPECT_TRUE(effect->isVisible());
  EXPECT_EQ(movement(effect), "stiff-effect");
  const engine::AffineTransform& bone = figure->getArmature()->getBone("stiff")->getDisplayTransform();
  // Checked before a frame has run: the effect is put at the bone's translation by play_stiff
  // itself.
  EXPECT_EQ(effect->getPosition(), engine::Point(bone.tx, bone.ty));
  // Proves that the bone's transform has been worked out, so the comparison above is not just one
  // of two zero points.
  EXPECT_GE(bone.ty, 1);
  EXPECT_EQ(movements(20), (std::vector<std::string>{"stiff", "idle"})) << "the stun ends with the movement";
  EXPECT_FALSE(effect->isVisible()) << "hidden when its movement completes";
  // The finished effect is hidden and no longer stepped, but the figure keeps it: the same pointer
  // is shown again by the stuns below.
  EXPECT_EQ(effect->getStepAction(), nullptr);
  EXPECT_EQ(figure->get_stiff_count(), -1);

  figure->set_default_play(6, true);  // flying
  frames(1);
  figure->play_stiff(false);
  EXPECT_EQ(movement(figure), "fly") << "a flying figure flies again";
  EXPECT_EQ(figure->get_default_play(), 6);
  EXPECT_TRUE(effect->isVisible());

  figure->set_default_play(1, true);
  figure->play_stiff(true);
  EXPECT_EQ(movement(figure), "idle") << "the flag keeps the movement";
  EXPECT_TRUE(effect->isVisible());
}

TEST_F(PlayerDisplayTest, DefaultPlaysRestartOnlyIdleAndRun) {
  SPArmature::Animation* animation = figure->getArmature()->getAnimation();
  // The frames run in set-up have taken idle past its blend-in, so the loop is no longer negative.
  // The restart sets it back to -2 without a frame between.
  EXPECT_GE(animation->getLoop(), 0) << "idle plays its loops";
  figure->play_default();
  EXPECT_EQ(animation->getLoop(), -2) << "idle restarts: blending in again";

  figure->set_default_play(5, true);  // die
  frames(10);
  // Ten frames outlast "die". A restart would clear the complete state, so its staying set after
  // play_default shows that nothing was replayed.
  EXPECT_TRUE(animation->getIsComplete());
  figure->play_default();
  EXPECT_TRUE(animation->getIsComplete()) << "die does not restart";
  figure->play_continue_atk(2);
  EXPECT_EQ(movement(figure), "die") << "a dead figure attacks no more";

  figure->reset_continue_atk();
  figure->play("atk1");
  // With false the new default is only stored, and "run" starts when "atk1" completes. With true,
  // as in the calls around it, the movement changes at once.
  figure->set_default_play(2, false);
  EXPECT_EQ(movement(figure), "atk1") << "an explicit play is not cut";
  EXPECT_EQ(movements(10).back(), "run") << "it returns to the new default";
  figure->set_default_play(7, true);
  EXPECT_EQ(movement(figure), "victory");
}

TEST_F(PlayerDisplayTest, Protection) {
  figure->set_protected(true);
  ArmatureDisplay* shield = figure->get_protection();
  ASSERT_NE(shield, nullptr);
  EXPECT_EQ(movement(shield), "glow");
  EXPECT_EQ(shield->getZOrder(), 3);
  // The fade shows on the body's sprite only after frames have run: 150 of 255 while protected,
  // and 255 again one frame after protection ends.
  frames(3);
  EXPECT_EQ(static_cast<engine::Sprite*>(figure->getArmature()->getBone("body")->getDisplayNode())->getOpacity(),
            150);
  figure->set_protected(false);
  frames(1);
  EXPECT_FALSE(shield->isVisible());
  EXPECT_EQ(static_cast<engine::Sprite*>(figure->getArmature()->getBone("body")->getDisplayNode())->getOpacity(),
            255);
  figure->set_protected(true);
  EXPECT_EQ(figure->get_protection(), shield) << "made once";
}

// With the figure at (300, 100) and the hurt point at (0, 20), numbers start from (300, 120) in
// the stage. A normal one is placed 60 higher, at y = 180, and a critical one 80 higher, at y =
// 200.
class DamageNumberTest : public PlayerDisplayTest {
 protected:
  void SetUp() override {
    PlayerDisplayTest::SetUp();
    figure->setPosition(300, 100);
    figure->set_hurt_point(0, 20);
  }
  hurt_font_cache_t* cache() { return singleton_t<hurt_font_cache_t>::instance(); }
};

TEST_F(DamageNumberTest, PlacedAtRandomOverTheFigureInItsParent) {
  // Draws three offsets, then seeds again so that the figure meets the same sequence. This holds
  // only while play_hurt takes one draw for its place and nothing else draws in between. The
  // offsets run from -60 to 99, which puts x between 240 and 399.
  srand48(7);
  std::vector<long> offsets;
  for (int i = 0; i < 3; ++i) offsets.push_back(lrand48() % 160 - 60);
  srand48(7);
  figure->set_hurt_color(engine::Color3B{255, 40, 40});
  for (int i = 0; i < 3; ++i) figure->play_hurt(100 + i);
  ASSERT_EQ(figure->numbers().size(), 3u);
  for (int i = 0; i < 3; ++i) {
    battle_hurt_font_t* n = figure->numbers()[std::size_t(i)];
    EXPECT_EQ(n->getParent(), stage);
    EXPECT_EQ(n->getZOrder(), playerDisplay::kNumberZ);
    EXPECT_EQ(n->getPosition(), engine::Point(300 + float(offsets[std::size_t(i)]), 100 + 20 + 60));
    EXPECT_EQ(std::string(n->getLabel()->getString()), std::to_string(100 + i));
    EXPECT_FLOAT_EQ(n->getLabel()->getScale(), 0.5f);
    EXPECT_EQ(n->getLabel()->getColor(), (engine::Color3B{255, 40, 40}));
    EXPECT_FLOAT_EQ(n->lifetime, 2);
  }

  figure->play_baoji(999);
  // Critical numbers share the list with normal ones, the newest at the back, so the cast tells
  // the kinds apart.
  auto* critical = dynamic_cast<battle_baoji_hurt_font_t*>(figure->numbers().back());
  ASSERT_NE(critical, nullptr);
  EXPECT_EQ(critical->getZOrder(), playerDisplay::kCriticalNumberZ);
  // The random offset is not replayed here, only bounded: from -30 up to but not including 70.
  EXPECT_GE(critical->getPosition().x, 300 - 30);
  EXPECT_LT(critical->getPosition().x, 300 + 70);
  EXPECT_EQ(critical->getPosition().y, 100 + 20 + 80);
  ASSERT_NE(critical->getBadge(), nullptr);
  const engine::Size badge = critical->getBadge()->getContentSize();
  // The label's centre lies half its own width past the badge's width, so the two stand side by
  // side. A badge 40 wide and a label 60 wide would put it at x = 70.
  const float label_width = critical->getLabel()->getContentSize().width;
  EXPECT_EQ(critical->getBadge()->getPosition(), engine::Point(0, badge.height / 2));
  EXPECT_EQ(critical->getLabel()->getPosition(), engine::Point(badge.width + label_width / 2, badge.height / 2));
}

TEST_F(DamageNumberTest, ANinthNumberRecyclesTheOldest) {
  for (int i = 0; i < 8; ++i) figure->play_hurt(i);
  // Both pointers are taken before the ninth play, which changes the list. The front node must go
  // to the cache before the new number is fetched, or another node would come back and the list
  // would pass eight.
  battle_hurt_font_t* oldest = figure->numbers().front();
  battle_hurt_font_t* second = figure->numbers()[1];
  figure->play_hurt(8);
  EXPECT_EQ(figure->numbers().size(), 8u);
  EXPECT_EQ(figure->numbers().front(), second);
  EXPECT_EQ(figure->numbers().back(), oldest) << "the recycled node came back from the cache";
  EXPECT_STREQ(oldest->getLabel()->getString(), "8");
}

TEST_F(DamageNumberTest, LifetimesFallInTicksOfThreeTenths) {
  // A first number shows when a tick has just passed.
  figure->play_hurt(0);
  battle_hurt_font_t* first = figure->numbers().front();
  // Lines the test up with the ticks: 9 frames of 1/30 s make one of 0.3 s, so a change must come
  // within 10 frames. The next number then has a whole tick ahead of it, and 8 frames leave it at
  // 2.
  for (int i = 0; i < 10 && first->lifetime == 2; ++i) frames(1);
  ASSERT_LT(first->lifetime, 2);
  figure->play_hurt(1);
  battle_hurt_font_t* n = figure->numbers().back();
  frames(8);
  EXPECT_FLOAT_EQ(n->lifetime, 2);
  frames(1);  // 0.3 s
  EXPECT_NEAR(n->lifetime, 1.7f, 1e-4);
  // 45 frames are five more ticks, six with the one above: 2 - 6 * 0.3 = 0.2.
  frames(45);  // six ticks
  EXPECT_NEAR(n->lifetime, 0.2f, 1e-4);
  EXPECT_EQ(figure->numbers().back(), n);
  frames(9);  // the seventh: at or below 0 it goes back to the cache
  EXPECT_TRUE(figure->numbers().empty());
  EXPECT_EQ(n->getParent(), nullptr);
  // Both numbers are back. The first had lost one tick more, so it ran out a tick earlier, at 1.7
  // - 1.8 = -0.1.
  EXPECT_EQ(cache()->idle_normal(), 2u);
}

TEST_F(DamageNumberTest, LeavingTheSceneRecyclesThemAll) {
  figure->play_hurt(1);
  figure->play_baoji(2);
  figure->play_stiff(false);
  figure->set_protected(true);
  // The stage's reference goes with the removal; this one keeps the figure alive for the checks
  // and for being added again.
  figure->retain();
  figure->removeFromParentAndCleanup(true);
  // The numbers are children of the stage, not of the figure, so the figure itself must hand them
  // back when it leaves. The two kinds are counted apart in the cache.
  EXPECT_TRUE(figure->numbers().empty());
  EXPECT_EQ(cache()->idle_normal(), 1u);
  EXPECT_EQ(cache()->idle_baoji(), 1u);
  EXPECT_EQ(figure->get_stiff_effect(), nullptr);
  EXPECT_EQ(figure->get_protection(), nullptr);
  stage->addChild(figure);
  frames(1);
  EXPECT_NE(figure->get_stiff_effect(), nullptr) << "made again on entering";
  figure->play_hurt(3);
  // 63 frames are 2.1 s, seven ticks, so a lifetime of 2 ends at -0.1. Without a running update
  // the number would stay.
  frames(63);
  EXPECT_TRUE(figure->numbers().empty()) << "the update runs again after a clean-up";
  figure->release();
}

}  // namespace

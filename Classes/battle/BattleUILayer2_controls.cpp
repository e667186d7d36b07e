// The battle HUD's controls: the joystick on the left half, the attack and
// skill buttons on the right half, the skills' sweeps and MP covers, the combo
// counter, the start countdown and the auto-fight toggle. Touches hold keys of
// the engine's key-state table; checkInput copies them into the simulation.
#include <cmath>
#include <cstdio>

#include "Classes/battle/BattleUILayer2.h"
#include "Classes/battle/CCbutton_controlUILayer.h"
#include "Classes/battle/CCfuben_startipUILayer.h"
#include "Classes/battle/battle_hud_resources.h"
#include "Classes/battle/battleman2.h"
#include "Classes/battle/joystick_sectors.h"
#include "Classes/data/CCDictTranslate.h"
#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "Classes/runtime/sound_manager.h"
#include "Classes/ui/displays/ArmatureDisplay.h"
#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "message_queue/singleton.h"
#include "platform/engine/action_instant.h"
#include "platform/engine/action_interval.h"
#include "platform/engine/action_progress.h"
#include "platform/engine/director.h"
#include "platform/engine/key_states.h"
#include "platform/engine/label_bmfont.h"
#include "platform/engine/menu_item.h"
#include "platform/engine/progress_timer.h"
#include "platform/engine/sprite.h"
#include "platform/engine/touch.h"

namespace {

// The first plays over a skill button once its sweep has run out, the second is shown while the
// auto-fight is on.
constexpr int kArmSkillReady = 54901, kArmAutoFight = 54153;
constexpr int kTextAutoFightLocked = 21878;
constexpr const char* kSkillCoverFrame = "sb15088.png";
constexpr const char* kAttackFrame = "ui07_buttom-attack.png";
constexpr const char* kAttackPressedFrame = "ui07_buttom-attack-p.png";
// The keys copied into the simulation's input bytes, in their order.
constexpr char kInputKeys[] = {'W', 'A', 'S', 'D', 'J', 'K', 'U', 'I', 'O', 'L', 'H'};
// The keys resetInput releases.
constexpr char kAllKeys[] = {'W', 'A', 'S', 'D', 'J', 'K', 'U', 'I', 'O', 'L', 'H', 'V', 'B', 'N', 'M'};
// The index is the slot number, so slot 0 holds U and slot 4 holds H. touch_began and
// release_skill_touch both go through this table, so that the key pressed is the one released.
constexpr char kSkillKeys[5] = {'U', 'I', 'O', 'L', 'H'};

// A reference into the shared table: what a touch writes stays held until something writes 0
// again, over as many frames as that takes.
unsigned char& key(char code) { return engine::key_states()[int(code)]; }

player_doc* doc() { return singleton_t<player_doc>::instance(); }

// Writes all four keys, so a direction missing from the bits is released in the same call. JOY_W |
// JOY_D holds W and D and frees A and S; 0 frees all four.
void set_direction_keys(int bits) {
  key('W') = (bits & JOY_W) ? 1 : 0;
  key('A') = (bits & JOY_A) ? 1 : 0;
  key('S') = (bits & JOY_S) ? 1 : 0;
  key('D') = (bits & JOY_D) ? 1 : 0;
}

// Node-space containment: 0 <= x < width and 0 <= y < height.
bool contains(const engine::Node* node, const engine::Point& world) {
  const engine::Point p = node->convertToNodeSpace(world);
  const engine::Size& size = node->getContentSize();
  return p.x >= 0 && p.x < size.width && p.y >= 0 && p.y < size.height;
}

// The MP cost of a skill attack record id, -1 when it has none.
int skill_mp_cost(int skill_id) {
  const skill_atk* skill = config_::get().find_skill(skill_id);
  // Both missing records, skill and attack, end in -1, which autoSkillState tells apart from a
  // real cost of 0.
  if (!skill) return -1;
  const atk_c* atk = config_::get().find_atk(skill->atk_id, "autoSkillState");
  return atk ? atk->mp : -1;
}

}  // namespace

// Looked up afresh on each call, so no role pointer is kept between frames. Null without a
// simulation or while its role map has no entry for the own id; callers must test it.
const CCRole* BattleUILayer2::own_role() const {
  if (!bm_) return nullptr;
  auto it = bm_->roles.find(bm_->me);
  return it == bm_->roles.end() ? nullptr : it->second;
}

// Must run before refresh_skill_icon, which needs the panel and the slot buttons found here. If
// the panel can't be created, the joystick still works and the slots stay empty.
void BattleUILayer2::initControlLayer() {
  control_node_ = engine::Node::create();
  control_layer_->addChild(control_node_, 1);
  engine::Sprite* pad = hud_sprite("joystick_pad.png");
  engine::Sprite* knob = hud_sprite("joystick_button.png");
  control_node_->addChild(pad, 1);
  control_node_->addChild(knob, 2);
  knob_ = knob;
  // The farthest the knob's centre may go with its edge still inside the pad. A pad 200 wide and a
  // knob 80 wide give 100 - 40 = 60.
  joystick_radius = pad->getContentSize().width / 2 - knob->getContentSize().width / 2;
  // A quarter of the squared radius is half the radius in distance: for a radius of 60 this is
  // 900, or 30 units from the centre. Kept squared so that no root is needed on each move.
  dead_zone_sq = joystick_radius * joystick_radius * 0.25f;
  min_centre = pad->getContentSize().width / 2;
  joystick_centre = engine::Point(150, 150);
  control_node_->setPosition(joystick_centre);
  // In mode 2 the joystick shows only while a finger holds it.
  control_node_->setVisible(joystick_mode != 2);

  const engine::Size win = engine::Director::instance()->getWinSize();
  CCbutton_controlUILayer* panel = CCbutton_controlUILayer::create();
  if (!panel) return;
  button_panel_ = panel;
  panel->setPosition(win.width - panel->getContentSize().width, 0);
  control_layer_->addChild(panel, 1);
  attack_button_ = panel->getChildByTag(CCbutton_controlUILayer::kTagAttack);
  for (int i = 0; i < 5; ++i) {
    skill_slot_view& slot = slots_[i];
    slot.button = panel->getChildByTag(i);
    // A slot without a button keeps its null pointers, and the methods that use the slots test for
    // them.
    if (!slot.button) continue;
    // Stays hidden until refresh_skill_icon finds the slot's skill among the learnt ones.
    slot.button->setVisible(false);
    slot.ready = createArmature(kArmSkillReady);
    if (slot.ready) {
      slot.ready->setVisible(false);
      panel->addChild(slot.ready, 3);
    }
    slot.label = engine::LabelBMFont::create("", "fnt/default.fnt");
    if (slot.label) panel->addChild(slot.label, 4);
  }
}

void BattleUILayer2::refresh_skill_icon() {
  const CCRole* role = own_role();
  if (!controls_on || !role || !button_panel_) return;
  const role_base_item* base = singleton_t<global_config_t>::instance()->get_role_base_item(unsigned(role->cfg));
  if (!base) return;
  const int skills[5] = {base->sk0, base->sk1, base->sk2, base->sk3, base->sk4};
  CCDictTranslate dict;
  for (int i = 0; i < 5; ++i) {
    skill_slot_view& slot = slots_[i];
    // A skill id of 0 means the role has nothing in this slot.
    if (skills[i] == 0 || !slot.button) continue;
    engine::SpriteFrame* frame = ui_sprite_frame(dict.get_icon_file_name(unsigned(skills[i]), 2, 0));
    auto* button = dynamic_cast<engine::Sprite*>(slot.button);
    if (!frame || !button) continue;
    button->setDisplayFrame(frame);
    // The overlays become siblings of the button in the panel, so its position serves them
    // unchanged. They stack as cover 2, sweep and ready effect 3, label 4.
    const engine::Point at = slot.button->getPosition();
    slot.sweep = engine::ProgressTimer::create(hud_sprite(kSkillCoverFrame));
    slot.sweep->getSprite()->setColor(engine::Color3B(50, 50, 50));
    slot.sweep->setType(engine::ProgressTimer::Type::kRadial);
    slot.sweep->setPercentage(0);
    // Created before the learnt check and shown only after it. A skill not learnt thus has a sweep
    // that stays invisible, which skill_progress_over relies on, and no cover, which
    // autoSkillState relies on.
    slot.sweep->setVisible(false);
    slot.sweep->setPosition(at);
    button_panel_->addChild(slot.sweep, 3);
    if (slot.ready) slot.ready->setPosition(at);
    bool learnt = false;
    for (const skill_info& s : doc()->data.own.skills) {
      if (s.word3 == unsigned(skills[i]) && s.word2 == 0) learnt = true;
    }
    if (!learnt) continue;
    slot.button->setVisible(true);
    slot.sweep->setVisible(true);
    slot.cover = hud_sprite(kSkillCoverFrame);
    slot.cover->setPosition(at);
    slot.cover->setVisible(false);
    button_panel_->addChild(slot.cover, 2);
  }
}

void BattleUILayer2::autoSkillState() {
  const CCRole* role = own_role();
  if (!controls_on || !role || !role->entry) return;
  if (!singleton_t<global_config_t>::instance()->get_role_base_item(unsigned(role->cfg))) return;
  for (int i = 0; i < 5; ++i) {
    skill_slot_view& slot = slots_[i];
    // No cover means the skill is not learnt; -1 marks a slot without a skill.
    if (!slot.cover || role->entry->skill[i] == -1) continue;
    const int cost = skill_mp_cost(role->entry->skill[i]);
    // Covered also when the MP just equals the cost.
    slot.cover->setVisible(cost >= 0 && float(cost) >= role->stats.mp);
  }
}

// Starts the cooldown display for the own role only; skills of other roles and slots outside 0 to
// 4 are ignored.
void BattleUILayer2::onSkill(int role_id, int slot_index) {
  if (!controls_on || !bm_ || role_id != bm_->me || slot_index < 0 || slot_index > 4) return;
  const CCRole* role = own_role();
  skill_slot_view& slot = slots_[slot_index];
  if (!role || !slot.sweep) return;
  float d = role->skills[slot_index].cd;
  // The sweep lasts at least a second, so a cooldown of 0.4 is still drawn as 1.
  if (d < 1.0f) d = 1.0f;
  // An earlier sweep still running would otherwise reach its callback and show the ready effect in
  // the middle of the new cooldown.
  slot.sweep->stopAllActions();
  slot.sweep->runAction(engine::Sequence::create(
      {engine::ProgressFromTo::create(d, 100, 0),
       engine::CallFuncN::create([this](engine::Node* node) { skill_progress_over(node); })}));
  if (slot.ready) slot.ready->setVisible(false);
}

void BattleUILayer2::skill_progress_over(engine::Node* sweep) {
  for (skill_slot_view& slot : slots_) {
    // The slot is found by comparing node pointers, since the callback gets only the node.
    if (slot.sweep != sweep || !sweep->isVisible() || !slot.ready) continue;
    slot.ready->play("idle");
    slot.ready->setVisible(true);
  }
}

void BattleUILayer2::initEffectLayer() {
  const engine::Size win = engine::Director::instance()->getWinSize();
  combo_node_ = engine::Node::create();
  combo_node_->setPosition(win.width - 200, win.height * 0.7f);
  combo_node_->setVisible(false);
  control_layer_->addChild(combo_node_, 3);
  combo_bg_ = hud_sprite("ui07_lianji_bg.png");
  combo_node_->addChild(combo_bg_);
  engine::Sprite* caption = hud_sprite("ui07_lianji_t.png");
  caption->setAnchorPoint(engine::Point(0, 0.5f));
  caption->setPosition(50, 0);
  combo_node_->addChild(caption, 1);
  combo_label_ = engine::LabelBMFont::create("1", "fnt/combo_num.fnt");
  if (combo_label_) {
    // With the anchor at 0.8, extra digits widen the number mostly to the left, away from the
    // caption on its right.
    combo_label_->setAnchorPoint(engine::Point(0.8f, 0.5f));
    combo_label_->setPosition(20, 10);
    combo_node_->addChild(combo_label_, 2);
  }
}

void BattleUILayer2::showCombo(int count) {
  if (!combo_node_) return;
  char number[16];
  std::snprintf(number, sizeof number, "%d", count);
  if (combo_label_) combo_label_->setString(number);
  combo_node_->setVisible(true);
  // Hits can follow each other faster than the 0.13 s pulse. Stopping it and going back to scale 1
  // keeps two pulses from pulling at the same node.
  combo_bg_->stopAllActions();
  combo_bg_->setScale(1.0f);
  combo_bg_->runAction(
      engine::Sequence::create({engine::ScaleTo::create(0.03f, 1.5f), engine::ScaleTo::create(0.1f, 1.0f)}));
}

void BattleUILayer2::hideCombo() {
  if (combo_node_ && combo_node_->isVisible()) combo_node_->setVisible(false);
}

// Called twice for a countdown: with true to show it, with false to end it and open the fight.
// Until the second call checkInput copies no keys and the joystick presses none.
void BattleUILayer2::count_down(bool start) {
  if (start) {
    countdown_shown = 1;
    // With the guide skipped the animation is not played, and the simulation's own countdown and
    // pending wave are zeroed here instead.
    if (guide_skip == 1) {
      if (countdown_) countdown_->setVisible(false);
      if (bm_) {
        bm_->countdown = 0;
        bm_->wave_pending = 0;
      }
    } else {
      if (countdown_) {
        countdown_->play("123GO");
        countdown_->setVisible(true);
      }
      if (bm_ && bm_->mode == 10) {
        if (engine::Node* skip = getChildByTag(kTagSkipMenu)) skip->setVisible(true);
      }
    }
    start_timer(kTimerCountdownSound, 1700);
    return;
  }
  if (countdown_) countdown_->setVisible(false);
  // The phase lets the joystick and checkInput work; skill_touch_on on the next line opens the
  // right half of the screen.
  hud_phase = kPhaseFight;
  skill_touch_on = 1;
  if (bm_) {
    bm_->key_enter(0);
    if (bm_->mode == 10) {
      // Both ends are included, so this covers six role ids.
      for (int id = 10000; id <= 10005; ++id) bm_->enable_enemy_ai(id, false);
    }
    // The first guide holds the enemies until its last step; the stored
    // switch stays on, so that the later waves act.
    if (first_guide) bm_->switch_enemy_ai(false);
  }
  // The hurt reports begin within the first second, drawn from the battle's generator.
  start_server_schedules(bm_ ? int(bm_->get_cache_rand(4) % 1000) : 0);
  script_running = 1;
  if (star_panel_) star_panel_->start_count();
}

void BattleUILayer2::show_go(bool show) {
  // The same armature serves the countdown and this sign, so whichever played last is what shows.
  if (!countdown_) return;
  if (show) countdown_->play("GO");
  countdown_->setVisible(show);
}

void BattleUILayer2::play_go_sound() { singleton_t<sound_manager_t>::instance()->play_effect(512, false); }

void BattleUILayer2::ccTouchesBegan(const std::vector<engine::Touch*>& touches) {
  for (engine::Touch* touch : touches) touch_began(touch);
}

void BattleUILayer2::touch_began(engine::Touch* touch) {
  if (hud_phase == kPhaseResult) {
    // Touches in the first three seconds of the result are ignored, so that a finger still busy
    // from the fight does not close it.
    if (after_result_seconds > kTouchAfterResult) {
      start_timer(kTimerLeave, 1000);
      // The phase change makes further touches fall out at the next check, so the leave timer is
      // started once.
      hud_phase = kPhaseLeaving;
    }
    return;
  }
  if (hud_phase > kPhaseFight || !controls_on) return;
  const engine::Point p = touch->getLocation();
  const engine::Size win = engine::Director::instance()->getWinSize();
  if (p.x < win.width / 2) {
    // A second finger on the left half takes the joystick over; moves of the first one no longer
    // count.
    joystick_touch_id = touch->getID();
    // In these modes the pad jumps under the finger. The offset is then zero, so no direction is
    // pressed before the finger moves. Otherwise the pad stays put and the touch itself already
    // gives a direction.
    if (joystick_mode == 1 || joystick_mode == 2) {
      knob_->setPosition(0, 0);
      control_node_->setPosition(p);
      control_node_->setVisible(true);
      joystick_centre = p;
    } else {
      onJoyStickMove(p);
    }
    return;
  }
  if (!skill_touch_on) return;
  skill_touch_id = touch->getID();
  bool on_skill = false;
  for (int i = 0; i < 5; ++i) {
    skill_slot_view& slot = slots_[i];
    if (!slot.button || !slot.button->isVisible() || !contains(slot.button, p)) continue;
    key(kSkillKeys[i]) = 1;
    // Remembers which key this touch holds, because the finger may be lifted far away from the
    // button.
    slot.pressed = 1;
    on_skill = true;
  }
  // A touch anywhere on the right half that misses the visible skill buttons is an attack, not
  // just one on the attack button.
  if (!on_skill) {
    key('J') = 1;
    show_attack_frame(kAttackPressedFrame);
  }
}

void BattleUILayer2::show_attack_frame(const char* frame) {
  auto* button = dynamic_cast<engine::Sprite*>(attack_button_);
  if (!button) return;
  if (engine::SpriteFrame* f = ui_sprite_frame(frame)) button->setDisplayFrame(f);
}

void BattleUILayer2::ccTouchesMoved(const std::vector<engine::Touch*>& touches) {
  if (!controls_on) return;
  for (engine::Touch* touch : touches) {
    // Only the joystick follows a moving finger; sliding from one skill button to another changes
    // nothing.
    if (touch->getID() == joystick_touch_id) onJoyStickMove(touch->getLocation());
  }
}

void BattleUILayer2::ccTouchesEnded(const std::vector<engine::Touch*>& touches) {
  for (engine::Touch* touch : touches) touch_ended(touch);
}

// A touch taken away by the system must free its keys too, or the role would go on running or
// attacking.
void BattleUILayer2::ccTouchesCancelled(const std::vector<engine::Touch*>& touches) { ccTouchesEnded(touches); }

void BattleUILayer2::touch_ended(engine::Touch* touch) {
  if (!controls_on || hud_phase > kPhaseFight) return;
  if (touch->getID() == joystick_touch_id) {
    if (hud_phase == kPhaseFight) set_direction_keys(0);
    release_joystick();
    joystick_touch_id = -1;
  }
  if (touch->getID() == skill_touch_id) release_skill_touch();
}

// Changes only what is drawn; the direction keys are the caller's to clear. In mode 1 the pad
// stays where it was last touched.
void BattleUILayer2::release_joystick() {
  if (!control_node_) return;
  if (joystick_mode == 2) {
    control_node_->setVisible(false);
  } else {
    knob_->setPosition(0, 0);
  }
}

void BattleUILayer2::release_skill_touch() {
  for (int i = 0; i < 5; ++i) {
    if (!slots_[i].pressed) continue;
    key(kSkillKeys[i]) = 0;
    slots_[i].pressed = 0;
  }
  skill_touch_id = -1;
  // Released whether the touch was an attack or a skill, since only one touch is tracked on the
  // right half.
  key('J') = 0;
  show_attack_frame(kAttackFrame);
}

void BattleUILayer2::onJoyStickMove(const engine::Point& p) {
  if (hud_phase != kPhaseFight || !control_node_) return;
  const float dx = p.x - joystick_centre.x, dy = p.y - joystick_centre.y;
  const float r2 = dx * dx + dy * dy;
  const float a = joystick_angle(dx, dy);
  if (r2 <= joystick_radius * joystick_radius) {
    knob_->setPosition(dx, dy);
  } else {
    // The point on the rim in the finger's direction. With a radius of 60 and the finger 120 to
    // the right it is (60, 0). In mode 2 a centre at x 150 then moves to 270 - 60 = 210, so that
    // the finger ends up exactly on the rim.
    const engine::Point rim(std::cos(a) * joystick_radius, std::sin(a) * joystick_radius);
    if (joystick_mode == 2) {
      // The joystick follows the finger, but never closer to the corner than its own half.
      joystick_centre = engine::Point(p.x - rim.x, p.y - rim.y);
      if (joystick_centre.x < min_centre) joystick_centre.x = min_centre;
      if (joystick_centre.y < min_centre) joystick_centre.y = min_centre;
      control_node_->setPosition(joystick_centre);
    }
    knob_->setPosition(rim);
  }
  // Cleared before the dead-zone test, so that moving back to the middle stops the role. The knob
  // still follows the finger there.
  set_direction_keys(0);
  if (r2 < dead_zone_sq) return;
  set_direction_keys(joystick_keys(a));
}

void BattleUILayer2::checkInput() {
  if (!bm_ || hud_phase != kPhaseFight) return;
  // The position in kInputKeys is the index in the simulation: 0 is W, 4 is J, 10 is H. Changing
  // that order changes what each key does.
  for (std::size_t i = 0; i < sizeof kInputKeys; ++i) bm_->keys[i] = key(kInputKeys[i]) ? 1 : 0;
}

// The touch ids are kept, so a finger still on the joystick presses its direction again with its
// next move during the fight.
void BattleUILayer2::resetInput() {
  for (char code : kAllKeys) key(code) = 0;
  if (controls_on) release_joystick();
}

void BattleUILayer2::onToggleMEAI(engine::MenuItem* item) {
  if (hud_phase > kPhaseFight || !bm_) return;
  auto* toggle = dynamic_cast<engine::MenuItemToggle*>(item);
  // Open when debug0 is set, or when is_in_section says no for the current map.
  const bool unlocked = singleton_t<global_config_t>::instance()->custom.debug0 != 0 ||
                        !doc()->is_in_section(0, bm_->map_id, 0);
  if (!unlocked) {
    doc()->show_float_message(kTextAutoFightLocked);
    // The tap moved the toggle on; moving it on once more undoes it.
    if (toggle && !toggle->getSubItems().empty()) {
      // With two items and index 1 this gives (1 + 1) % 2 = 0; the modulo keeps the index in range
      // for any number of items.
      toggle->setSelectedIndex((toggle->getSelectedIndex() + 1) % unsigned(toggle->getSubItems().size()));
    }
    return;
  }
  bm_->switch_ai();
  // Created on first use and kept afterwards. The simulation has already switched by now, so a
  // missing armature costs only the display.
  if (!auto_fight_) {
    auto_fight_ = createArmature(kArmAutoFight);
    if (!auto_fight_) return;
    const engine::Size win = engine::Director::instance()->getWinSize();
    auto_fight_->setPosition(win.width / 2, win.height - 200);
    addChild(auto_fight_, kZAutoFight);
    auto_fight_->play("tuoguan");
  }
  // Read after switch_ai, so the effect follows the simulation's state rather than the toggle's
  // index.
  auto_fight_->setVisible(bm_->auto_fight != 0);
}

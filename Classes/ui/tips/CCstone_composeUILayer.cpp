/*
 * Runs the upgrade of one stone to its next quality. refresh derives target, price and counts from
 * the stone and the bag; the buttons test the shortage against the same recipe, and compose sends
 * the request and locks them. The answer comes in through OnWndMsg and on_server, which unlocks
 * the buttons and refreshes again. A quick compose with stones missing goes through a message box
 * first and continues in onMessageBoxCmd.
 */
#include "Classes/ui/tips/CCstone_composeUILayer.h"

#include <algorithm>
#include <string>

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "Classes/protocol/messages_items.h"
#include "Classes/runtime/sound_manager.h"
#include "Classes/ui/boxes/CMessagebox.h"
#include "Classes/ui/displays/ArmatureDisplay.h"
#include "Classes/ui/tips/CCcomposeUILayer.h"
#include "Classes/ui/tips/CCsimple_itemUILayer.h"
#include "Classes/ui/tips/compose_common.h"
#include "Classes/ui/tips/tip_fill.h"
#include "Classes/ui/widgets/CCButtonBase.h"
#include "Classes/ui/widgets/CCMyitemSprite.h"
#include "message_queue/package_header.h"
#include "message_queue/singleton.h"
#include "message_queue/text_helpers.h"
#include "message_queue/thread_log.h"

using compose_common::held;
using tip_fill::text;

namespace {

player_doc* doc() { return singleton_t<player_doc>::instance(); }
const global_config_t* config() { return singleton_t<global_config_t>::instance(); }

constexpr unsigned kComposeAnswer = 0x2033, kNewItem = 0x202b;

}  // namespace

CCstone_composeUILayer* CCstone_composeUILayer::create() { return create_ui_screen<CCstone_composeUILayer>(kTemplateId); }

CCstone_composeUILayer* CCstone_composeUILayer::open_over(int notify, int stone) {
  auto* window = dynamic_cast<engine::Node*>(CCWnd::FromHandle(notify));
  engine::Node* parent = window ? window->getParent() : nullptr;
  if (!parent) {
    LOG_WARN("stone compose: notify window %d is gone, nothing opens", notify);
    return nullptr;
  }
  CCstone_composeUILayer* dialog = create();
  if (!dialog) return nullptr;
  dialog->doModal(parent, false, 10);
  // A cell switches its icon's tips and level off in onEnter, so update_info, which turns them on,
  // has to run after the cells have entered.
  dialog->update_info(stone);
  return dialog;
}

bool CCstone_composeUILayer::init() {
  if (!CCUILayer::init()) return false;
  AddToMessageWnd();
  return true;
}

engine::Node* CCstone_composeUILayer::create_sub_layer(int template_id, int tag) {
  // Catches just the two item cells, so that they can be reached later without a search; other
  // sub-layers are left to the base class.
  if (template_id != CCsimple_itemUILayer::kTemplateId || (tag != kSourceCell && tag != kResultCell)) {
    return CCUILayer::create_sub_layer(template_id, tag);
  }
  CCsimple_itemUILayer* c = CCsimple_itemUILayer::create();
  (tag == kSourceCell ? m_source : m_result) = c;
  return c;
}

CCsimple_itemUILayer* CCstone_composeUILayer::cell(int index) const {
  return index == kSourceCell ? m_source : index == kResultCell ? m_result : nullptr;
}

void CCstone_composeUILayer::update_info(int stone) {
  m_stone = stone;
  for (CCsimple_itemUILayer* c : {m_source, m_result}) {
    CCMyitemSprite* icon = c ? c->icon() : nullptr;
    if (!icon) continue;
    icon->enable_tips(true);
    icon->show_level(true);
    icon->show_amount(false);
  }
  refresh();
}

// The stone's socket kind is its record's first socket word; the target is
// the gem of that kind one quality up.
void CCstone_composeUILayer::refresh() {
  const item_base_item* stone = tip_fill::item(m_stone);
  // An unknown stone leaves the former target, price and labels in place.
  if (!stone) return;
  const int quality = config()->get_item_quality(unsigned(m_stone));
  // A stone of quality 3 looks for the gem of its kind at quality 4.
  m_target = config()->get_diamond_dict(stone->sb0, quality + 1);
  if (m_source) m_source->set_dict(m_stone);
  // The result cell takes its id from the slot update row, while names, price and recipe go by
  // m_target, so the two tables have to agree on the next gem.
  if (const config_update_slot_row* row = config()->get_slot_update_rule_ex(stone->sb0, quality + 1)) {
    if (m_result) {
      m_result->set_dict(row->id);
      m_result->set_label(std::to_string(held(row->id)));
    }
  }
  tip_fill::set_text(this, kTagSourceName, tip_fill::name(m_stone));
  tip_fill::set_text(this, kTagTargetName, tip_fill::name(m_target));
  const config_compose_item* rule = compose_common::rule_of(m_target);
  // Without a recipe the price reads 0, and the source label below keeps its former text.
  m_price = rule ? compose_common::quick_price(*rule) : 0;
  tip_fill::set_number(this, kTagPrice, m_price);
  if (!rule || !m_source) return;
  const int count = std::min<int>(rule->material_count, compose_material_capacity);
  for (int i = 0; i < count; ++i) {
    if (rule->materials[i].id != m_stone) continue;
    // Needed before held: a recipe asking for 3 with 5 in the bag reads "3/5".
    m_source->set_label(std::to_string(rule->materials[i].amount) + "/" + std::to_string(held(m_stone)));
  }
}

int CCstone_composeUILayer::check_material_enough() const {
  const config_compose_item* rule = compose_common::rule_of(m_target);
  if (!rule) return -1;
  const int count = std::min<int>(rule->material_count, compose_material_capacity);
  for (int i = 0; i < count; ++i) {
    // Needing 3 and holding 1 gives 2; holding 5 gives -2, raised to 0 so that a surplus is not
    // mistaken for the -1 of a missing recipe. Other materials of the recipe are not looked at.
    if (rule->materials[i].id == m_stone) return std::max(0, int(rule->materials[i].amount) - held(m_stone));
  }
  return -1;
}

void CCstone_composeUILayer::compose(int quick) {
  doc()->compose_item(m_target, quick);
  // Both buttons stay off until the compose answer arrives, which keeps a second click from
  // sending the request twice.
  enable_buttons(false);
}

void CCstone_composeUILayer::enable_buttons(bool on) {
  for (int command : {kCmdCompose, kCmdQuick}) {
    if (CCButtonBase* b = getButtonByCmd(command)) b->setEnabled(on);
  }
}

long CCstone_composeUILayer::onButtonClicked(long command, long tag) {
  if (command != kCmdCompose && command != kCmdQuick) return CCUILayer::onButtonClicked(command, tag);
  const int missing = check_material_enough();
  // The order of the tests matters: with enough stones both buttons send the plain request, so the
  // quick one asks for money only when stones are missing. The plain button stops at a short
  // message instead.
  if (missing < 0) {
    LOG_WARN("stone compose: stone %d has no recipe to the next quality", m_stone);
  } else if (missing == 0) {
    compose(0);
  } else if (command == kCmdCompose) {
    doc()->show_float_message(tip_fill::text_with(CCcomposeUILayer::kTextShort, tip_fill::name(m_stone)).c_str(), 0);
  } else if (doc()->data.own.kernel.counter_0x2 < unsigned(m_price)) {
    doc()->show_float_message(CCcomposeUILayer::kTextNoMoney);
  } else {
    char ask[512];
    // Filled in two passes over one buffer: the price first, then the target's name.
    replace_string(ask, sizeof ask, text(CCcomposeUILayer::kTextQuickAsk), "#p0#", std::to_string(m_price).c_str());
    replace_string(ask, sizeof ask, ask, "#p1#", text(m_target));
    CMessagebox::MessageBox(GetHandle(), text(CCcomposeUILayer::kTextTitle), ask, 1, nullptr, 0);
  }
  return 1;
}

long CCstone_composeUILayer::onMessageBoxCmd(long answer, long) {
  // Other answers need no clean-up, since the buttons are switched off in compose and not when the
  // question is asked.
  if (answer == 0) compose(1);
  return 1;
}

void CCstone_composeUILayer::on_server(unsigned id, const void* body) {
  if (id == kComposeAnswer) {
    // The body is cast on the strength of the message id alone, so the id has to be tested first.
    if (static_cast<const CComposeItemResponse*>(body)->result == 0) {
      singleton_t<sound_manager_t>::instance()->play_effect(CCcomposeUILayer::kSoundComposed, false);
      if (auto* effect = dynamic_cast<ArmatureDisplay*>(getChildByTag(kTagArmature))) {
        effect->setVisible(true);
        effect->play("idle");
      }
    }
    // Done for a failed compose too, or the dialog would stay locked.
    enable_buttons(true);
  }
  // A new item can change the held counts without a compose, so it refreshes the labels as well.
  if (id == kComposeAnswer || id == kNewItem) refresh();
}

long CCstone_composeUILayer::OnWndMsg(unsigned message, long wparam, long lparam) {
  // wparam carries the header and lparam the body; both are needed. The message still goes on to
  // the base class afterwards.
  if (message == WM_SERVER_MESSAGE && wparam && lparam) {
    on_server(reinterpret_cast<const PHDR*>(wparam)->id, reinterpret_cast<const void*>(lparam));
  }
  return CCUILayer::OnWndMsg(message, wparam, lparam);
}

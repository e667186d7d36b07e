/*
 * Fills the tracker rows and the role head from the player document and turns a tap on a row into
 * a message to the HUD. set_task reads one task slot, builds its two texts and writes them into
 * child nodes found by tag. A tap stores the row's slot in the document and then notifies the
 * nearest entrance window above it. The head's refresh rewrites everything except the clock, which
 * has its own timer, started when the head enters the scene. A tag that is absent or holds another
 * kind of node is passed over silently, so a changed template shows up as missing text.
 */
#include "Classes/flow/hud_task_tracker.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "Classes/ui/widgets/CCListLayer.h"
#include "engine_ext/window_functions.h"
#include "message_queue/singleton.h"
#include "message_queue/text_helpers.h"
#include "platform/engine/progress_timer.h"
#include "platform/engine/protocols.h"
#include "platform/engine/sprite.h"

namespace {

player_doc* doc() { return singleton_t<player_doc>::instance(); }
const char* text(int id) { return singleton_t<global_config_t>::instance()->get_string(unsigned(id)); }

constexpr unsigned kMsgTaskAction = 1295;
constexpr int kClockTimer = 1;

// dynamic_cast turns a null node or one that is no label into null, so both read as an empty
// string.
std::string label_text(const engine::Node* node) {
  auto* label = dynamic_cast<const engine::LabelProtocol*>(node);
  return label ? label->getString() : std::string();
}

void set_label(engine::Node* node, const std::string& value) {
  if (auto* label = dynamic_cast<engine::LabelProtocol*>(node)) label->setString(value.c_str());
}

// The result is built in a local buffer of 1024 bytes, terminator included, before the string is
// returned. A caller may therefore pass the c_str() of the very string it assigns the result to,
// as condition_text does.
std::string replaced(const char* source, const char* find, const std::string& with) {
  char out[1024];
  replace_string(out, sizeof out, source, find, with.c_str());
  return out;
}

// The HUD above a node: the first ancestor that is an entrance window.
engine::Node* hud_of(engine::Node* node) {
  // The search starts at the parent, so the node itself never counts as its own HUD; a row outside
  // any entrance window gets null and its tap sends nothing.
  for (engine::Node* n = node ? node->getParent() : nullptr; n; n = n->getParent()) {
    if (n->HasStyle(WS_ENTRANCE)) return n;
  }
  return nullptr;
}

}  // namespace

// ---- rows -----------------------------------------------------------------------

CCtask_item2UILayer* CCtask_item2UILayer::create() { return create_ui_screen<CCtask_item2UILayer>(kTemplateId); }

bool CCtask_item2UILayer::init() {
  if (!CCUILayer::init()) return false;
  m_flags |= kClickSlop;
  slot_ = -1;
  return true;
}

// A row that comes back from the cache would otherwise keep its former slot, and get_task could
// return it for a task it no longer shows.
void CCtask_item2UILayer::reInit() {
  CCUILayer::reInit();
  slot_ = -1;
}

// Puts type, title and state together. With task type 0, state 1, unlock level 10 and player level
// 5, the result is "[", text 21209, "]", the title, "(10", text 21183 and ")".
std::string CCtask_item2UILayer::title_text(const task_data_t& task, unsigned state, int level) {
  std::string state_text;
  switch (state) {
    case 1:
      // Reaching the unlock level exactly counts as unlocked, since only a lower level gets the
      // number.
      if (level < task.m_unlock_level) {
        state_text = std::to_string(task.m_unlock_level) + text(21183);
      } else {
        state_text = text(21152);
      }
      break;
    case 2:
      state_text = text(21153);
      break;
    case 3:
      state_text = text(21154);
      break;
    default:
      state_text = text(21183);
      break;
  }
  const std::string type = text(task.m_task_type == 0 ? 21209 : 21210);
  return "[" + type + "]" + text(task.m_title) + "(" + state_text + ")";
}

std::string CCtask_item2UILayer::condition_text(const task_data_t& task, unsigned state, unsigned progress) {
  std::string out;
  // A key of 0 stands for a count of 1 in the texts of types 2 to 4; type 1 uses the same field as
  // a map id instead.
  const int count = task.m_condition_key == 0 ? 1 : task.m_condition_key;
  switch (task.m_condition_type) {
    case 1: {
      const map_item* stage = singleton_t<global_config_t>::instance()->get_map_item(unsigned(task.m_condition_key));
      // An unknown map leaves the name empty but keeps the rest of the sentence.
      out = replaced(text(21205), "#p1#", stage ? text(stage->name) : "");
      out = replaced(out.c_str(), "#p0#", std::to_string(task.m_condition_pv0));
      break;
    }
    case 2:
    case 3:
    case 4:
      // The three types use consecutive texts: 2 gives 21206, 3 gives 21207 and 4 gives 21208.
      out = replaced(text(21206 + task.m_condition_type - 2), "#p0#", std::to_string(count));
      break;
    default:
      out = text(task.m_desc);
      break;
  }
  // Progress is shown only in state 2 and for a target above 1, for example "(3/5)"; a single-step
  // task gets no counter.
  if (state == 2 && task.m_condition_pv0 > 1) {
    out += "(" + std::to_string(progress) + "/" + std::to_string(task.m_condition_pv0) + ")";
  }
  return out;
}

// The slot is stored before the checks, so get_task finds the row even when the slot holds no
// known task; the labels then stay as they were.
void CCtask_item2UILayer::set_task(int slot) {
  slot_ = slot;
  player_doc* d = doc();
  if (slot < 0 || slot >= player_data::kTaskSlots) return;
  const task_slot& s = d->data.tasks[slot];
  const task_data_t* task = d->get_task_data(s.task_id);
  if (!task) return;
  const int level = d->quick.m_level;
  engine::Node* title = getChildByTag(kTagTitle);
  set_label(title, title_text(*task, s.state, level));
  set_label(getChildByTag(kTagCondition), condition_text(*task, s.state, s.word4));
  // Only the title is tinted: red while the level is too low in state 1, green in state 2, yellow
  // in state 3 and white otherwise.
  engine::Color3B colour(255, 255, 255);
  if (s.state == 1 && level < task->m_unlock_level) colour = engine::Color3B(255, 0, 0);
  if (s.state == 2) colour = engine::Color3B(0, 255, 0);
  if (s.state == 3) colour = engine::Color3B(255, 255, 0);
  if (auto* rgb = dynamic_cast<engine::RGBAProtocol*>(title)) rgb->setColor(colour);
}

long CCtask_item2UILayer::onButtonClicked(long command, long tag) {
  if (command != kRowCommand) return CCUILayer::onButtonClicked(command, tag);
  // Stored before the message goes out, so that whoever handles it can already read the tapped
  // slot from the document.
  doc()->tracker_row_tapped = slot_;
  if (engine::Node* hud = hud_of(this)) hud->SendMessage(kMsgTaskAction, slot_, 0);
  return 0;
}

std::string CCtask_item2UILayer::title() const { return label_text(getChildByTag(kTagTitle)); }
std::string CCtask_item2UILayer::condition() const { return label_text(getChildByTag(kTagCondition)); }

// ---- tracker --------------------------------------------------------------------

CCtask_main2UILayer* CCtask_main2UILayer::create() { return engine::create_node<CCtask_main2UILayer>(); }

bool CCtask_main2UILayer::init() {
  if (!CCUILayer::init()) return false;
  // Its rows talk to the HUD, not to the tracker.
  ModifyStyle(WS_FRAME, 0);
  return true;
}

CCListLayer* CCtask_main2UILayer::list() const { return dynamic_cast<CCListLayer*>(getChildByTag(0)); }

CCtask_item2UILayer* CCtask_main2UILayer::get_task(int slot) const {
  CCListLayer* rows = list();
  // Rows without a task carry slot -1, so a negative slot is refused here rather than matched with
  // one of them.
  if (!rows || slot < 0) return nullptr;
  for (engine::Node* item : rows->getContainer()->getChildren()) {
    auto* row = dynamic_cast<CCtask_item2UILayer*>(item);
    if (row && row->slot() == slot) return row;
  }
  return nullptr;
}

// ---- role head ------------------------------------------------------------------

CCmaster_role_layerUILayer* CCmaster_role_layerUILayer::create() {
  return engine::create_node<CCmaster_role_layerUILayer>();
}

// Amounts are cut, not rounded: 9999 stays "9999", 56789 becomes "5" with text 21143, and
// 123456789 becomes "1" with text 21144.
std::string CCmaster_role_layerUILayer::money_text(unsigned long long money) {
  constexpr unsigned long long kHundredMillion = 100000000, kTenThousand = 10000;
  if (money >= kHundredMillion) return std::to_string(money / kHundredMillion) + text(21144);
  if (money < kTenThousand) return std::to_string(money);
  return std::to_string(money / kTenThousand) + text(21143);
}

std::string CCmaster_role_layerUILayer::second_currency_text(unsigned value) {
  if (value < 10000) return std::to_string(value);
  return std::to_string(value / 10000) + text(21143);
}

float CCmaster_role_layerUILayer::stamina_percent(unsigned stamina, unsigned maximum) {
  if (maximum == 0) return 0;
  // The conversion to float comes before the multiplication, so a large stamina cannot wrap around
  // as an unsigned product. 30 of 120 gives 25, while 150 of 120 is held at 100.
  return std::min(100.0f, float(stamina) * 100 / float(maximum));
}

void CCmaster_role_layerUILayer::set_text(int tag, const std::string& value) { set_label(getChildByTag(tag), value); }

std::string CCmaster_role_layerUILayer::text_of(int tag) const { return label_text(getChildByTag(tag)); }

float CCmaster_role_layerUILayer::stamina_percentage() const {
  auto* bar = dynamic_cast<engine::ProgressTimer*>(getChildByTag(kTagStaminaBar));
  // -1 tells a missing bar apart from an empty one at 0.
  return bar ? bar->getPercentage() : -1;
}

void CCmaster_role_layerUILayer::refresh() {
  player_doc* d = doc();
  const player_kernel_info& head = d->data.own.kernel;
  set_text(kTagMoney, money_text(head.value64));
  set_text(kTagSecond, second_currency_text(head.counter_0x2));
  const unsigned stamina = d->data.tmp.B[0];
  // A negative maximum is raised to 0 before the conversion, which would otherwise turn it into a
  // huge unsigned number.
  const unsigned maximum = unsigned(std::max(0, d->vip_row.tl));
  set_text(kTagStamina, std::to_string(stamina) + "/" + std::to_string(maximum));
  if (auto* bar = dynamic_cast<engine::ProgressTimer*>(getChildByTag(kTagStaminaBar))) {
    bar->setPercentage(stamina_percent(stamina, maximum));
  }
  set_text(kTagVip, std::to_string(head.vip_level));
  set_text(kTagLevel, std::to_string(d->quick.m_level));
  set_text(kTagCombat, std::to_string(d->quick.m_comat_all));
  char frame[64];
  std::snprintf(frame, sizeof frame, "ui02_rb%u_r.png", d->quick.m_general_dict);
  // Without a frame for this general the portrait keeps its present picture.
  if (engine::SpriteFrame* portrait = ui_sprite_frame(frame)) {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(getChildByTag(kTagPortrait))) sprite->setDisplayFrame(portrait);
  }
}

void CCmaster_role_layerUILayer::onEnter() {
  CCUILayer::onEnter();
  // The timer's first tick comes only after a full period, so the clock is written once at entry
  // to avoid showing the template's text until then.
  refresh_clock();
  SetTimer(kClockTimer, 1000);
}

void CCmaster_role_layerUILayer::refresh_clock() {
  const time_t now = get_cache_time().tv_sec;
  struct tm local;
  localtime_r(&now, &local);
  char clock[16];
  std::strftime(clock, sizeof clock, "%H:%M", &local);
  set_text(kTagClock, clock);
}

long CCmaster_role_layerUILayer::OnWndMsg(unsigned message, long wparam, long lparam) {
  if (message == WM_TIMER_MSG && wparam == kClockTimer) {
    refresh_clock();
    return 0;
  }
  return CCUILayer::OnWndMsg(message, wparam, lparam);
}

/*
 * Fills the result panel of an activity from the server's reward answer. init looks up the header,
 * own and second rows and the list among the panel's children, and onEnter centres the window and
 * writes the column titles. update_reward then puts the answer into the two fixed rows and adds
 * one list row per ranked entry. A row or list that was not found stays null, so each use tests it
 * first. Closing the panel tells the parent HUD to leave.
 */
#include "Classes/battle/CCactivity_resultUILayer.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

#include "Classes/battle/CCactivity_result_itemUILayer.h"
#include "Classes/battle/battle_result_resources.h"
#include "Classes/data/global_config.h"
#include "Classes/protocol/messages_battle.h"
#include "Classes/ui/widgets/CCListLayer.h"
#include "message_queue/singleton.h"

namespace {

// The kind is added to kTextReward, so kinds 1 to 10 use the texts 12901 to 12910. Kind 2
// therefore shares 12902 with the second row.
constexpr int kTextReward = 12900, kTextSecondReward = 12902;
constexpr unsigned kFirstKind = 1, kLastKind = 10;
// The colour table's rank list: five rank colours, a common one, the own row's and the second row's.
constexpr int kRankColours = 5, kCommonColour = 5, kOwnColour = 6, kSecondColour = 7;

global_config_t* config() { return singleton_t<global_config_t>::instance(); }

engine::Color3B rank_colour(int index) {
  const auto& list = config()->color.rank;
  // White stands in when the configured list is shorter than the index asks for.
  if (index < 0 || index >= int(list.count)) return engine::Color3B(255, 255, 255);
  const color_item& c = list.items[index];
  return engine::Color3B(c.r, c.g, c.b);
}

std::string reward_text(int text_id, unsigned amount) {
  // Room enough for the ten digits of the largest 32-bit amount and the closing zero.
  char number[16];
  std::snprintf(number, sizeof number, "%u", amount);
  return std::string(config()->get_string(unsigned(text_id))) + number;
}

}  // namespace

CCactivity_resultUILayer* CCactivity_resultUILayer::create() { return create_result_panel<CCactivity_resultUILayer>(); }

bool CCactivity_resultUILayer::init() {
  if (!CCUILayer::init()) return false;
  // A child of another class gives null here just as a missing one does.
  for (int tag : {kTagHeader, kTagOwn, kTagSecond}) {
    rows_[tag] = dynamic_cast<CCactivity_result_itemUILayer*>(getChildByTag(tag));
  }
  list_ = dynamic_cast<CCListLayer*>(getChildByTag(kTagList));
  return true;
}

engine::Node* CCactivity_resultUILayer::create_sub_layer(int template_id, int tag) {
  // The rows must be made as this class, or the casts in init would not find them.
  if (template_id != CCactivity_result_itemUILayer::kTemplateId) return CCUILayer::create_sub_layer(template_id, tag);
  return CCactivity_result_itemUILayer::create();
}

void CCactivity_resultUILayer::onEnter() {
  CCUILayer::onEnter();
  center_window();
  update_title();
}

void CCactivity_resultUILayer::update_title() {
  CCactivity_result_itemUILayer* header = rows_[kTagHeader];
  if (!header) return;
  // The header is a row of the same class as the data rows, so the same cell ids name its columns.
  const struct {
    int cell, text;
  } titles[] = {
      {CCactivity_result_itemUILayer::kCellRank, 21162},  {CCactivity_result_itemUILayer::kCellName, 21165},
      {CCactivity_result_itemUILayer::kCellLevel, 21043}, {CCactivity_result_itemUILayer::kCellJob, 21005},
      {CCactivity_result_itemUILayer::kCellDamage, 21715}, {CCactivity_result_itemUILayer::kCellShare, 21716},
      {CCactivity_result_itemUILayer::kCellValue, 21717}, {CCactivity_result_itemUILayer::kCellReward, 21718},
  };
  for (const auto& t : titles) header->set_cell(t.cell, config()->get_string(unsigned(t.text)));
}

void CCactivity_resultUILayer::update_reward(CMessageBody* body) {
  const auto* answer = dynamic_cast<const CGIGameGetActivityRewardResponse*>(body);
  // A null body or another kind of message leaves the panel as it is.
  if (!answer) return;
  const unsigned kind = answer->word2;
  auto ranked_reward = [kind](unsigned amount) {
    // A kind outside the range shows no reward text at all. Kind 3 with amount 50 gives text 12903
    // followed by 50.
    return kind >= kFirstKind && kind <= kLastKind ? reward_text(kTextReward + int(kind), amount) : std::string();
  };
  if (CCactivity_result_itemUILayer* own = rows_[kTagOwn]) {
    own->show_item(answer->reward1, ranked_reward(answer->reward1.word6));
    own->set_colour(rank_colour(kOwnColour));
  }
  if (CCactivity_result_itemUILayer* second = rows_[kTagSecond]) {
    second->show_item(answer->reward2, reward_text(kTextSecondReward, answer->reward2.word6));
    second->set_colour(rank_colour(kSecondColour));
    // Cleared last, because show_item has just filled the row.
    if (answer->reward2.half2 == kNoItem) second->clear();
  }
  if (!list_) return;
  // The count comes from the message, so it is held to the size of the array it describes.
  const unsigned count = std::min<unsigned>(answer->count, std::size(answer->rewards));
  for (unsigned i = 0; i < count; ++i) {
    CCactivity_result_itemUILayer* row = CCactivity_result_itemUILayer::create();
    if (!row) break;
    row->show_item(answer->rewards[i], ranked_reward(answer->rewards[i].word6));
    // Entries 0 to 4 have a colour each; from entry 5 on they share the common one.
    row->set_colour(rank_colour(int(i) < kRankColours ? int(i) : kCommonColour));
    list_->addChild(row, 0, int(i));
  }
  list_->move_to_top();
}

long CCactivity_resultUILayer::OnWndMsg(unsigned message, long wparam, long lparam) {
  if (message == WM_COMMAND_MSG && wparam == kCmdCloseNotify) {
    // The command is not used up here: the base class still receives it below.
    if (engine::Node* hud = getParentEntrance()) hud->SendMessage(kMsgLeave, 0, 0);
  }
  return CCUILayer::OnWndMsg(message, wparam, lparam);
}

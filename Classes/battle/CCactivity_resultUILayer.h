#pragma once
// The ranking of a world-boss or activity battle (template 419), opened over
// the HUD by the activity reward answer: a header row, the own row, a second
// summary row and the list of ranked players. Closing it leaves the battle.
#include "Classes/ui/templates/CCUILayer.h"

class CMessageBody;
class CCactivity_result_itemUILayer;
class CCListLayer;

class CCactivity_resultUILayer : public CCUILayer {
 public:
  static constexpr int kTemplateId = 419;
  enum : int { kTagHeader = 0, kTagOwn = 1, kTagSecond = 2, kTagList = 5 };
  static constexpr unsigned kMsgLeave = 1301;
  // The second row's item is absent.
  static constexpr unsigned short kNoItem = 0xFFFF;

  // A new screen (never from the layer cache); null without its template.
  static CCactivity_resultUILayer* create();
  CCactivity_resultUILayer() : CCUILayer(kTemplateId) {}

  bool init() override;
  void onEnter() override;
  // Rows of template 420 are ranking rows; other templates go to the base.
  engine::Node* create_sub_layer(int template_id, int tag) override;
  // The activity reward answer (CGIGameGetActivityRewardResponse).
  void update_reward(CMessageBody* answer);
  void update_title();
  long OnWndMsg(unsigned message, long wparam, long lparam) override;
  const char* typeName() const override { return "CCactivity_resultUILayer"; }

  CCactivity_result_itemUILayer* row(int tag) const { return rows_[tag]; }
  CCListLayer* list() const { return list_; }

 private:
  CCactivity_result_itemUILayer* rows_[3] = {};
  CCListLayer* list_ = nullptr;
};

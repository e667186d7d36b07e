/*
 * Runs one stage button: its look for an open or exhausted stage, its stars, and its two presses.
 * The page's code sets the map id, score and exhausted state; these decide what a press does. An
 * open stage creates a tip tied to the hub found among the button's ancestors, while the buy
 * button asks the player document to buy the stage.
 */
#include "Classes/screens/world/CCmap_itemUILayer.h"

#include "Classes/data/player_doc.h"
#include "Classes/screens/screen_drawing.h"
#include "Classes/screens/world/CCLevelCopyUILayer.h"
#include "Classes/screens/world/CCcopy_infoUILayer.h"
#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "Classes/ui/templates/CCUITemplate.h"
#include "Classes/ui/widgets/CCButtonBase.h"
#include "Classes/ui/widgets/CCMyitemSprite.h"
#include "message_queue/singleton.h"
#include "platform/engine/label_ttf.h"
#include "platform/engine/sprite.h"

namespace {

using screens::show;

constexpr long kStageButton = 18144, kBuyButton = 18201;
constexpr int kStarOff = 59, kStarOn = 60;
constexpr int kTouchPriority = 1;

void tint(engine::Sprite* sprite, unsigned char level) {
  if (sprite) sprite->setColor(engine::Color3B(level, level, level));
}

}  // namespace

void CCmap_itemUILayer::describe(screen_table<CCmap_itemUILayer>& t) {
  t.bind(kTagIcon, &CCmap_itemUILayer::icon_);
  t.bind(kTagPortrait, &CCmap_itemUILayer::portrait_);
  t.bind(kTagFrame, &CCmap_itemUILayer::frame_);
  t.bind(kTagName, &CCmap_itemUILayer::name_);
  t.bind(kTagBuy, &CCmap_itemUILayer::buy_);
  t.bind(kTagMarker, &CCmap_itemUILayer::marker_);
  t.on_button(kStageButton, &CCmap_itemUILayer::on_stage);
  t.on_button(kBuyButton, &CCmap_itemUILayer::on_buy);
}

bool CCmap_itemUILayer::init() {
  if (!Screen::init()) return false;
  // The stars have consecutive tags, 10 to 13, and are looked up once the base init has succeeded.
  // A child that is absent or not a sprite leaves a null entry.
  for (int i = 0; i < kStars; ++i) stars_[i] = dynamic_cast<engine::Sprite*>(getChildByTag(kTagFirstStar + i));
  // The buy button lies over the stage: it is hit first while shown.
  if (buy_) moveTrackTagTop(buy_);
  return true;
}

void CCmap_itemUILayer::onExit() {
  // A reused button starts neutral.
  show_ui_frame(icon_, kNeutralPicture);
  show_ui_frame(portrait_, kNeutralPicture);
  Screen::onExit();
}

void CCmap_itemUILayer::reset() {
  map_id_ = 0;
  exhausted_ = false;
  score_ = 0;
  for (engine::Sprite* star : stars_) show(star, false);
  m_priority = kTouchPriority;
  setTouchPriority(kTouchPriority);
  // The flag is added with an or, so other flags already set on the layer survive.
  m_flags |= kClickSlop;
  show_refresh(false);
}

void CCmap_itemUILayer::show_refresh(bool exhausted) {
  // The flag and the look change together: on_stage reads the flag, so a greyed stage also refuses
  // to open.
  exhausted_ = exhausted;
  show(buy_, exhausted);
  show(name_, !exhausted);
  show(marker_, !exhausted);
  const unsigned char level = exhausted ? kGrey : 255;
  tint(icon_, level);
  tint(portrait_, level);
}

void CCmap_itemUILayer::set_score(int stars) {
  score_ = stars;
  const auto& sprites = CCUITemplate::shareTemplate()->common_sprite;
  for (int i = 0; i < kStars; ++i) {
    // The comparison includes the score itself, so 0 lights one star, 2 lights three and 3 lights
    // all four; a negative score lights none.
    show_ui_frame(stars_[i], sprites[i <= stars ? kStarOn : kStarOff]);
    show(stars_[i], true);
  }
}

engine::Node* CCmap_itemUILayer::hub() const {
  // The button sits below a page and a pager, so the search climbs through all ancestors until one
  // is the hub.
  for (engine::Node* n = getParent(); n; n = n->getParent()) {
    if (dynamic_cast<CCLevelCopyUILayer*>(n)) return n;
  }
  return nullptr;
}

bool CCmap_itemUILayer::on_stage(long, long) {
  engine::Node* owner = hub();
  // An exhausted stage, an empty slot or a button outside a hub ignores the press.
  if (exhausted_ || map_id_ == 0 || !owner) return true;
  CCcopy_infoUILayer* tip = CCcopy_infoUILayer::create();
  if (!tip) return true;
  tip->setNotifyHandle(owner->GetHandle());
  // The hub hears of the tip before it is shown, and the map id is set only after show.
  owner->SendMessage(CCLevelCopyUILayer::kMsgTipOpening, 0, 0);
  if (CCMyitemSprite* reward = tip->reward_icon()) reward->set_tips_mode(1);
  tip->show();
  tip->set_map_id(map_id_);
  tip->point_guide(owner->GetHandle());
  return true;
}

bool CCmap_itemUILayer::on_buy(long, long) {
  if (map_id_ != 0) singleton_t<player_doc>::instance()->buy_mowang_fuben(map_id_);
  return true;
}

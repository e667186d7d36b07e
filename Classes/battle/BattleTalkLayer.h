#pragma once
// The story and dialogue overlay of the battle: a dialogue has up to two
// parts, each a talk record of the configuration. The story part is told as
// centred narration over a darkening screen and advances by itself every 3 s;
// the talk part is speech in a panel at the bottom with the speaker's portrait
// and name, advanced by a touch or the attack key J. At the end the layer hides
// itself and sends message 1287 to its parent frame, once per startTalk.
#include <string>

#include "platform/engine/layer.h"

struct talk_item;
class ArmatureDisplay;
namespace engine {
class LabelTTF;
class LayerColor;
class Sprite;
class Touch;
}  // namespace engine

class BattleTalkLayer : public engine::Layer {
 public:
  static constexpr unsigned kMsgDialogueEnd = 1287;
  // The talker that stands for the player.
  static constexpr int kPlayerTalker = 21155;
  static constexpr int kTouchPriority = -100;
  static constexpr float kNarrationSeconds = 3.0f;
  enum class part { none, story, talk };

  static BattleTalkLayer* create();
  bool init() override;
  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  bool ccTouchBegan(engine::Touch* touch) override;
  const char* typeName() const override { return "BattleTalkLayer"; }

  // Starts the dialogue of the two parts (0 = none); nothing shows and
  // nothing is sent when both are 0.
  void startTalk(int story_id, int talk_id);
  // Starts the next part; returns its id, 0 when none is left.
  int startTalk();
  void set_story_style_dt(float seconds) { story_fade_ = seconds; }
  int story_id() const { return story_id_; }
  int talk_id() const { return talk_id_; }
  float story_fade() const { return story_fade_; }
  void clear();
  void showStoryStyle();
  void showTalkStyle();
  void hideStoryStyle();
  void hideTalkStyle();
  void styleMoveInOver();
  void styleMoveOutOver();
  void show_next();
  void showSpeakerInfo(int talker, int side);
  void showContentInfo(int text_id, int side);
  void showSystemText(int text_id);
  void fullText();
  void show_back(bool show);
  // Mirrored for dir 1, plain for -1.
  static void set_head_dir(engine::Sprite* sprite, int dir);
  int do_touch();

  int current_id() const { return current_id_; }
  part shown() const { return shown_; }
  engine::Node* panel() const { return panel_; }
  engine::Sprite* portrait() const { return portrait_; }
  engine::LabelTTF* name_label() const { return name_; }
  engine::LabelTTF* content_label() const { return content_; }
  engine::LabelTTF* narration_label() const { return narration_; }

 private:
  engine::LabelTTF* make_label(const engine::Size& box, int alignment);

  std::string text_, spare_text_;
  int story_id_ = 0, talk_id_ = 0, current_id_ = 0;
  part shown_ = part::none;
  const talk_item* record_ = nullptr;
  std::size_t line_ = 0;
  float story_timer_ = 0, story_fade_ = 0.6f;
  bool ready_ = false, entering_ = true;
  engine::LayerColor* colour_ = nullptr;
  engine::Node* panel_ = nullptr;  // the nine-slice frame, a plain node without it
  engine::Sprite* portrait_ = nullptr;
  engine::Sprite* name_bg_ = nullptr;
  engine::LabelTTF* name_ = nullptr;
  engine::LabelTTF* content_ = nullptr;
  engine::LabelTTF* narration_ = nullptr;
  ArmatureDisplay* back_hint_ = nullptr;
};

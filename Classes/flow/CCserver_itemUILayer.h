#pragma once
// One server of the server list: its name and a state icon. A tap on it tells
// the list dialog which server was chosen (273 with 1 and the server id).
#include "Classes/ui/templates/CCUILayer.h"

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

class CCserver_itemUILayer : public CCUILayer {
 public:
  static constexpr int kTemplateId = 345;
  enum : int { kTagName = 1, kTagState = 2 };
  // The command the dialog hears with the server id.
  static constexpr long kCmdChosen = 1;
  // Common sprites of the UI configuration for the state flags 0x2 and 0x4.
  enum : int { kSpriteState2 = 25, kSpriteState4 = 26 };

  static CCserver_itemUILayer* create();
  CCserver_itemUILayer() : CCUILayer(kTemplateId) {}
  bool init() override;
  // Shows the server of the configuration's table; an id the table lacks changes nothing.
  void set_server_id(int id);
  int server_id() const { return server_id_; }
  long onButtonClicked(long command, long tag) override;
  const char* typeName() const override { return "CCserver_itemUILayer"; }
  std::string describe() const override;

 private:
  // The state icon with a common sprite of the UI configuration.
  void show_state(int common_sprite);

  engine::LabelTTF* name_ = nullptr;
  engine::Sprite* state_ = nullptr;
  int server_id_ = -1;
};

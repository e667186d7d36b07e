#pragma once
// The login panel: the chosen server's name, the start and server-list menu
// items (off until the server's name is shown) and an animated emblem. It
// forwards every menu command to the login scene.
#include "Classes/ui/templates/CCUILayer.h"

namespace engine {
class LabelTTF;
class Node;
}  // namespace engine

class CClogin_layerUILayer : public CCUILayer {
 public:
  static constexpr int kTemplateId = 288;
  // Children of the template: the panel frame, and in it the emblem, the
  // menu group (items 0 and 1, the left-edge node 2) and the name holder.
  enum : int { kTagFrame = 0, kTagEmblem = 2, kTagGroup = 3, kTagNameHolder = 4 };
  enum : int { kTagItem0 = 0, kTagItem1 = 1, kTagLeftNode = 2, kTagName = 0 };
  // The login music, and the command of the "yyb" channel's extra item.
  static constexpr int kMusicLogin = 4;
  static constexpr long kCmdSwitchAccount = 17652;
  static constexpr unsigned kTextSwitchAccount = 20003;
  static constexpr const char* kExtraItemChannel = "yyb";

  static CClogin_layerUILayer* create();
  CClogin_layerUILayer() : CCUILayer(kTemplateId) {}
  void onEnter() override;
  long onCommand(long command, long value) override;

  void set_server_name(const char* name);
  void enable_items(bool on);
  // The panel frame (hidden while the server list is open).
  engine::Node* frame() const { return frame_; }
  engine::LabelTTF* name_label() const { return name_; }
  const char* typeName() const override { return "CClogin_layerUILayer"; }

 private:
  void bind();
  void run_emblem();
  void add_channel_item();

  engine::Node* frame_ = nullptr;
  engine::Node* emblem_ = nullptr;
  engine::Node* group_ = nullptr;
  engine::LabelTTF* name_ = nullptr;
};

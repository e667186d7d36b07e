#pragma once
// The daily honour panel: three choices of today's honour claim and what is
// left of the allowance; in guide step 25 the finger leads to the first
// choice, and after its claim to the close button.
#include "Classes/protocol/messages_login.h"
#include "Classes/protocol/messages_shop.h"
#include "Classes/screens/screen.h"

class CCButtonBase;
namespace engine {
class LabelTTF;
}

class CCdegaowangzongUILayer : public Screen<CCdegaowangzongUILayer> {
 public:
  static constexpr screen_descriptor kScreen{"CCdegaowangzongUILayer", 297, screen_cache::never, true, 0, true};
  static constexpr int kGuideStep = 25;
  static void describe(screen_table<CCdegaowangzongUILayer>& t);

  void onEnter() override;

 private:
  void refresh();
  bool on_choice(long command, long);
  bool on_claimed(const PHDR&, const CRixinyisanResponse& answer);
  bool on_tmp_info(const PHDR&, const CTmpInfoNotify& notice);

  CCButtonBase* first_ = nullptr;
  CCButtonBase* second_ = nullptr;
  CCButtonBase* third_ = nullptr;
  engine::LabelTTF* amount_ = nullptr;
};

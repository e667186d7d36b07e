#pragma once
// The stone compose dialog (template 581, modal): a stone (the source cell)
// and the stone of the next quality that it composes into (the result cell),
// with the names, the quick price and the compose and quick-compose buttons,
// which stay disabled while an answer is awaited.
#include "Classes/ui/templates/CCUILayer.h"

class CCsimple_itemUILayer;

class CCstone_composeUILayer : public CCUILayer {
 public:
  static constexpr int kTemplateId = 581;
  enum : int { kSourceCell = 1, kResultCell = 2 };
  enum : int { kTagSourceName = 6, kTagTargetName = 7, kTagPrice = 8, kTagArmature = 5 };
  enum : int { kCmdCompose = 15187, kCmdQuick = 15188 };

  CCstone_composeUILayer() : CCUILayer(kTemplateId) {}
  static CCstone_composeUILayer* create();
  // Opens the dialog of the stone modally over the parent of the window
  // `notify`; nothing (logged) when that window or its parent is gone.
  static CCstone_composeUILayer* open_over(int notify, int stone);
  void update_info(int stone);
  void refresh();
  int target() const { return m_target; }
  // The source stones missing for the target's recipe: 0 when enough, -1
  // without a recipe or without the source in it.
  int check_material_enough() const;
  CCsimple_itemUILayer* cell(int index) const;

  // The screen's initialiser; the dialog hears the server's answers.
  bool init() override;
  engine::Node* create_sub_layer(int template_id, int tag) override;
  long OnWndMsg(unsigned message, long wparam, long lparam) override;
  long onButtonClicked(long command, long tag) override;
  long onMessageBoxCmd(long answer, long base) override;
  const char* typeName() const override { return "CCstone_composeUILayer"; }

 private:
  void compose(int quick);
  void enable_buttons(bool on);
  void on_server(unsigned id, const void* body);

  CCsimple_itemUILayer* m_source = nullptr;
  CCsimple_itemUILayer* m_result = nullptr;
  int m_stone = 0;
  int m_target = 0;
  int m_price = 0;
};

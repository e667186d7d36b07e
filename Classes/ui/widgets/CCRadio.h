#pragma once
// A tab group: a menu in which one item stays checked. Pressing another item
// asks the nearest frame first (1039: the item's index, the radio's handle; a
// non-zero answer refuses), then checks it and switches the pages bound to the
// items' commands: the old page is deactivated, the new one activated.
#include <map>
#include <vector>

#include "platform/engine/menu.h"

class CCRadio : public engine::Menu {
 public:
  static constexpr int kDefaultSound = 509;

  static CCRadio* create();
  static CCRadio* createWithArray(const std::vector<engine::MenuItem*>& items);
  static CCRadio* createWithItems(const std::vector<engine::MenuItem*>& items) { return createWithArray(items); }
  static CCRadio* createWithItem(engine::MenuItem* item);

  // The first visible, enabled, selected item's command and index; -1 when none.
  int getCmdCheck() const;
  int getIndexCheck() const;
  // The command of the item at the index; 0 outside.
  int getIndexCmd(int index) const;
  // Presses the first visible, enabled item with that command (or at that index).
  void setCmdCheck(int command);
  void setIndexCheck(int index);

  void add_page(int command, int handle) { pages_[command] = handle; }
  void add_page_by_index(int index, int handle);
  void remove_page(int handle);
  void remove_page_by_cmd(int command) { pages_.erase(command); }
  void active_page(int command);
  void deactive_page(int command);
  void set_sound(int sound) { sound_ = sound; }
  void enalble_uncheck(bool on) { allowUncheck_ = on; }
  // The pressed item asks to become the checked one.
  void onClicked();

  bool ccTouchBegan(engine::Touch* touch) override;
  void ccTouchMoved(engine::Touch* touch) override;
  void ccTouchEnded(engine::Touch* touch) override;
  void ccTouchCancelled(engine::Touch* touch) override;
  void removeChild(engine::Node* child, bool cleanup = true) override;
  const char* typeName() const override { return "CCRadio"; }

  engine::MenuItem* getChecked() const { return checked_; }

 private:
  std::vector<engine::MenuItem*> items() const;
  int index_of(const engine::MenuItem* item) const;
  engine::MenuItem* usable_item(int command) const;
  // 1039 for the item; true when the frame refuses.
  bool refused(engine::MenuItem* item);
  void keep_checked_look();

  engine::MenuItem* checked_ = nullptr;  // a child
  engine::MenuItem* pressed_ = nullptr;  // a child
  std::map<int, int> pages_;             // command -> page handle
  int sound_ = kDefaultSound;
  bool allowUncheck_ = false;
};

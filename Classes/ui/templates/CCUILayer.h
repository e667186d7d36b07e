#pragma once
// The screen base: a layer bound to a UI template id that builds its widgets
// from the template, routes window messages to four handlers, runs one touch
// model for the buttons among its direct children, and takes part in modal
// dialogs, the layer cache and the overlay's guide operations.
//
// Screen classes pass their template id to CCUILayer(int) and make themselves
// with create_ui_screen<T>() (the cache first, then a new object).
#include <list>
#include <typeindex>

#include "platform/engine/layer.h"

class CCButtonBase;
namespace engine {
class Touch;
}

class CCUILayer : public engine::Layer {
 public:
  // m_flags bits.
  enum : int {
    kInactivePage = 0x1,
    kClickSlop = 0x2,
    kSameButton = 0x4,
    kKeepInputLimitOnce = 0x8,
    kDelayInitDone = 0x10000,
    kCacheable = 0x20000,
    kParked = 0x40000,
  };
  // Commands the base handles.
  enum : long { kCmdClose = 100000, kCmdCloseNotify = 100001, kCmdHelp = 100016 };
  static constexpr unsigned kMsgClosedNotify = 1344;
  static constexpr unsigned kMsgMessageBox = 1281;
  static constexpr unsigned kMsgButtonClick = 1030;
  static constexpr unsigned kMsgButtonDown = 1031;
  static constexpr unsigned kMsgButtonUp = 1032;
  static constexpr int kDefaultPriority = -60;
  // The farthest a finger may move (in each axis) for a click with kClickSlop.
  static constexpr float kClickSlopPoints = 10;

  // A plain layer of template id 0 (the container of plain sub-layers).
  static CCUILayer* create();
  CCUILayer() : CCUILayer(0) {}
  explicit CCUILayer(int template_id);
  ~CCUILayer() override;
  // The engine layer's initialisation, then the template's widgets.
  bool init() override;
  // Sets the UI-root bit and fills the layer from its template.
  void create_from_template();

  long OnWndMsg(unsigned message, long wparam, long lparam) override;
  virtual long onCommand(long command, long sender);
  virtual long onMessageBoxCmd(long button, long base);
  virtual long onNotify(long code, long data);
  virtual long onButtonClicked(long command, long tag);
  virtual void active();
  virtual void deactive();
  virtual void delay_init() {}
  virtual void reInit();
  virtual void onCached();
  virtual void track_main(CCButtonBase* button);
  virtual void track_main(CCButtonBase* button, bool on);
  virtual void on_item_click(CCButtonBase* button);
  // An idle cached layer of the template; screens supply their own pages.
  virtual engine::Node* create_sub_layer(int template_id, int tag);

  using engine::Node::addChild;
  void addChild(engine::Node* child) override;
  void addChild(engine::Node* child, int zOrder) override;
  void addChild(engine::Node* child, int zOrder, int tag) override;
  void removeChild(engine::Node* child, bool cleanup = true) override;
  void onEnter() override;
  void onExit() override;
  bool ccTouchBegan(engine::Touch* touch) override;
  void ccTouchMoved(engine::Touch* touch) override;
  void ccTouchEnded(engine::Touch* touch) override;
  void ccTouchCancelled(engine::Touch* touch) override;

  // Opens the layer as a modal dialog over parent; with the wait layer the
  // dialog opens one frame later behind a touch-eating cover. Returns 0.
  using engine::Layer::doModal;
  int doModal(engine::Node* parent, bool with_wait_layer, int z);
  // Centres the layer in its parent (or the window).
  void center_window();
  // The first descendant, depth first, whose window id is id; null for id <= 0.
  engine::Node* find_item(int id) const;

  // Guide operations through the overlay.
  void indicate_item(engine::Node* node, int owner, float delay);
  void indicate_item(int id, int owner, float delay);
  void input_limit_item(engine::Node* node, int owner);
  void input_limit_item(int id, int owner);
  void indicate_limit_item(engine::Node* node, bool own, float delay, bool mask);
  void indicate_limit_item(int id, bool own, float delay, bool mask);
  void cancel_indicate_limit();
  void indicate_show_main_guide(bool show);

  // Buttons in hit-test order.
  void addTrackTag(CCButtonBase* button);
  void removeTrackTag(CCButtonBase* button);
  void moveTrackTagTop(CCButtonBase* button);
  CCButtonBase* getButtonByCmd(int command) const;
  CCButtonBase* get_item_by_cmd(int command) const { return getButtonByCmd(command); }
  CCButtonBase* hit_test(engine::Touch* touch, CCButtonBase* skip) const;
  // Every ancestor up to the screen's root (without the no-clip bit) contains the touch.
  bool checkTouchToParent(engine::Touch* touch, engine::Node* node) const;

  void set_ext_resource(int first, int second);
  int template_id() const { return m_template_id; }
  int flags() const { return m_flags; }
  void set_flags(int flags) { m_flags = flags; }
  const std::list<CCButtonBase*>& track_list() const { return m_track_list; }
  const char* typeName() const override { return "CCUILayer"; }

 protected:
  int m_template_id;
  std::list<CCButtonBase*> m_track_list;
  CCButtonBase* m_tracked = nullptr;
  CCButtonBase* m_pressed = nullptr;
  bool m_touch = true;
  int m_priority = kDefaultPriority;
  int m_ext_res[2] = {0, 0};
  int m_flags = 0;

 private:
  bool contains(const engine::Node* node, engine::Touch* touch) const;
  void track_child(engine::Node* child);
};

// The creation pattern of screens: an idle cached screen of the class when
// there is one; otherwise a new one, initialised and autoreleased, or null
// (leaving the layer cache first) when its initialiser fails.
engine::Node* ui_cached_screen(int template_id, std::type_index cls);
void ui_discard_screen(CCUILayer* screen);

// A new screen, initialised and autoreleased, or null when its initialiser
// fails: the second half of the pattern, for screens that never come from
// the cache.
template <class T, class... Args>
T* new_ui_screen(Args&&... args) {
  T* screen = new T(std::forward<Args>(args)...);
  if (!screen->init()) {
    ui_discard_screen(screen);
    return nullptr;
  }
  screen->autorelease();
  return screen;
}

template <class T, class... Args>
T* create_ui_screen(int template_id, Args&&... args) {
  if (engine::Node* cached = ui_cached_screen(template_id, std::type_index(typeid(T)))) return static_cast<T*>(cached);
  return new_ui_screen<T>(std::forward<Args>(args)...);
}

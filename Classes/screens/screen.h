#pragma once
// The frame every feature screen repeats, as data: a descriptor (template,
// cache policy, broadcasts, embedding, centring), a binding table of the
// template's children the screen keeps, and routing tables consulted before
// the screen base. A class derives from Screen<itself> and fills one static
// table in `static void describe(screen_table<T>&)`:
//
//   class CCexampleUILayer : public Screen<CCexampleUILayer> {
//    public:
//     static constexpr screen_descriptor kScreen{"CCexampleUILayer", 900, screen_cache::first};
//     static void describe(screen_table<CCexampleUILayer>& t) {
//       t.bind(3, &CCexampleUILayer::title_);
//       t.on_button(20185, &CCexampleUILayer::on_action);
//       t.on_answer<CTaskStateNotify>(0x2026, &CCexampleUILayer::on_task_state);
//     }
//     ...
//   };
//
// Handlers answer handled (true) or pass (false); what passes, and every id
// no table lists, reaches the screen base (100000 closes, 100001 closes and
// broadcasts 1344, other commands go to the parent frame).
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Classes/protocol/message_body.h"
#include "Classes/ui/templates/CCUILayer.h"
#include "engine_ext/CCWnd.h"
#include "message_queue/package_header.h"

enum class screen_cache { first, never };

struct screen_descriptor {
  const char* name;         // the class name, for logs and the scene dump
  int template_id;
  screen_cache cache = screen_cache::never;  // ask the layer cache first, or always construct
  bool subscribe = false;   // joins the broadcasts in init
  uint32_t clear_style = 0; // embedded: these style bits (WS_TOP, WS_FRAME) cleared in init
  bool centred = false;     // centred in its parent on entering
};

// A child of the screen: a tag, a path of tags from the screen down, or a
// window id anywhere below it.
class child_ref {
 public:
  child_ref(int tag) : tags_{tag} {}  // NOLINT: a tag reads as a reference
  child_ref(std::initializer_list<int> path) : tags_(path) {}
  static child_ref window(int id);

  engine::Node* find(const CCUILayer& screen) const;
  std::string text() const;

 private:
  child_ref() = default;
  std::vector<int> tags_;
  int window_id_ = 0;
};

namespace screen_detail {

// Logs, once per (class, template, child), a child that is missing or not of the bound type.
void log_unbound(const char* screen, int template_id, const child_ref& ref, const char* wanted, bool missing);
// Whether the protocol registry's class of an answer id (or of an in-battle
// sub-type) is `body`; logs the refusal when it is not.
bool body_matches(const char* screen, unsigned id, bool in_battle, const char* body);

}  // namespace screen_detail

template <class T>
class screen_table {
 public:
  // (the command, code or box base; the tag, value, data or pressed button's index)
  using handler = bool (T::*)(long key, long value);
  using message_handler = bool (T::*)(long wparam, long lparam);
  using timer_handler = bool (T::*)();
  using refresh_handler = bool (T::*)(unsigned uid, long mask);
  using body_handler = std::function<bool(T&, const PHDR&, CMessageBody*)>;

  // Keeps the child in `member`, checked by type; a missing or mistyped child
  // is logged and the member stays null.
  template <class M>
  void bind(child_ref ref, M* T::*member) {
    binds_.push_back([ref, member](T& screen) {
      engine::Node* node = ref.find(screen);
      M* typed = dynamic_cast<M*>(node);
      if (!typed) screen_detail::log_unbound(T::kScreen.name, screen.template_id(), ref, typeid(M).name(), !node);
      screen.*member = typed;
    });
  }

  // 1284 whose header names `id`. The body class is checked against the
  // protocol registry here: a handler of another class is refused (false).
  template <class Body>
  bool on_answer(unsigned id, bool (T::*fn)(const PHDR&, const Body&)) {
    return add_body<Body>(answers_, id, false, fn);
  }
  // 1285 and 1286 of an in-battle sub-type.
  template <class Body>
  bool on_inside(unsigned sub_type, bool (T::*fn)(const PHDR&, const Body&)) {
    return add_body<Body>(inside_, sub_type, true, fn);
  }
  void on_refresh(refresh_handler fn) { refresh_ = fn; }                  // 1288 (uid, mask)
  void on_button(long command, handler fn) { buttons_[command] = fn; }    // 1030 (command, tag)
  void on_command(long command, handler fn) { commands_[command] = fn; }  // 273 (command, value)
  void on_notify(long code, handler fn) { notices_[code] = fn; }          // 78 (code, data)
  void on_box(long base, handler fn) { boxes_[base] = fn; }               // 1281 (base, button index)
  void on_msg(unsigned message, message_handler fn) { messages_[message] = fn; }
  void on_timer(long id, timer_handler fn) { timers_[id] = fn; }  // 275

  void bind_all(T& screen) const {
    for (const auto& b : binds_) b(screen);
  }
  // True when a table took the message.
  bool route(T& screen, unsigned message, long wparam, long lparam) const {
    switch (message) {
      case 1284:
        return route_body(answers_, screen, wparam, lparam);
      case 1285:
      case 1286:
        return route_body(inside_, screen, wparam, lparam);
      case 1288:
        return refresh_ && (screen.*refresh_)(unsigned(wparam), lparam);
      case 1030:
        return call(buttons_, screen, wparam, lparam);
      case 273:
        return call(commands_, screen, wparam, lparam);
      case 78:
        return call(notices_, screen, wparam, lparam);
      case 1281:
        return call(boxes_, screen, lparam, wparam - lparam);
      case 275:
        if (auto it = timers_.find(wparam); it != timers_.end()) return (screen.*(it->second))();
        return false;
      default:
        if (auto it = messages_.find(message); it != messages_.end()) return (screen.*(it->second))(wparam, lparam);
        return false;
    }
  }

 private:
  template <class Body>
  bool add_body(std::map<unsigned, body_handler>& table, unsigned id, bool in_battle,
                bool (T::*fn)(const PHDR&, const Body&)) {
    if (!screen_detail::body_matches(T::kScreen.name, id, in_battle, Body::kName)) return false;
    table[id] = [fn](T& screen, const PHDR& header, CMessageBody* body) {
      // The registry names this class for the id (checked above).
      return (screen.*fn)(header, static_cast<const Body&>(*body));
    };
    return true;
  }
  static bool route_body(const std::map<unsigned, body_handler>& table, T& screen, long wparam, long lparam) {
    const auto* header = reinterpret_cast<const PHDR*>(wparam);
    auto* body = reinterpret_cast<CMessageBody*>(lparam);
    if (!header || !body) return false;
    auto it = table.find(header->id);
    return it != table.end() && it->second(screen, *header, body);
  }
  static bool call(const std::map<long, handler>& table, T& screen, long key, long value) {
    auto it = table.find(key);
    return it != table.end() && (screen.*(it->second))(key, value);
  }

  std::vector<std::function<void(T&)>> binds_;
  std::map<unsigned, body_handler> answers_, inside_;
  refresh_handler refresh_ = nullptr;
  std::map<long, handler> buttons_, commands_, notices_, boxes_;
  std::map<unsigned, message_handler> messages_;
  std::map<long, timer_handler> timers_;
};

// What every screen shares beside its tables: the awaited answer, the
// once-timers and opening over a hub.
class screen_base : public CCUILayer {
 public:
  using CCUILayer::CCUILayer;

  // Busy until the answer `id` arrives, the wait for it times out (1349) or
  // the screen leaves the scene.
  void expect(unsigned id) { expected_ = id; }
  bool busy() const { return expected_ != 0; }
  unsigned expected() const { return expected_; }
  // A window timer delivered as 275; a once-timer is killed before its handler runs.
  void start_timer(long id, unsigned ms, bool once);
  void stop_timer(long id);
  // Opens over a hub or page as a modal dialog at z 10.
  void open_over(engine::Node* hub);

 protected:
  // Ends the expectation the message settles; takes the timer out when it was a once-timer.
  void before_route(unsigned message, long wparam, long lparam);
  void onExit() override;

 private:
  unsigned expected_ = 0;
  std::set<long> once_;
};

template <class T>
class Screen : public screen_base {
 public:
  // The creation pattern: an idle cached screen first when the descriptor
  // says so, else a new one, initialised and autoreleased, or null.
  static T* create() {
    if (T::kScreen.cache == screen_cache::first) return create_ui_screen<T>(T::kScreen.template_id);
    return new_ui_screen<T>();
  }

  Screen() : screen_base(T::kScreen.template_id) {}

  bool init() override {
    if (!screen_base::init()) return false;
    ModifyStyle(T::kScreen.clear_style, 0);
    table().bind_all(self());
    if (T::kScreen.subscribe) AddToMessageWnd();
    return true;
  }
  void onEnter() override {
    screen_base::onEnter();
    if (T::kScreen.centred) center_window();
  }
  long OnWndMsg(unsigned message, long wparam, long lparam) override {
    before_route(message, wparam, lparam);
    if (table().route(self(), message, wparam, lparam)) return 1;
    return screen_base::OnWndMsg(message, wparam, lparam);
  }
  const char* typeName() const override { return T::kScreen.name; }

  static const screen_table<T>& table() {
    static const screen_table<T> routes = [] {
      screen_table<T> t;
      T::describe(t);
      return t;
    }();
    return routes;
  }

 private:
  T& self() { return static_cast<T&>(*this); }
};

#pragma once
// The main guide panel. This stand-in keeps what it was last asked; the guide
// panel's own module brings the panel.
class CCmain_guideUILayer {
 public:
  static void show(bool show) {
    shown_ = show;
    ++calls_;
  }
  static bool is_shown() { return shown_; }
  static int calls() { return calls_; }

 private:
  static inline bool shown_ = false;
  static inline int calls_ = 0;
};

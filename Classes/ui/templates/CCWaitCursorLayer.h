#pragma once
// A cover that eats every touch for one frame while a heavy dialog is about to
// open: opened modally in the dialog's place, its second update closes it and
// opens the dialog modally over the parent. It shows the class-wide background
// image file, else the class-wide background frame, centred, or nothing.
#include "platform/engine/layer.h"

class CCWaitCursorLayer : public engine::Layer {
 public:
  static constexpr int kTouchPriority = -110;
  static constexpr int kNameSize = 36;
  // Autoreleased; retains parent and dialog until the dialog opens.
  static CCWaitCursorLayer* create(engine::Node* parent, engine::Layer* dialog, int z);
  ~CCWaitCursorLayer() override;
  static void setBgFileName(const char* name);
  static void setBg(const char* frame_name);

  void onEnter() override;
  void update(float dt) override;
  bool ccTouchBegan(engine::Touch*) override { return true; }
  const char* typeName() const override { return "CCWaitCursorLayer"; }

 private:
  CCWaitCursorLayer() = default;
  void drop_held();
  engine::Node* parent_ = nullptr;
  engine::Layer* dialog_ = nullptr;
  int z_ = 0;
  int frames_ = 0;
  static inline char bg_file_[kNameSize] = {};
  static inline char bg_frame_[kNameSize] = {};
};

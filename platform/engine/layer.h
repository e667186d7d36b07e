#pragma once
// A layer: a window-sized node that is a message frame (its style word is set to
// exactly the frame bit) and that can take touches and keys. A touch-enabled
// layer registers with the director's touch dispatcher while it is in the
// running scene: one touch at a time (swallowing what it claims) in one-by-one
// mode, as a standard delegate otherwise.
//
// A layer can also be opened as a modal dialog over a parent node (doModal) and
// close itself (EndDialog); those operations live with the window extensions.
#include <cstdint>

#include "platform/engine/keypad.h"
#include "platform/engine/node.h"
#include "platform/engine/touch_dispatcher.h"

namespace engine {

class Layer : public Node, public KeypadDelegate, public TargetedTouchDelegate, public StandardTouchDelegate {
 public:
  enum class TouchMode { AllAtOnce, OneByOne };
  // The child tag of an open dialog in its parent.
  static constexpr int kDialogTag = 0x72BEC2ED;
  // Modal state bits: 0x10 while open as a dialog; EndDialog also acts on 0x08.
  static constexpr uint32_t kModalOpen = 0x10;
  static constexpr uint32_t kModalEndable = 0x08 | kModalOpen;

  static Layer* create();
  Layer();
  ~Layer() override;
  bool init() override;

  virtual void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return touchEnabled_; }
  // Lower numbers are asked first. A change re-registers a registered layer.
  void setTouchPriority(int priority);
  int getTouchPriority() const { return touchPriority_; }
  void setTouchMode(TouchMode mode);
  TouchMode getTouchMode() const { return touchMode_; }
  virtual void setKeypadEnabled(bool enabled);
  bool isKeypadEnabled() const { return keypadEnabled_; }

  void onEnter() override;
  void onExit() override;
  const char* typeName() const override { return "Layer"; }

  // Modal dialogs: doModal opens this layer over parent at z and returns the
  // modal result as it stands after the parent heard of the opening (-1 unless
  // the parent's handler ended it at once). There is no nested loop:
  // RunModalLoop returns 0 at once.
  int doModal(Node* parent, int z);
  int RunModalLoop(int);
  void EndModalLoop(int result);
  // EndModalLoop when open as a dialog, else nothing.
  void EndDialog(int result);
  // Enables (on != 0) or disables the layers below node, each unless it answers
  // message 896 with non-zero; layers under a plain node are not reached.
  static void enableAllChildLayer(Node* node, int on);
  uint32_t getModalState() const { return modalState_; }
  int getModalResult() const { return modalResult_; }

 protected:
  virtual void registerWithTouchDispatcher();
  virtual void unregisterWithTouchDispatcher();

 private:
  bool touchEnabled_ = false;
  bool keypadEnabled_ = false;
  int touchPriority_ = 0;
  TouchMode touchMode_ = TouchMode::AllAtOnce;
  uint32_t modalState_ = 0;
  int modalResult_ = -1;
};

}  // namespace engine

#pragma once
// Touch dispatch. The renderer reports each finger by id; the dispatcher keeps
// a Touch per finger that is down and hands it to the registered delegates.
//
// Targeted delegates are asked first, one touch at a time, lower priority first
// and, at equal priority, the most recently registered first. A delegate that
// claims a touch in began gets that touch's moves, end and cancel; a swallowing
// claim hides the touch from every delegate after it. Standard delegates see the
// touches that no swallowing claim hid, in priority order.
//
// Delegates added or removed while a touch is being dispatched take effect when
// that dispatch ends, except that a removed delegate is never called again. The
// dispatcher keeps a reference to every delegate that is an engine object, so a
// delegate that leaves the scene inside its own handler lives until the handler
// returns.
#include <memory>
#include <set>
#include <vector>

#include "platform/engine/geometry.h"

namespace engine {

class Object;
class Touch;

class TargetedTouchDelegate {
 public:
  virtual ~TargetedTouchDelegate() = default;
  // True claims the touch.
  virtual bool ccTouchBegan(Touch*) { return false; }
  virtual void ccTouchMoved(Touch*) {}
  virtual void ccTouchEnded(Touch*) {}
  virtual void ccTouchCancelled(Touch*) {}
};

class StandardTouchDelegate {
 public:
  virtual ~StandardTouchDelegate() = default;
  virtual void ccTouchesBegan(const std::vector<Touch*>&) {}
  virtual void ccTouchesMoved(const std::vector<Touch*>&) {}
  virtual void ccTouchesEnded(const std::vector<Touch*>&) {}
  virtual void ccTouchesCancelled(const std::vector<Touch*>&) {}
};

class TouchDispatcher {
 public:
  // Fingers beyond this many at once are ignored.
  static constexpr std::size_t kMaxTouches = 10;

  TouchDispatcher();
  TouchDispatcher(const TouchDispatcher&) = delete;
  TouchDispatcher& operator=(const TouchDispatcher&) = delete;
  ~TouchDispatcher();

  // A delegate already registered (and not removed) is left as it is.
  void addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches);
  void addStandardDelegate(StandardTouchDelegate* delegate, int priority);
  void removeDelegate(TargetedTouchDelegate* delegate);
  void removeDelegate(StandardTouchDelegate* delegate);
  // Every delegate goes and every finger is forgotten (the director's purge).
  void reset();

  // From the renderer, in scene points. A began for a finger that is already
  // down, and a move, end or cancel for one that is not, are ignored.
  void touchBegan(int id, const Point& location);
  void touchMoved(int id, const Point& location);
  void touchEnded(int id, const Point& location);
  void touchCancelled(int id, const Point& location);

  std::size_t activeTouchCount() const { return touches_.size(); }

 private:
  enum class Phase { Began, Moved, Ended, Cancelled };
  struct Entry;
  using List = std::vector<std::unique_ptr<Entry>>;

  bool isRegistered(const void* delegate) const;
  void add(std::unique_ptr<Entry> entry);
  // Into its list by priority.
  void insert(std::unique_ptr<Entry> entry);
  void remove(const void* delegate);
  void flush();
  void finger(Phase phase, int id, const Point& location);
  void dispatch(Phase phase, Touch* touch);

  List targeted_;
  List standard_;
  List pending_;
  std::vector<Touch*> touches_;
  int depth_ = 0;
};

}  // namespace engine

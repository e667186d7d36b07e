#pragma once
// The two arrows of a stage-map panel that steps between sections (jinyin
// and mowang): the panel binds them, the hub enables them.
class CCButtonBase;

class section_arrows {
 public:
  void set_arrows(bool previous, bool next);
  CCButtonBase* previous() const { return previous_; }
  CCButtonBase* next() const { return next_; }

 protected:
  CCButtonBase* previous_ = nullptr;
  CCButtonBase* next_ = nullptr;
};

#pragma once
// A list that shows which item has the focus: a focus sprite (item size plus
// the focus offset, centred on the item, z 100 in the scrolled container) and a
// track sprite (z 10) under the pressed item. A focus change sends 1033 (item,
// 0) to the nearest frame. It asks for touches at -101 without swallowing, so
// the scroll view below still scrolls.
#include <string>

#include "Classes/ui/widgets/CCListLayer.h"

class CCListLayerWithFocus : public CCListLayer {
 public:
  static constexpr int kFocusPriority = -101;

  static CCListLayerWithFocus* create(const engine::Size& viewSize, const engine::Point& spacing,
                                      const engine::Point& margin);
  CCListLayerWithFocus();

  void set_focus_sprite_name(const char* name, bool nine_slice);
  void set_track_sprite_name(const char* name, bool nine_slice);
  void set_focus_sprite_offset(const engine::Size& offset) { focusOffset_ = offset; }
  engine::Node* get_focus() const { return getFocused(); }
  // Focuses the item with that tag when it is visible and not input-disabled.
  void set_focus(int tag);

  void focus_main(engine::Node* item) override;
  void track_main(engine::Node* item) override;
  void removeAllChildrenWithCleanup(bool cleanup = true) override;
  const char* typeName() const override { return "CCListLayerWithFocus"; }

  engine::Node* getFocusSprite() const { return focusSprite_; }
  engine::Node* getTrackSprite() const { return trackSprite_; }

 private:
  struct Marker {
    std::string name;
    bool nine_slice = false;
  };
  // Shows the marker over the item (created on first need), or hides it.
  void mark(engine::Node*& sprite, const Marker& marker, int z, engine::Node* item);

  Marker focus_;
  Marker track_;
  engine::Node* focusSprite_ = nullptr;  // in the container once made
  engine::Node* trackSprite_ = nullptr;
};

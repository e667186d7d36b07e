#pragma once
// The progress bar the start-up and loading scenes show near the bottom of the
// screen: the frame picture with the fill centred in it, empty, growing from
// the left. The caller places the frame and adds it to its layer.
namespace engine {
class ProgressTimer;
class Sprite;
}  // namespace engine

struct progress_bar {
  engine::Sprite* frame = nullptr;  // null (and so the fill) when a picture is missing from the sheets
  engine::ProgressTimer* fill = nullptr;
};

// Both pictures come from the loaded sheets; a missing one is logged and gives no bar.
progress_bar create_progress_bar();

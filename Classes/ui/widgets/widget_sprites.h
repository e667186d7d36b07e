#pragma once
// The sprites widgets make from frame names.
#include <string>

namespace engine {
class Node;
}

// A sprite of the named frame centred on its position, or, with nine_slice, a
// nine-slice sprite of it with the anchor (0.5, 0.5); null when no sheet has
// the frame.
engine::Node* make_frame_sprite(const std::string& name, bool nine_slice);

#pragma once
// The scene graph as indented text, one node a line: type, tag, z order, window
// id (when not 0), position, size, scale and opacity (when not 1 and 255), a
// plain sprite's colour (when not white) and mirroring, visibility and what the node's describe() says (text, frame name or command).
// Tests assert on it; the host prints it.
#include <string>

namespace engine {

class Node;

std::string dump_tree(const Node* root, int depth = 0);

}  // namespace engine

#pragma once
// The scene graph as indented text, one node a line: type, tag, position, size,
// visibility and the node's text or frame name. Tests assert on it; the host prints it.
#include <string>

namespace engine {

class Node;

std::string dump_tree(const Node* root, int depth = 0);

}  // namespace engine

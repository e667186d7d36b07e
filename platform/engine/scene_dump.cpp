/*
 * Turns a node tree into text by walking it depth first, a parent's line before those of its
 * children. Each line is built from the node's own getters, and optional fields are written only
 * when they differ from their defaults, which keeps ordinary nodes short. All levels append to one
 * string owned by the public entry point.
 */
#include "platform/engine/scene_dump.h"

#include <cstdio>
#include <typeinfo>

#include "platform/engine/node.h"
#include "platform/engine/protocols.h"
#include "platform/engine/sprite.h"

namespace engine {

namespace {

// %g keeps six significant digits and drops trailing zeros, so 0.5 gives "0.5" and 100 gives
// "100".
std::string number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", double(v));
  return buf;
}

void dump(const Node* n, int depth, std::string& out) {
  out.append(std::size_t(depth) * 2, ' ');
  out += n->typeName();
  out += " tag=" + std::to_string(n->getTag());
  out += " z=" + std::to_string(n->getZOrder());
  if (n->GetWndID() != 0) out += " id=" + std::to_string(n->GetWndID());
  out += " pos=(" + number(n->getPosition().x) + "," + number(n->getPosition().y) + ")";
  out += " size=(" + number(n->getContentSize().width) + "," + number(n->getContentSize().height) + ")";
  // Unequal scales print as a pair, and an equal scale other than 1 as a single number: (2, 1)
  // gives "scale=(2,1)", (2, 2) gives "scale=2".
  if (n->getScaleX() != n->getScaleY()) {
    out += " scale=(" + number(n->getScaleX()) + "," + number(n->getScaleY()) + ")";
  } else if (n->getScaleX() != 1) {
    out += " scale=" + number(n->getScaleX());
  }
  if (n->getSkewX() != 0 || n->getSkewY() != 0) {
    out += " skew=(" + number(n->getSkewX()) + "," + number(n->getSkewY()) + ")";
  }
  // The colour protocol is a separate base class beside Node, so only a dynamic cast can tell
  // whether this node has an opacity.
  if (auto* rgba = dynamic_cast<const RGBAProtocol*>(n); rgba && rgba->getOpacity() != 255) {
    out += " opacity=" + std::to_string(rgba->getOpacity());
  }
  // Plain sprites only: labels, buttons and icons built on a sprite keep their lines.
  if (typeid(*n) == typeid(Sprite)) {
    const auto* sprite = static_cast<const Sprite*>(n);
    const Color3B& c = sprite->getColor();
    if (c != kWhite) out += " colour=(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
    if (sprite->isFlipX()) out += " mirrored";
  }
  if (!n->isVisible()) out += " hidden";
  const std::string text = n->describe();
  if (!text.empty()) out += " \"" + text + "\"";
  out += '\n';
  for (const Node* c : n->getChildren()) dump(c, depth + 1, out);
}

}  // namespace

// A null root gives an empty string. A depth above 0 indents the whole tree, two spaces a level.
std::string dump_tree(const Node* root, int depth) {
  std::string out;
  if (root) dump(root, depth, out);
  return out;
}

}  // namespace engine

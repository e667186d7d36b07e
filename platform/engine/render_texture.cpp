/*
 * Records drawing as text: begin makes this texture the one global target, drawNode appends an
 * entry for each node it is given, and end clears the target. Label texts are also kept apart, for
 * describe.
 */
#include "platform/engine/render_texture.h"

#include <cstdio>

#include "platform/engine/protocols.h"
#include "platform/engine/sprite.h"
#include "platform/engine/texture_cache.h"

namespace engine {

namespace {
RenderTexture* g_target = nullptr;
}

RenderTexture* RenderTexture::create(int wide, int high) { return create_node<RenderTexture>(wide, high); }

bool RenderTexture::init(int wide, int high) {
  if (wide <= 0 || high <= 0 || !Node::init()) return false;
  auto* texture = new Texture2D("render texture", wide, high);
  sprite_ = Sprite::createWithTexture(texture);
  texture->release();
  // Tested before the texture is used again, because its creator's reference is already gone and
  // without a sprite nothing here keeps it alive.
  if (!sprite_) return false;
  setContentSize(texture->getContentSize());
  // The middle of the node: a content size of 200 by 100 gives (100, 50).
  sprite_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
  addChild(sprite_);
  return true;
}

void RenderTexture::begin() {
  pass_.assign(1, "begin");
  texts_.clear();
  g_target = this;
}

void RenderTexture::end() {
  // If another texture has begun since, it stays the target; this one still closes its own pass.
  if (g_target == this) g_target = nullptr;
  pass_.push_back("end");
}

RenderTexture* RenderTexture::target() { return g_target; }

void RenderTexture::drawNode(const Node& node) {
  char place[96];
  std::snprintf(place, sizeof place, " pos=(%g,%g)", double(node.getPosition().x), double(node.getPosition().y));
  std::string entry = std::string(node.typeName()) + place;
  if (auto* rgba = dynamic_cast<const RGBAProtocol*>(&node)) {
    const Color3B& c = rgba->getColor();
    std::snprintf(place, sizeof place, " color=(%u,%u,%u)", unsigned(c.r), unsigned(c.g), unsigned(c.b));
    entry += place;
  }
  if (auto* label = dynamic_cast<const LabelProtocol*>(&node)) {
    entry += std::string(" \"") + label->getString() + "\"";
    texts_.emplace_back(label->getString());
  }
  pass_.push_back(std::move(entry));
}

std::string RenderTexture::describe() const {
  std::string out;
  for (const std::string& t : texts_) {
    // The bar depends on the text so far, not on the index: "a", "", "b" gives "a||b", but a
    // leading empty text leaves no bar.
    if (!out.empty()) out += '|';
    out += t;
  }
  return out;
}

}  // namespace engine

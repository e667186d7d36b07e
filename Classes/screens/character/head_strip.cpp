/*
 * Builds a row of general heads from the player document and shows which one is chosen by
 * repainting them all. The ids, the heads and the head tags share one index, so their order must
 * stay the same. Building paints nothing: a caller has to call choose() to get the first look.
 */
#include "Classes/screens/character/head_strip.h"

#include <algorithm>

#include "Classes/data/player_doc.h"
#include "Classes/screens/character/CCheadUILayer.h"
#include "Classes/ui/widgets/CCScrollView2.h"
#include "message_queue/singleton.h"
#include "platform/engine/protocols.h"

namespace screens {

namespace {

constexpr unsigned kInLineup = 4;
constexpr engine::Color3B kChosen(255, 255, 255), kOther(100, 100, 100);
constexpr unsigned char kChosenOpacity = 255, kOtherOpacity = 100;

// The head's pictures and texts take the look (a layer has no colour of its own).
void paint(engine::Node* head, const engine::Color3B& colour, unsigned char opacity) {
  // Only direct children are repainted, and those without colour support are skipped.
  for (engine::Node* child : head->getChildren()) {
    if (auto* rgba = dynamic_cast<engine::RGBAProtocol*>(child)) {
      rgba->setColor(colour);
      rgba->setOpacity(opacity);
    }
  }
}

}  // namespace

std::vector<unsigned> lineup_generals() {
  std::vector<unsigned> ids;
  for (const general_info& g : singleton_t<player_doc>::instance()->data.own.generals) {
    if (g.word2 == kInLineup) ids.push_back(g.word1);
  }
  return ids;
}

head_strip head_strip::build(const engine::Size& view_size) {
  head_strip strip;
  strip.generals = lineup_generals();
  engine::Node* container = engine::Node::create();
  float x = 0, height = 0;
  for (std::size_t i = 0; i < strip.generals.size(); ++i) {
    CCheadUILayer* head = CCheadUILayer::create();
    head->setPosition(x, 0);
    container->addChild(head, 0, int(i));
    x += head->getContentSize().width;
    height = std::max(height, head->getContentSize().height);
    strip.heads.push_back(head);
  }
  // By now x is the full width: three heads 90 wide stand at 0, 90 and 180 and leave 270.
  container->setContentSize(engine::Size(x, height));
  strip.view = CCScrollView2::create(view_size, container);
  strip.view->setDirection(engine::ScrollView::Direction::Horizontal);
  return strip;
}

void head_strip::choose(std::size_t index) {
  for (std::size_t i = 0; i < heads.size(); ++i) {
    // An index past the last head greys them all.
    const bool chosen = i == index;
    paint(heads[i], chosen ? kChosen : kOther, chosen ? kChosenOpacity : kOtherOpacity);
  }
}

}  // namespace screens

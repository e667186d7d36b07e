/*
 * Turns template descriptions into node trees. One form of create makes a container of the given
 * kind and passes it to the other, which sizes it, loads the extra resources, adds shade and
 * background, and then builds the elements through registered factories. A screen also receives
 * its resource indexes and, if the template asks for it, the cacheable flag. One process-wide
 * object holds the configuration, the factories and the layer cache.
 */
#include "Classes/ui/templates/CCUITemplate.h"

#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "Classes/ui/templates/CCUILayer.h"
#include "Classes/ui/templates/ui_colors.h"
#include "message_queue/singleton.h"
#include "message_queue/thread_log.h"
#include "platform/engine/director.h"
#include "platform/engine/layer_color.h"
#include "platform/engine/menu.h"
#include "platform/engine/scale9_sprite.h"
#include "platform/engine/sprite.h"
#include "platform/engine/sprite_frame_cache.h"
#include "platform/engine/texture_cache.h"

CCUITemplate* CCUITemplate::shareTemplate() {
  // Never deleted, so screens destroyed late in shutdown can still read ext_resource from their
  // destructors.
  static CCUITemplate* registry = new CCUITemplate();
  return registry;
}

CCUITemplate::CCUITemplate() {
  fonts.assign(1, "fnt/default.fnt");
  // Entry 0 is blank, in line with load_ext_resource and the screen destructor, which both treat
  // index 0 as no resource.
  ext_resource.assign(1, ext_resource_config{});
  register_toolkit_elements(registry_);
  load_config("etc/ui_template.xml");
}

CCUITemplate::~CCUITemplate() { clear(); }

void CCUITemplate::clear() { frames_.clear(); }

const ui_frame_t* CCUITemplate::frame(int template_id) const {
  auto hit = frames_.find(template_id);
  return hit == frames_.end() ? nullptr : &hit->second;
}

engine::Node* CCUITemplate::create(int template_id, int kind) {
  // Checked before the factory runs, so an unknown template does not produce an empty container.
  if (!frame(template_id)) {
    LOG_WARN("not found ui resource frame id %d", template_id);
    return nullptr;
  }
  const ui_container_factory* make = registry_.container(kind);
  engine::Node* container = make ? (*make)() : nullptr;
  if (!container) return nullptr;
  // Clears both bits, so touch checks that climb from inside such a container carry on to the
  // screen holding it.
  if (kind == kKindLayer || kind == kKindLayout || kind == kKindCellDrag) container->ModifyStyle(WS_FRAME | WS_TOP, 0);
  return create(template_id, container);
}

engine::Node* CCUITemplate::create_from_cache(int template_id, std::type_index cls) {
  return cache_.create(template_id, cls);
}

engine::Node* CCUITemplate::create_from_cache(int template_id) {
  return create_from_cache(template_id, std::type_index(typeid(CCUILayer)));
}

void CCUITemplate::load_ext_resource(int index) const {
  if (index <= 0 || index >= int(ext_resource.size())) return;
  const ext_resource_config& r = ext_resource[std::size_t(index)];
  if (!r.plist[0]) {
    engine::TextureCache::instance()->addImage(r.png);
  } else {
    engine::SpriteFrameCache::instance()->addSpriteFramesWithFile(r.plist, std::string(r.png));
  }
}

void CCUITemplate::add_shade(engine::Node* container, const ui_frame_t& f) const {
  const engine::Size win = engine::Director::instance()->getWinSize();
  engine::LayerColor* shade = engine::LayerColor::create(int_to_color4b(f.ref3), win.width, win.height);
  // The offset assumes the container sits centred in the window: with a window 960 wide and a
  // frame 600 wide, the shade starts at x = -180 and reaches both window edges.
  shade->setPosition(-(win.width - f.w) / 2, -(win.height - f.h) / 2);
  container->addChild(shade, 0, kShadeTag);
}

void CCUITemplate::add_background(engine::Node* container, const ui_frame_t& f) const {
  if (f.image.empty()) return;
  // For these two values the image text is a colour, not a frame name: 2 fills the template's
  // size, 3 takes the window's. Neither layer gets kBackgroundTag.
  if (f.ref0 == 2 || f.ref0 == 3) {
    const engine::Size win = engine::Director::instance()->getWinSize();
    const engine::Size size = f.ref0 == 2 ? engine::Size(f.w, f.h) : win;
    container->addChild(engine::LayerColor::create(str_to_color4b(f.image.c_str()), size.width, size.height));
    return;
  }
  engine::SpriteFrame* frame = singleton_t<CCSceneResoureSp>::instance()->spriteFrameByName(f.image.c_str());
  if (!frame) return;
  // 0 shows the picture centred at its own size, 1 stretches it to the template's size, and other
  // values add no background.
  if (f.ref0 == 0) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frame);
    sprite->setPosition(f.w / 2, f.h / 2);
    container->addChild(sprite, 0, kBackgroundTag);
  } else if (f.ref0 == 1) {
    engine::Scale9Sprite* sprite = engine::Scale9Sprite::createWithSpriteFrame(frame);
    sprite->setPosition(0, 0);
    sprite->setContentSize(engine::Size(f.w, f.h));
    container->addChild(sprite, 0, kBackgroundTag);
  }
}

engine::Node* CCUITemplate::create(int template_id, engine::Node* container) {
  const ui_frame_t* f = frame(template_id);
  if (!f) {
    LOG_WARN("not found ui resource frame id %d", template_id);
    return container;
  }
  const bool in_menu = dynamic_cast<engine::Menu*>(container) != nullptr;
  container->setContentSize(engine::Size(f->w, f->h));
  load_ext_resource(f->ref1);
  load_ext_resource(f->ref2);
  if (f->ref3 != 0) add_shade(container, *f);
  if (auto* screen = dynamic_cast<CCUILayer*>(container)) {
    // onExit parks a screen only if it has this flag, so templates with another ref4 do not make
    // their screens cacheable.
    if (f->ref4 == 1) {
      screen->set_flags(screen->flags() | CCUILayer::kCacheable);
      cache_.restoreLayer(template_id, screen);
    }
    screen->set_ext_resource(f->ref1, f->ref2);
  }
  add_background(container, *f);
  const ui_build_context ctx{template_id, container, in_menu};
  for (const ui_element_t& e : f->elements) {
    // In a menu a plain sprite element is a three-look item.
    const int type = in_menu && e.type == 0 ? 8 : e.type;
    const ui_element_factory* build = registry_.element(type);
    // An element type without a factory, or a factory that returns null, is passed over and the
    // remaining elements are still built.
    if (!build) continue;
    if (engine::Node* node = (*build)(ctx, e)) node->SetWndID(e.id);
  }
  return container;
}

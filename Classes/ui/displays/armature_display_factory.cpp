/*
 * Turns an armature id into a display: the texture sheet is loaded, the record read, an idle
 * cached display tried, and only then a new one built. Cacheable new displays are listed under the
 * aliased id, so ids with a common alias share a list.
 */
#include "Classes/ui/displays/armature_display_factory.h"

#include <cstring>
#include <typeinfo>

#include "Classes/data/global_config.h"
#include "Classes/ui/displays/ArmatureDisplay.h"
#include "Classes/ui/displays/npcDisplay.h"
#include "Classes/ui/displays/playerDisplay.h"
#include "Classes/ui/displays/roleSimpleDisplay.h"
#include "message_queue/singleton.h"

namespace {

constexpr float kNameAboveHead = 40;

// Must name the same class as make builds for each type; otherwise cached displays would not match
// and new ones would be built instead.
const std::type_info& class_of(int type) {
  switch (type) {
    case armature_display_factory::kPlain: return typeid(ArmatureDisplay);
    case armature_display_factory::kNpc: return typeid(npcDisplay);
    case armature_display_factory::kSimpleRole: return typeid(roleSimpleDisplay);
    default: return typeid(playerDisplay);
  }
}

ArmatureDisplay* make(const armature_item& item) {
  const char* name = item.n.c_str();
  // A record height of 120 puts the name at y 160.
  const engine::Point name_point(0, float(item.h) + kNameAboveHead);
  switch (item.t) {
    case armature_display_factory::kPlain:
      return ArmatureDisplay::create(name);
    case armature_display_factory::kNpc:
      return npcDisplay::create(name, 0);
    case armature_display_factory::kSimpleRole: {
      roleSimpleDisplay* role = roleSimpleDisplay::create(name, 0);
      if (role) role->set_name_point(name_point);
      return role;
    }
    default: {
      playerDisplay* figure = playerDisplay::create(name, 0);
      if (figure) {
        figure->set_name_point(name_point);
        figure->set_hurt_point(0, float(item.hpt));
      }
      return figure;
    }
  }
}

}  // namespace

ArmatureDisplay* armature_display_factory::createArmature(int id) {
  loadArmature(id);
  const armature_item* item = singleton_t<global_config_t>::instance()->get_armature_item(id);
  if (!item) return nullptr;
  const int r = item->alias != 0 ? item->alias : id;
  // An alias of another type shares the cache list: only a display of this
  // record's class may be handed out.
  if (ArmatureDisplay* idle = cache_.loadArmature(r, &class_of(item->t))) return idle;
  ArmatureDisplay* display = make(*item);
  // The plain create returns a display even when its armature failed to build, so both are checked
  // before anything is cached.
  if (!display || !display->getArmature()) return nullptr;
  display->setFlags(item->flag);
  // The cache's reference comes on top of the autoreleased one, so the display turns idle only
  // after the pool and its users let go.
  if (item->flag & ArmatureDisplay::kCacheable) cache_.restoreArmature(r, display);
  return display;
}

void armature_display_factory::release_texture(const char* png) {
  if (!png) return;
  const global_config_t* config = singleton_t<global_config_t>::instance();
  for (const auto& entry : config->get_plist_file_items()) {
    if (std::strcmp(entry.second.pn, png) != 0) continue;
    for (unsigned armature : entry.second.armatures) {
      // Idle displays go first, since a figure kept by the cache would keep the texture too. When
      // armatures share a sheet, a later pass tries its texture again after more displays are
      // gone.
      releaseArmature(static_cast<int>(armature));
      release_armature_texture(static_cast<int>(armature));
    }
  }
}

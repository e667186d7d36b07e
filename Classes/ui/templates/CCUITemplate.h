#pragma once
// The registry of UI template frames, the UI configuration read from
// "etc/ui_template.xml", and the layer cache. Screens ask it to fill
// themselves from their template; it builds every element through the element
// table (ui_element_registry.h) and adds it to the container. Process-wide,
// created on first use and never destroyed; rendering thread only.
#include <list>
#include <map>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "Classes/ui/templates/layer_cache_manager.h"
#include "Classes/ui/templates/ui_element_registry.h"
#include "Classes/ui/templates/ui_template_records.h"

namespace engine {
class Node;
}
class CCUILayer;

class CCUITemplate {
 public:
  static constexpr int kCommonSprites = 61;
  static constexpr int kNameSize = 36;
  // Tags of the full-window shade and of the frame's background.
  static constexpr int kShadeTag = 1925104366;
  static constexpr int kBackgroundTag = 1925104368;
  // Container kinds of create(id, kind).
  enum : int { kKindLayer = 1, kKindMenu = 6, kKindRadio = 10, kKindCheck = 11, kKindLayout = 26, kKindCellDrag = 27 };

  static CCUITemplate* shareTemplate();
  ~CCUITemplate();
  CCUITemplate(const CCUITemplate&) = delete;
  CCUITemplate& operator=(const CCUITemplate&) = delete;

  // The UI configuration. False when the file cannot be read or does not parse.
  bool load_config(const char* path);
  // Every frame of a template file; a path added before returns true at once.
  bool addTemplate(const char* path);
  // Forgets the path and deletes the frames it lists.
  bool removeTemplate(const char* path);
  // A new container of a kind filled from the template; null for an unknown
  // template id or kind. Layers of kinds 1, 26 and 27 lose the frame and
  // UI-root bits.
  engine::Node* create(int template_id, int kind);
  // Fills an existing container; returns it.
  engine::Node* create(int template_id, engine::Node* container);
  // An idle cached layer of the template built by that class, re-initialised,
  // or null. Not autoreleased: the cache keeps its own reference.
  engine::Node* create_from_cache(int template_id, std::type_index cls);
  engine::Node* create_from_cache(int template_id);
  void clear();

  const ui_frame_t* frame(int template_id) const;
  layer_cache_manager& layer_cache() { return cache_; }
  ui_element_registry& elements() { return registry_; }

  // The configuration, read by widgets and screens.
  std::vector<std::string> fonts;
  std::vector<focus_bg_config> btn_bg;
  std::vector<focus_bg_config> focus_bg;
  std::vector<ext_resource_config> ext_resource;
  char common_sprite[kCommonSprites][kNameSize] = {};

 private:
  CCUITemplate();
  void load_ext_resource(int index) const;
  void add_shade(engine::Node* container, const ui_frame_t& f) const;
  void add_background(engine::Node* container, const ui_frame_t& f) const;

  std::map<int, ui_frame_t> frames_;
  std::list<std::string> paths_;
  layer_cache_manager cache_;
  ui_element_registry registry_;
};

#pragma once
// Icon file names of items, roles, skills, souls and system states, by the
// fixed id ranges of the configuration tables. The names are sprite-frame
// names. Declare one on the stack: each call writes its name into the object
// and returns it, valid until the next call on the same object.
class global_config_t;

class CCDictTranslate {
 public:
  CCDictTranslate();
  // Item base records come from `config` (the configuration object when null).
  explicit CCDictTranslate(const global_config_t* config);

  // The icon of an id in style 0, 1 or 2; the third argument is not used.
  const char* get_icon_file_name(unsigned id, int style = 0, int = 0);
  // For items: the icon of the base record's icon number.
  const char* get_master_icon_file(unsigned id);
  const char* get_item_default_icon(int id);
  const char* get_system_icon(int id);
  const char* get_item_lock_icon();
  // The guide picture of a guide type 1-7; null for another type.
  static const char* get_file_base_guide_type(int type);
  const char* get_scene_need_resource(int id, int flag);

 private:
  const char* set(const char* format, long long value);
  const char* set(const char* text);
  bool has_item(unsigned id) const;

  const global_config_t* config_;
  char name_[32];
};

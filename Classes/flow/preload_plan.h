#pragma once
// What the start-up scene loads before the login scene: the tables of sprite
// sheets, armatures, bitmap fonts, UI template files, armatures to create ahead
// and scene sheets, read from the preload element of the UI configuration file,
// with built-in defaults for every table the file leaves empty. The tables have
// fixed sizes; a file that names more is taken up to a table's last slot, and a
// name that does not fit its field is refused.
#include <array>
#include <cstddef>

namespace tinyxml2 {
class XMLElement;
}

struct preload_plan {
  static constexpr int kNameSize = 64;
  static constexpr int kArmatures = 16, kSheets = 16, kFonts = 16, kTemplates = 32, kAnimations = 32,
                       kSceneSheets = 32;
  // Scene sheets registered per frame.
  static constexpr int kSceneSheetsPerFrame = 8;
  // Units of the phases that do not depend on the tables.
  static constexpr int kFixedUnits = 55;

  struct sheet {
    char plist[kNameSize];
    char image[kNameSize];
  };
  struct animation {
    int armature;
    int amount;
  };

  // An id of 0 ends the list.
  std::array<int, kArmatures> armatures{};
  // An empty frame list ends the list.
  std::array<sheet, kSheets> sheets{};
  // An empty name ends the list.
  std::array<std::array<char, kNameSize>, kFonts> fonts{};
  std::array<std::array<char, kNameSize>, kTemplates> templates{};
  // An amount below 1 ends the list.
  std::array<animation, kAnimations> animations{};
  std::array<sheet, kSceneSheets> scene_sheets{};

  // Every table emptied.
  void clear();
  // The preload element of the UI configuration text. False (logged, tables
  // left as they were) when the text does not parse.
  bool parse(const char* text, std::size_t length, const char* path_for_log);
  // The file through the engine's search path; false when it is missing or
  // does not parse.
  bool load(const char* file);
  // The built-in tables into every table still empty (the animations have none).
  void apply_defaults();
  // The progress units the phases will add up to.
  int total() const;

  int sheet_count() const;
  int armature_count() const;
  int font_count() const;
  int template_count() const;
  int animation_count() const;
  int scene_sheet_count() const;

 private:
  void read(const tinyxml2::XMLElement* root);
};

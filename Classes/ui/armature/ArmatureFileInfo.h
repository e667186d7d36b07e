#pragma once
// What one armature file is and what it brought into the data store, and the
// additive-blend marks that the armature table gives to bones of its armatures.
#include <string>
#include <vector>

#include "Classes/ui/armature/Datas.h"
#include "Classes/ui/armature/RefDict.h"

namespace SPArmature {

class _ArmatureFileInfo : public engine::Object {
 public:
  static _ArmatureFileInfo* create(const std::string& image, const std::string& plist, const std::string& config);

  std::string imagePath;
  std::string plistPath;
  std::string configFilePath;
  // What decoding the file stored, by name: only these leave with the file.
  RefDict<ArmatureData> armatures;
  RefDict<AnimationData> animations;
  RefDict<TextureData> textures;
};

// One armature entry of the armature table's effect section.
struct armature_effect {
  struct item {
    int all = 0;
    int bl = 0;
  };
  char aname[36] = {};
  char bname[36] = {};
  int bl = 0;
  int all = 0;
  std::vector<item> items;  // read and kept; nothing uses them
};

}  // namespace SPArmature

/*
 * Builds the record of one armature file from its three paths and returns it autoreleased, so a
 * caller that keeps it must retain it.
 */
#include "Classes/ui/armature/ArmatureFileInfo.h"

namespace SPArmature {

_ArmatureFileInfo* _ArmatureFileInfo::create(const std::string& image, const std::string& plist,
                                             const std::string& config) {
  _ArmatureFileInfo* info = new _ArmatureFileInfo();
  info->imagePath = image;
  info->plistPath = plist;
  info->configFilePath = config;
  info->autorelease();
  return info;
}

}  // namespace SPArmature

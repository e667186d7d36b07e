#pragma once
// The process-wide store of decoded skeletal-animation data: armatures,
// animations and texture atlases by name, the files they came from, and the
// armature table's effect section.
#include <map>
#include <string>

#include "Classes/ui/armature/ArmatureFileInfo.h"
#include "Classes/ui/armature/Datas.h"
#include "Classes/ui/armature/RefDict.h"

namespace tinyxml2 {
class XMLElement;
}

namespace SPArmature {

class ArmatureDataManager {
 public:
  static ArmatureDataManager* sharedArmatureDataManager();
  // Deletes the store and everything it holds.
  static void shutdown();

  // Decodes the file at configuration path and adds the sheet's frames, once
  // per path. A file that cannot be read is logged and leaves nothing behind,
  // so a later call for the path (after a download) decodes it. True when the
  // path's data is (now) in the store.
  bool addArmatureFileInfo(const std::string& imagePath, const std::string& plistPath,
                           const std::string& configFilePath);
  // Reads and decodes info's configuration file; false when it cannot be read.
  bool addDataFromXML(_ArmatureFileInfo* info);
  // Decodes a parsed armature file as coming from info's file: every
  // armature, then every animation, then every texture.
  void addDataFromDocument(_ArmatureFileInfo* info, const tinyxml2::XMLElement* root);

  ArmatureData* getArmatureData(const std::string& name) const { return armatures_.get(name); }
  AnimationData* getAnimationData(const std::string& name) const { return animations_.get(name); }
  TextureData* getTextureData(const std::string& name) const { return textures_.get(name); }
  // The file that defined the armature, or null.
  _ArmatureFileInfo* getArmatureFileInfo(const std::string& armatureName) const;

  // Reads the effect section of the armature table at path; a file that
  // cannot be read changes nothing. False then.
  bool loadExtEffectData(const std::string& path);
  // The effect entry of an armature for a configuration path, or null.
  const armature_effect* getArmatureEffect(const std::string& configFilePath, const std::string& armature) const;

  // Takes out what the file brought and its file info.
  void removeArmatureFile(const std::string& configFilePath);
  // Empties data, file infos and effects; which file defined which armature
  // is kept.
  void removeAll();
  // Parses a texture-atlas file and walks its textures, storing nothing.
  void addTextureDataFromXML(const std::string& path);

 private:
  ArmatureDataManager() = default;
  ~ArmatureDataManager() = default;

  void decodeArmature(const tinyxml2::XMLElement* armature);
  void decodeBone(ArmatureData* armature, const tinyxml2::XMLElement* bone,
                  const tinyxml2::XMLElement* parent);
  void decodeAnimation(const tinyxml2::XMLElement* animation);
  void decodeMovement(AnimationData* animation, const ArmatureData* armature,
                      const tinyxml2::XMLElement* movement);
  MovementBoneData* decodeMovementBone(const tinyxml2::XMLElement* bone, const tinyxml2::XMLElement* parent,
                                       const BoneData* boneData);
  FrameData* decodeFrame(const tinyxml2::XMLElement* frame, const tinyxml2::XMLElement* parentFrame,
                         const BoneData* boneData);
  void decodeTexture(const tinyxml2::XMLElement* texture);

  RefDict<ArmatureData> armatures_;
  RefDict<AnimationData> animations_;
  RefDict<TextureData> textures_;
  // configuration path -> armature name -> effect
  std::map<std::string, std::map<std::string, armature_effect>> effects_;
  RefDict<_ArmatureFileInfo> fileInfos_;
  std::map<std::string, std::string> armatureFiles_;  // armature name -> configuration path
  // The file being decoded.
  _ArmatureFileInfo* current_ = nullptr;
};

}  // namespace SPArmature

// Decoding the armatures, animations and texture atlas of an armature file.
#include <tinyxml2.h>

#include <cstring>

#include "Classes/data/config_reader.h"
#include "Classes/ui/armature/ArmatureDataManager.h"
#include "Classes/ui/armature/TransformHelp.h"
#include "message_queue/thread_log.h"

namespace SPArmature {

namespace {

// Pi / 180, so a skew of 90 in the file becomes about 1.5708.
constexpr float kDegreesToRadians = 0.017453292f;

using tinyxml2::XMLElement;

bool has(const XMLElement* e, const char* name) { return e->Attribute(name) != nullptr; }

// An absent attribute leaves out untouched, here and in the next two readers, so the default that
// the data object was created with stands.
void read_float(const XMLElement* e, const char* name, float& out) {
  if (has(e, name)) out = attr_float(e, name);
}

void read_int(const XMLElement* e, const char* name, int& out) {
  if (has(e, name)) out = attr_int(e, name);
}

void read_text(const XMLElement* e, const char* name, std::string& out) {
  if (const char* t = attr_text(e, name)) out = t;
}

// The files' y axis points down; 0 stays +0.
void read_y(const XMLElement* e, float& out) {
  if (!has(e, "y")) return;
  const float y = attr_float(e, "y");
  out = y != 0 ? -y : y;
}

// Skews in degrees; the y skew turns the other way.
void read_skews(const XMLElement* e, Node& node) {
  // Each skew is tested by itself, so a file may give one and leave the other at its default. A kX
  // of 90 gives about 1.5708, a kY of 90 about -1.5708.
  if (has(e, "kX")) node.skewX = attr_float(e, "kX") * kDegreesToRadians;
  if (has(e, "kY")) node.skewY = attr_float(e, "kY") * -kDegreesToRadians;
}

// Percent to 0..255, in integers as the files expect.
void read_percent(const XMLElement* e, const char* name, int& out) {
  // The product is taken in long long because an int times 255 can overflow. The division drops
  // the fraction: 50 percent gives 12750 / 100 = 127.
  if (has(e, name)) out = clamp_to_int(static_cast<long long>(attr_int(e, name)) * 255 / 100);
}

void read_colours(const XMLElement* e, Node& node) {
  read_percent(e, "alpha", node.alpha);
  read_percent(e, "red", node.red);
  read_percent(e, "green", node.green);
  read_percent(e, "blue", node.blue);
}

// Position and skews, the part of a parent that a child is expressed in.
void read_placement(const XMLElement* e, Node& node) {
  read_float(e, "x", node.x);
  read_y(e, node.y);
  read_skews(e, node);
}

// The first `b` among siblings from `first` on whose name is `name`.
const XMLElement* find_bone_element(const XMLElement* first, const std::string& name) {
  for (const XMLElement* e = first; e; e = e->NextSiblingElement("b")) {
    const char* n = e->Attribute("name");
    // An element without a name is passed over; comparing a std::string with a null pointer is
    // undefined.
    if (n && name == n) return e;
  }
  return nullptr;
}

// A frame's length: a negative one counts as none.
int frame_duration(const XMLElement* f) {
  // A negative length would move the running frame starts in decodeMovementBone backwards.
  const int dr = attr_int(f, "dr", 1);
  return dr < 0 ? 0 : dr;
}

}  // namespace

// The first armature of a name wins: a later one is skipped whole and is not entered in its own
// file's record. current_ must already point to the file being decoded.
void ArmatureDataManager::decodeArmature(const XMLElement* e) {
  const char* name = e->Attribute("name");
  if (!name || armatures_.contains(name)) return;
  ArmatureData* armature = ArmatureData::create();
  armature->name = name;
  armatures_.set(name, armature);
  current_->armatures.set(name, armature);
  armatureFiles_[name] = current_->configFilePath;
  const XMLElement* first = e->FirstChildElement("b");
  for (const XMLElement* b = first; b; b = b->NextSiblingElement("b")) {
    const char* parent = b->Attribute("parent");
    // The parent is looked up among the raw elements, not the decoded bones, so a child may stand
    // before its parent in the file.
    decodeBone(armature, b, parent ? find_bone_element(first, parent) : nullptr);
  }
}

// A nameless bone, or a second one of the same name, is dropped. The bone joins the armature only
// at the end, when its pose and displays are complete.
void ArmatureDataManager::decodeBone(ArmatureData* armature, const XMLElement* e, const XMLElement* parent) {
  const char* name = e->Attribute("name");
  if (!name || armature->getBoneData(name)) return;
  BoneData* bone = BoneData::create();
  bone->name = name;
  read_text(e, "parent", bone->parentName);
  read_placement(e, *bone);
  read_float(e, "cX", bone->scaleX);
  read_float(e, "cY", bone->scaleY);
  read_int(e, "z", bone->z);
  read_colours(e, *bone);
  if (parent) {
    Node parentNode;
    // The parent's placement is read afresh from the file, because a decoded parent that has a
    // parent of its own has already been rewritten relative to it.
    read_placement(parent, parentNode);
    TransformHelp::transformFromParent(*bone, parentNode);
  }
  const armature_effect* effect = getArmatureEffect(current_->configFilePath, armature->name);
  // The mark reaches only the bone that bname names, and only when all is 1; each display of that
  // bone then takes bl as its blend.
  const bool additive = effect && effect->all == 1 && bone->name == effect->bname;
  for (const XMLElement* d : children_named(e, "d")) {
    DisplayData* display = DisplayData::create();
    read_text(d, "name", display->displayName);
    display->displayType = attr_int(d, "isArmature") != 0 ? DisplayData::kArmature : DisplayData::kSprite;
    if (additive) display->blend = effect->bl;
    // File order matters here, since Bone::showDisplay picks a display by its position in the
    // list.
    bone->addDisplayData(display);
  }
  armature->addBoneData(bone);
}

// Armatures have to be decoded before animations: the armature of the same name supplies the
// set-up poses that the key frames are measured from. As with armatures, the first animation of a
// name wins.
void ArmatureDataManager::decodeAnimation(const XMLElement* e) {
  const char* name = e->Attribute("name");
  if (!name || animations_.contains(name)) return;
  const ArmatureData* armature = getArmatureData(name);
  if (!armature) {
    LOG_WARN("animation %s of %s has no armature of its name, skipped", name, current_->configFilePath.c_str());
    return;
  }
  AnimationData* animation = AnimationData::create();
  animation->name = name;
  animations_.set(name, animation);
  current_->animations.set(name, animation);
  for (const XMLElement* mov : children_named(e, "mov")) decodeMovement(animation, armature, mov);
}

void ArmatureDataManager::decodeMovement(AnimationData* animation, const ArmatureData* armature,
                                         const XMLElement* e) {
  MovementData* movement = MovementData::create();
  read_text(e, "name", movement->name);
  animation->addMovement(movement);
  const bool hasDuration = has(e, "dr");
  read_int(e, "dr", movement->duration);
  read_int(e, "to", movement->durationTo);
  read_int(e, "drTW", movement->durationTween);
  if (has(e, "lp")) movement->loop = attr_int(e, "lp") != 0;
  // The text NaN means no tween and is turned into kNoTween, a value that can be compared, which a
  // float NaN cannot.
  if (const char* twE = e->Attribute("twE")) {
    movement->tweenEasing = std::strcmp(twE, "NaN") == 0 ? FrameData::kNoTween : attr_float(e, "twE");
  }
  const XMLElement* first = e->FirstChildElement("b");
  int longest = 0;
  for (const XMLElement* b = first; b; b = b->NextSiblingElement("b")) {
    const char* name = b->Attribute("name");
    // Only the first entry for a bone counts within one movement.
    if (!name || movement->getMovementBoneData(name)) continue;
    const BoneData* boneData = armature->getBoneData(name);
    if (!boneData) {
      LOG_WARN("movement %s of %s names no bone %s, skipped", movement->name.c_str(), animation->name.c_str(), name);
      continue;
    }
    // The parent's name comes from the armature, but its element from this movement. If the
    // movement leaves the parent out, parent is null and decodeFrame skips the step into the
    // parent's space.
    const XMLElement* parent = boneData->parentName.empty() ? nullptr : find_bone_element(first, boneData->parentName);
    MovementBoneData* bone = decodeMovementBone(b, parent, boneData);
    movement->addMovementBoneData(bone);
    if (bone->duration > longest) longest = bone->duration;
  }
  // A movement that gives no lengths runs as long as its longest bone.
  if (!hasDuration) movement->duration = longest;
  // This waits until the duration is settled. With neither dr nor drTW and bones of lengths 10 and
  // 24, both values end up as 24.
  if (!has(e, "drTW")) movement->durationTween = movement->duration;
}

// Walks the bone's frames and its parent's frames along one time line, so that each frame is
// paired with the parent frame in force when it starts.
MovementBoneData* ArmatureDataManager::decodeMovementBone(const XMLElement* e, const XMLElement* parent,
                                                          const BoneData* boneData) {
  MovementBoneData* bone = MovementBoneData::create();
  bone->name = boneData->name;
  read_float(e, "sc", bone->scale);
  if (has(e, "dl")) {
    const float dl = attr_float(e, "dl");
    // A positive delay is lowered by one, so 1 gives 0 and 0.25 gives -0.75; zero and negative
    // values pass unchanged.
    bone->delay = dl > 0 ? dl - 1 : dl;
  }
  const XMLElement* parentFrame = parent ? parent->FirstChildElement("f") : nullptr;
  // The running starts are long long, because a sum of int lengths can exceed an int.
  long long parentStart = 0;
  int parentDuration = parentFrame ? frame_duration(parentFrame) : 0;
  long long start = 0;
  for (const XMLElement* f : children_named(e, "f")) {
    // The parent frame whose span holds this frame's start, else the last one.
    while (parentFrame && !(start >= parentStart && start < parentStart + parentDuration)) {
      // With parent lengths 10 and 5 and a frame starting at 12, the first span 0 to 10 misses it,
      // parentStart becomes 10, and the second frame is used. A parent frame of length 0 holds no
      // start and is passed over. Starts do not go back, so the search resumes where it stopped.
      const XMLElement* next = parentFrame->NextSiblingElement("f");
      if (!next) break;
      parentStart += parentDuration;
      parentFrame = next;
      parentDuration = frame_duration(next);
    }
    FrameData* frame = decodeFrame(f, parentFrame, boneData);
    bone->addFrameData(frame);
    start += frame->duration;
  }
  return bone;
}

FrameData* ArmatureDataManager::decodeFrame(const XMLElement* e, const XMLElement* parentFrame,
                                            const BoneData* boneData) {
  FrameData* frame = FrameData::create();
  read_text(e, "mov", frame->movement);
  read_text(e, "evt", frame->event);
  read_text(e, "sd", frame->sound);
  read_text(e, "sdE", frame->soundEffect);
  read_placement(e, *frame);
  read_float(e, "cX", frame->scaleX);
  read_float(e, "cY", frame->scaleY);
  if (has(e, "dr")) frame->duration = frame_duration(e);
  read_colours(e, *frame);
  read_int(e, "dI", frame->displayIndex);
  read_int(e, "z", frame->z);
  const char* twE = e->Attribute("twE");
  // Here NaN leaves the frame's default easing in place, whereas decodeMovement stores kNoTween
  // for it.
  if (twE && std::strcmp(twE, "NaN") != 0) frame->tweenEasing = attr_float(e, "twE");
  read_float(e, "twR", frame->tweenRotate);
  if (parentFrame) {
    Node parentNode;
    read_placement(parentFrame, parentNode);
    // This has to come before the subtraction below: boneData is already relative to its parent,
    // so the frame must be too. A bone set up at x 10 whose frame works out at 14 is stored as 4,
    // and Bone::update adds the 10 back.
    TransformHelp::transformFromParent(*frame, parentNode);
  }
  // Key frames move the bone away from its set-up pose; scales and colours stay absolute.
  frame->x -= boneData->x;
  frame->y -= boneData->y;
  frame->skewX -= boneData->skewX;
  frame->skewY -= boneData->skewY;
  return frame;
}

// Unlike armatures and animations, a texture is stored without first checking whether its name is
// already known.
void ArmatureDataManager::decodeTexture(const XMLElement* e) {
  TextureData* texture = TextureData::create();
  read_text(e, "name", texture->name);
  current_->textures.set(texture->name, texture);
  // The pivot keeps the file's downward y; anchor_from_texture in Bone.cpp turns it over when it
  // works out the anchor.
  read_float(e, "pX", texture->pivotX);
  read_float(e, "pY", texture->pivotY);
  read_float(e, "width", texture->width);
  read_float(e, "height", texture->height);
  textures_.set(texture->name, texture);
  for (const XMLElement* con : children_named(e, "con")) {
    ContourData* contour = ContourData::create();
    for (const XMLElement* vt : children_named(con, "con_vt")) {
      engine::Point p;
      read_float(vt, "x", p.x);
      // Outline points have their y turned over like bone positions, so both use the same
      // direction.
      read_y(vt, p.y);
      contour->addVertex(p);
    }
    texture->addContourData(contour);
  }
}

}  // namespace SPArmature

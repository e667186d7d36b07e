// The start-up scene's preload: after the configuration reload it plans what
// to load, then runs one phase step per frame (engine pools and the attack
// configuration, sprite sheets, armatures, bitmap fonts, UI templates, an
// armature warm-up, scene sheets) while the bar fills, and hands over to the
// login scene a few frames after the last phase.
#include "Classes/battle/CCRole.h"
#include "Classes/flow/ServerLayer.h"
#include "Classes/flow/splashlayer.h"
#include "Classes/ui/armature/Bone.h"
#include "Classes/ui/armature/Datas.h"
#include "Classes/ui/armature/Tween.h"
#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "Classes/ui/templates/CCUITemplate.h"
#include "message_queue/singleton.h"
#include "message_queue/thread_log.h"
#include "platform/engine/dictionary.h"
#include "platform/engine/director.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/label_bmfont.h"
#include "platform/engine/sprite.h"
#include "platform/engine/sprite_frame.h"
#include "platform/engine/sprite_frame_cache.h"
#include "platform/engine/texture_cache.h"

namespace {

constexpr const char* kPreloadFile = "etc/ui_template.xml";

// Units of the phases that add per frame or per entry.
constexpr int kUnitsPool = 1, kUnitsSheet = 2, kUnitsArmature = 5, kUnitsFont = 2, kUnitsTemplates = 5,
              kUnitsAnimation = 3, kUnitsSceneFrame = 2;
// Steps of the pool phase.
constexpr int kPoolLastShared = 39, kPoolDictionaries = 40, kPoolArmatureLast = 47,
              kPoolEnd = 50;
constexpr int kArmaturesPerFrame = 2;

// The name is first resolved through the engine's search path, as the plan holds relative names.
bool file_found(const char* name) {
  engine::FileUtils* files = engine::FileUtils::instance();
  return files->isFileExist(files->fullPathForFilename(name));
}

}  // namespace

// Resets all counters and plans afresh. total_ has to match what the phases add through
// add_progress, so a change to a phase's units or to its number of frames needs the same change in
// preload_plan::total.
void SplashLayer::bulid_preload() {
  total_ = step_ = phase_ = progress_ = 0;
  sub_count_ = 0;
  plan_preload(plan_);
  total_ = plan_.total();
}

// The clearing is needed because a failed load leaves the tables as they were and apply_defaults
// fills only empty ones; old entries would otherwise survive. The result of the load is not
// checked, since a missing file simply leaves every table to the defaults.
void SplashLayer::plan_preload(preload_plan& plan) {
  plan.clear();
  plan.load(kPreloadFile);
  plan.apply_defaults();
}

void SplashLayer::add_templates(const preload_plan& plan) {
  for (int i = 0; i < plan.template_count(); ++i) {
    const char* file = plan.templates[std::size_t(i)].data();
    // A file that fails is logged and the rest are still added.
    if (!CCUITemplate::shareTemplate()->addTemplate(file)) LOG_ERROR("preload templates %s not loaded", file);
  }
}

void SplashLayer::on_version_success() { SetTimer(kTimerPreload, 100); }

void SplashLayer::add_progress(int units) {
  progress_ += units;
  // Whole percent, rounded down: 55 units of 220 give 25. The test avoids a division by zero
  // before a plan exists.
  refresh_progress(kTextPreload, total_ > 0 ? progress_ * 100 / total_ : 0);
}

// Relies on the phase constants being consecutive in running order. Both counters restart because
// each phase uses step_ as its own index.
void SplashLayer::next_phase() {
  ++phase_;
  step_ = 0;
  sub_count_ = 0;
}

void SplashLayer::update(float) {
  switch (phase_) {
    case kIdle:
      break;
    case kLoadSingleton:
      load_singleton();
      break;
    case kLoadSheets:
      load_plist_and_png();
      break;
    case kLoadArmatures:
      load_armature();
      break;
    case kLoadFonts:
      load_font();
      break;
    case kLoadTemplates:
      load_ui();
      break;
    case kCacheAnimations:
      cache_ani();
      break;
    case kLoadSuccess:
      load_success();
      break;
    case kLoadScene:
      load_scene();
      break;
    default:
      // Past the last phase step_ counts frames: kHandOverFrames calls pass and the next one
      // changes the scene.
      if (++step_ > kHandOverFrames) waitCallback();
      break;
  }
}

// Runs steps 0 to 49, one per frame and one unit each. These 50 units and the 5 of load_ui make up
// preload_plan::kFixedUnits (55). Steps 48 and 49 allocate nothing but still count.
void SplashLayer::load_singleton() {
  if (step_ == kPoolEnd) {
    next_phase();
    return;
  }
  if (step_ == 0) {
    // Called for its effect on first use; the result is not needed here.
    config_::get();
  } else if (step_ <= kPoolLastShared) {
    engine::Sprite::_alloc_cache();
    engine::Array::_alloc_cache();
    engine::DictElement::_alloc_cache();
  } else if (step_ == kPoolDictionaries) {
    engine::Dictionary::_alloc_cache();
    engine::DictElement::_alloc_cache();
  } else if (step_ <= kPoolArmatureLast) {
    SPArmature::Bone::_alloc_cache();
    SPArmature::Node::_alloc_cache();
    SPArmature::Tween::_alloc_cache();
    SPArmature::BoneData::_alloc_cache();
    SPArmature::DisplayData::_alloc_cache();
    SPArmature::FrameData::_alloc_cache();
    engine::SpriteFrame::_alloc_cache();
    engine::DictElement::_alloc_cache();
  }
  ++step_;
  add_progress(kUnitsPool);
}

// One sheet per frame. The index moves on and the units are added even when a sheet fails, so a
// bad entry neither blocks the phase nor keeps the bar from its total. The frame that finds the
// end adds nothing.
void SplashLayer::load_plist_and_png() {
  if (step_ >= plan_.sheet_count()) {
    next_phase();
    return;
  }
  const preload_plan::sheet& sheet = plan_.sheets[std::size_t(step_++)];
  if (engine::Texture2D* texture = add_sheet(sheet.plist, sheet.image)) {
    // The extra reference keeps the texture from being purged as unused before a scene draws from
    // it.
    texture->retain();
  } else {
    LOG_ERROR("preload sheet %s (%s) not loaded; skipped", sheet.plist, sheet.image);
  }
  add_progress(kUnitsSheet);
}

void SplashLayer::load_armature() {
  if (step_ >= plan_.armature_count()) {
    next_phase();
    return;
  }
  const int id = plan_.armatures[std::size_t(step_++)];
  load_armature_data(id);
  add_progress(kUnitsArmature);
}

void SplashLayer::load_font() {
  if (step_ >= plan_.font_count()) {
    next_phase();
    return;
  }
  const char* font = plan_.fonts[std::size_t(step_++)].data();
  if (file_found(font)) {
    // The label itself is dropped; creating it makes the engine load and cache the font.
    engine::LabelBMFont::create("0", font);
  } else {
    LOG_ERROR("preload font %s not found; skipped", font);
  }
  add_progress(kUnitsFont);
}

// All templates load in a single frame, so their units are a fixed amount whatever the number of
// files.
void SplashLayer::load_ui() {
  add_templates(plan_);
  add_progress(kUnitsTemplates);
  next_phase();
}

// Creates each entry's amount of armatures, two per frame, with step_ as the entry and sub_count_
// as the number made so far. An amount of 5 takes three frames (2, 2, 1) and adds 9 units, the
// same as the (5 + 1) / 2 * 3 used for an entry without an armature.
void SplashLayer::cache_ani() {
  if (step_ >= plan_.animation_count()) {
    // Until this point the references taken below keep every armature of the warm-up alive at
    // once.
    for (engine::Node* armature : cached_armatures_) armature->release();
    cached_armatures_.clear();
    next_phase();
    return;
  }
  const preload_plan::animation& entry = plan_.animations[std::size_t(step_)];
  if (entry.armature == 0) {
    // Nothing to create: its frames' units at once, so progress still reaches the total.
    add_progress(kUnitsAnimation * ((entry.amount + 1) / kArmaturesPerFrame));
    ++step_;
    return;
  }
  // sub_count_ carries over between frames and rises even when a creation fails, so a broken
  // armature cannot stall the phase.
  for (int i = 0; i < kArmaturesPerFrame && sub_count_ < entry.amount; ++i, ++sub_count_) {
    if (engine::Node* armature = create_armature(entry.armature)) {
      armature->retain();
      cached_armatures_.push_back(armature);
    }
  }
  add_progress(kUnitsAnimation);
  if (sub_count_ >= entry.amount) {
    ++step_;
    sub_count_ = 0;
  }
}

void SplashLayer::load_success() {
  refresh_progress(kTextPreload, 100);
  next_phase();
}

// Registers up to 8 sheets per frame. Ten sheets take two frames and 4 units; 16 take three frames
// and 6 units, as the third only finds the empty entry that ends the list.
void SplashLayer::load_scene() {
  CCSceneResoureSp* holder = singleton_t<CCSceneResoureSp>::instance();
  for (int i = 0; i < preload_plan::kSceneSheetsPerFrame && step_ < preload_plan::kSceneSheets; ++i) {
    const preload_plan::sheet& sheet = plan_.scene_sheets[std::size_t(step_)];
    if (sheet.plist[0] == '\0') {
      add_progress(kUnitsSceneFrame);
      next_phase();
      return;
    }
    holder->add(sheet.plist, sheet.image);
    ++step_;
  }
  add_progress(kUnitsSceneFrame);
  // A completely filled table has no empty entry to end it, so the last slot is checked here.
  if (step_ >= preload_plan::kSceneSheets) next_phase();
}

void SplashLayer::waitCallback() {
  // Set first, so further update calls before the scene is really replaced do not hand over twice.
  phase_ = kIdle;
  engine::Director::instance()->replaceScene(ServerLayer::scene());
}

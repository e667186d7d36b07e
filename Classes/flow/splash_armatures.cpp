// The start-up preload's armatures, through the process-wide display factory.
#include "Classes/flow/splashlayer.h"
#include "Classes/ui/displays/ArmatureDisplay.h"
#include "Classes/ui/displays/armature_display_factory.h"
#include "message_queue/singleton.h"

// Loads through the same factory instance that create_armature uses.
void SplashLayer::load_armature_data(int id) { singleton_t<armature_display_factory>::instance()->loadArmature(id); }

// Handed back as a plain engine::Node, so cache_ani can hold it without knowing the display class.
engine::Node* SplashLayer::create_armature(int id) {
  return singleton_t<armature_display_factory>::instance()->createArmature(id);
}

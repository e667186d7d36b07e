/*
 * Fills the shared tables, templates and sprite sheets first, then starts the overlay's subsystem
 * and puts the messages on it. The printed line tells whether the question box came up.
 */
#include "host/overlay_sample.h"

#include "Classes/data/global_config.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "Classes/ui/boxes/CMessagebox.h"
#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "Classes/ui/templates/CCUITemplate.h"
#include "message_queue/singleton.h"

void show_overlay_sample(std::FILE* out) {
  global_config_t* config = singleton_t<global_config_t>::instance();
  // These loads repeat what a start-up scene would have done, so the sample does not depend on how
  // far that scene has got.
  config->load_string_table("string_table.xml", false);
  config->load_armature_table("armature_table.xml");  // the guide finger
  CCUITemplate::shareTemplate()->addTemplate("ui/ui_boxes.xml");
  CCSceneResoureSp* frames = singleton_t<CCSceneResoureSp>::instance();
  frames->add("ui/tmpl_a.plist", "ui/tmpl_a.png");
  frames->add("ui/overlay.plist", "ui/overlay.png");
  CCNotificationLayer* overlay = CCNotificationLayer::instance();
  overlay->startup_sub_system();
  overlay->show_text_message("Copper coins +500", engine::Color3B(255, 220, 0), 0);
  overlay->show_scroll_message();
  overlay->add_scroll_message("<font color=\"#FF6700\">Notice</font>: the camp opens at noon.", 5);
  // Only the null test of the result is kept: a missing box changes the printed line, not the run.
  const bool boxed = CMessagebox::MessageBox(0, "Notice", "Stay a while?", 0, nullptr, 0) != nullptr;
  std::fprintf(out, "host: overlay shown%s\n", boxed ? " with a question box" : ", no question box");
}

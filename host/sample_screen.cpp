/*
 * Opens a template screen over whatever scene is running and prints what its window procedure
 * receives. The opening function loads tables, templates and sheets into shared singletons, checks
 * that the template and a scene exist, and only then creates the screen and hangs it on the scene.
 * From there on the screen works through its messages alone.
 */
#include "host/sample_screen.h"

#include "Classes/data/global_config.h"
#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "Classes/ui/templates/CCUILayer.h"
#include "Classes/ui/templates/CCUITemplate.h"
#include "message_queue/singleton.h"
#include "platform/engine/director.h"
#include "platform/engine/scene.h"

namespace {

class sample_screen : public CCUILayer {
 public:
  sample_screen(int template_id, FILE* out) : CCUILayer(template_id), out_(out) {}
  long OnWndMsg(unsigned message, long wparam, long lparam) override {
    const char* what = message == kMsgButtonDown    ? "down"
                       : message == kMsgButtonUp    ? "up"
                       : message == kMsgButtonClick ? "click"
                       : message == WM_COMMAND_MSG  ? "command"
                                                    : nullptr;
    // Printing only observes: each message, printed or not, still goes to the base class, whose
    // answer is returned.
    if (what) std::fprintf(out_, "screen: %s %ld tag %ld\n", what, wparam, lparam);
    return CCUILayer::OnWndMsg(message, wparam, lparam);
  }

 private:
  FILE* out_;
};

}  // namespace

CCUILayer* open_sample_screen(int template_id, FILE* out) {
  global_config_t* config = singleton_t<global_config_t>::instance();
  config->load_string_table("string_table.xml", false);
  // The figures of the display template come from the armature table.
  config->load_armature_table("armature_table.xml");
  CCUITemplate* templates = CCUITemplate::shareTemplate();
  templates->addTemplate("ui/ui_default.xml");
  templates->addTemplate("ui/ui_widgets.xml");
  templates->addTemplate("ui/ui_displays.xml");
  CCSceneResoureSp* frames = singleton_t<CCSceneResoureSp>::instance();
  frames->add("ui/tmpl_a.plist", "ui/tmpl_a.png");
  frames->add("ui/tmpl_b.plist", "ui/tmpl_b.png");
  frames->add("ui/displays.plist", "ui/displays.png");
  engine::Scene* scene = engine::Director::instance()->getRunningScene();
  // The template can be looked up only after the files above are added. Either missing part ends
  // here, before a screen is created.
  if (!templates->frame(template_id) || !scene) return nullptr;
  // The last two arguments match the constructor's parameters.
  sample_screen* screen = create_ui_screen<sample_screen>(template_id, template_id, out);
  scene->addChild(screen, 100);
  std::fprintf(out, "host: screen %d open\n", template_id);
  return screen;
}

// The template builder on template files whose numbers come from the fuzzer:
// every element type with any refs, sub-layers and menus that name the file's
// own frames (cycles included), odd sizes and colours; and the raw input as a
// template file. Reading and building must never crash, loop or overrun.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "Classes/ui/templates/CCUILayer.h"
#include "Classes/ui/templates/CCUITemplate.h"
#include "platform/engine/autorelease_pool.h"
#include "platform/engine/director.h"
#include "platform/engine/gl_view.h"
#include "tests/fuzz/fuzz_template.h"

namespace {

// "#" becomes a number from the input.
const char kTemplate[] =
    "<config>"
    "<frame id='1' image='#' ref0='#' ref1='#' ref2='#' ref3='#' ref4='#' w='#' h='#'>"
    "<element id='#' type='#' tag='#' z='#' ref0='#' ref1='#' ref2='#' image='#' x='#' y='#' w='#' h='#'/>"
    "<element id='#' type='#' tag='#' ref0='#' ref1='#' ref2='#' w='#' h='#'/>"
    "<element id='#' type='#' ref0='#' ref1='#' ref2='#'/></frame>"
    "<frame id='2' ref0='#' w='#' h='#'>"
    "<element id='#' type='#' ref0='#' ref1='#' ref2='#' w='#' h='#'/>"
    "<element id='#' type='#' ref0='#' ref1='#'/></frame>"
    "<frame id='#' ref4='#'/></config>";

const char* const kNames[] = {""};
const char* const kNumbers[] = {"0",  "1",  "2",   "3",          "-1",          "6",   "8",  "12", "23", "18",
                                "21", "31", "255", "2147483647", "-2147483648", "1e38", "-5", "0.5",
                                "abc", "10,20,30,40", "", "9999999999"};

const std::string& scratch_file() {
  static const std::string path = [] {
    char dir[] = "/tmp/ui_template_fuzz_XXXXXX";
    return std::string(mkdtemp(dir)) + "/ui.xml";
  }();
  return path;
}

void build(const std::string& text) {
  engine::Director* director = engine::Director::instance();
  if (!director->getOpenGLView()) {
    auto* view = new engine::GLView();
    view->setFrameSize(960, 640);
    director->setOpenGLView(view);
  }
  FILE* f = std::fopen(scratch_file().c_str(), "wb");
  if (!f) return;
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
  CCUITemplate* templates = CCUITemplate::shareTemplate();
  if (!templates->addTemplate(scratch_file().c_str())) return;
  for (int id : {1, 2}) {
    for (int kind : {CCUITemplate::kKindLayer, CCUITemplate::kKindMenu}) templates->create(id, kind);
    CCUILayer* screen = new CCUILayer(id);
    screen->init();
    screen->release();
  }
  templates->removeTemplate(scratch_file().c_str());
  engine::AutoreleasePool::instance().drain();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_input in{data, size};
  build(fill_template(kTemplate, in, kNumbers, kNames));
  build(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}

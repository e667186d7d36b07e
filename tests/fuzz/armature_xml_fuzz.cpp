// The armature file decoder on an armature file whose numbers and bone names
// come from the fuzzer (parents that loop, unknown bones, huge and negative
// lengths), and on the raw input as a document: decoding must never crash,
// overflow or overrun.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Classes/data/config_reader.h"
#include "Classes/ui/armature/ArmatureDataManager.h"
#include "platform/engine/autorelease_pool.h"

namespace {

// "#" becomes a number from the input, "@" one of a few bone names.
const char kTemplate[] =
    "<skeleton><armatures><armature name='a'>"
    "<b name='@' parent='@' x='#' y='#' kX='#' kY='#' cX='#' cY='#' z='#' alpha='#' red='#'>"
    "<d name='@' isArmature='#'/></b>"
    "<b name='@' parent='@' x='#' y='#' kX='#' kY='#'><d name='@'/></b>"
    "<b name='@' x='#' y='#'/></armature></armatures>"
    "<animations><animation name='a'><mov name='m' dr='#' to='#' drTW='#' lp='#' twE='#'>"
    "<b name='@' sc='#' dl='#'><f x='#' y='#' kX='#' dr='#' dI='#' twE='#' twR='#' alpha='#'/><f dr='#' twE='NaN'/></b>"
    "<b name='@' sc='#' dl='#'><f x='#' dr='#'/><f dr='#'/><f dr='#' z='#'/></b>"
    "</mov><mov name='m' dr='#'><b name='@'><f dr='#'/></b></mov></animation>"
    "<animation name='@'><mov name='n'><b name='@'/></mov></animation></animations>"
    "<TextureAtlas><SubTexture name='@' pX='#' pY='#' width='#' height='#'><con><con_vt x='#' y='#'/></con>"
    "</SubTexture></TextureAtlas></skeleton>";

const char* const kNames[] = {"a", "b", "c", ""};
const char* const kNumbers[] = {"0", "-1", "1", "0.5", "-0.5", "1.5", "NaN", "2147483647", "-2147483648",
                                "1e38", "-1e38", "90", "100", "0x10", "inf"};

struct Input {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  uint8_t next() { return at < size ? data[at++] : 0; }
};

std::string fill(Input& in) {
  std::string out;
  for (const char* p = kTemplate; *p; ++p) {
    if (*p == '#') {
      out += kNumbers[in.next() % (sizeof(kNumbers) / sizeof(kNumbers[0]))];
    } else if (*p == '@') {
      out += kNames[in.next() % 4];
    } else {
      out += *p;
    }
  }
  return out;
}

void decode(const std::string& text) {
  config_xml xml;
  if (!xml.parse(text.data(), text.size()) || !xml.root()) return;
  SPArmature::ArmatureDataManager* store = SPArmature::ArmatureDataManager::sharedArmatureDataManager();
  SPArmature::_ArmatureFileInfo* info = SPArmature::_ArmatureFileInfo::create("f.png", "f.plist", "f.xml");
  info->retain();
  store->addDataFromDocument(info, xml.root());
  info->release();
  SPArmature::ArmatureDataManager::shutdown();
  engine::AutoreleasePool::instance().drain();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in{data, size};
  decode(fill(in));
  decode(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}

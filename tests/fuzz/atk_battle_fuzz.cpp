// An attack configuration with numbers from the fuzzer in every amount, id,
// list entry and value (huge, negative, not a number), then a short fight of
// two roles a side on it with the AI on and keys pressed: the loader, the
// look-ups and every battle pass must never crash, overrun or overflow.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "Classes/battle/battleman2.h"
#include "platform/engine/file_utils.h"

namespace {

// "#" an integer, "~" a decimal; both drawn from the input.
const char* const kAtk =
    "<root><common g='~'/>"
    "<move amount='#'><item id='#' c='#' sx='~' sy='~' sz='~' wp='#' o='#' p0='~' lp='#' so='#'/>"
    "<item id='#' c='#' sx='~' p0='~'/><item id='#' c='#' p0='~'/></move>"
    "<bullet amount='#'><item id='#' ck='#' dl='~' flag='#' px='~' py='~' pz='~' skid='#' oa='#' ot='~'>"
    "<move><item id='#'/><item id='#'/></move><test max='#'>"
    "<rt><item x0='~' x1='~' y0='~' y1='~' z0='~' z1='~'/></rt>"
    "<one><item dt='~' int='~' fdt='~' fx='~' fy='~' fz='~' sflag='#' lm='~' lf='~' latk='~' lact='~'/>"
    "<item dt='~' int='~' fdt='~' sflag='#'/></one></test></item>"
    "<item id='#' ck='#'><move><item id='#'/></move><test max='#'><rt><item x0='~' x1='~' y0='~' y1='~' z0='~' z1='~'/>"
    "</rt><one><item dt='~' int='~' sflag='#' fx='~'/></one></test></item></bullet>"
    "<atk amount='#'><item id='#' mp='#' oa='#' dx='#' dz='#' ar='#' ar1='#'><bullet><item id='#'/><item id='#'/>"
    "</bullet><move><item id='#'/><item id='#'/></move><limit><item id='#'/><item id='#'/></limit></item>"
    "<item id='#' mp='#' dx='#' dz='#' ar='#'><bullet><item id='#'/></bullet><move><item id='#'/></move></item>"
    "</atk><limit amount='#'><item id='#' m='~' mdx='~' mdz='~' f='~' b='~' i='~' g='~'/></limit>"
    "<atk_seq amount='#'><item id='#' d0='#' d1='#' d2='#' d3='#' d4='#'/></atk_seq>"
    "<skill_atk amount='#'><item id='#' atk_id='#'/><item id='#' atk_id='#'/></skill_atk>"
    "<general><item id='1' down='~' protect='~' ai='#' ig='#'><atk seq='#' skill0='#' skill1='#' skill2='#'/>"
    "<move ix='~' iz='~'/><offset sx='~' sy='~' tx='~' ty='~'/><feel f0='~' f1='~' f2='~' f3='~'/></item>"
    "<item id='2' down='~' protect='~' ai='#' ig='#'><atk seq='#' skill0='#'/><move ix='~' iy='~' iz='~'/></item>"
    "</general></root>";

// The input read as a stream of small choices.
class draws {
 public:
  draws(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  // Gives 0 once the input is used up, so a short input still fills the whole template and drives
  // the whole fight.
  uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  // Mostly small ids that land inside and just outside the sections, now and
  // then a value at the ends of the int range.
  long integer() {
    const uint8_t b = byte();
    // Gives -2 to 11: byte 0 becomes -2 and byte 13 becomes 11. An exhausted input therefore
    // yields -2.
    if (b < 200) return static_cast<long>(b % 14) - 2;
    // A second byte spreads the value over -1000 to 1550 in steps of ten.
    if (b < 240) return static_cast<long>(byte()) * 10 - 1000;
    return b & 1 ? 2147483647L : -2147483647L - 1;
  }
  std::string decimal() {
    static const char* const odd[] = {"0", "-1", "1e30", "-1e30", "nan", "inf", "0.0001", "1e-30"};
    const uint8_t b = byte();
    // The 24 byte values from 232 up pick each odd text three times.
    if (b >= 232) return odd[b % 8];
    // Gives -7.5 to 21.375 in steps of 0.125; byte 68 becomes 1.
    return std::to_string((static_cast<int>(b) - 60) / 8.0);
  }
  // Placeholders draw from the stream in text order, and the battle set-up later continues with
  // the bytes that are left.
  std::string fill(const char* pattern) {
    std::string text;
    for (const char* c = pattern; *c; ++c) {
      if (*c == '#') {
        text += std::to_string(integer());
      } else if (*c == '~') {
        text += decimal();
      } else {
        text += *c;
      }
    }
    return text;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

void write_atk(const std::string& text) {
  // Made once per process, at the first call, and set as the assets root there; later runs
  // overwrite the same atk.xml inside it.
  static const std::string dir = [] {
    // A writable array, because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/zub-atk-fuzz-XXXXXX";
    std::string d = mkdtemp(pattern);
    std::filesystem::create_directories(d + "/etc");
    engine::FileUtils::instance()->setAssetsRoot(d);
    return d;
  }();
  FILE* f = std::fopen((dir + "/etc/atk.xml").c_str(), "wb");
  if (!f) return;
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  draws in(data, size);
  write_atk(in.fill(kAtk));
  // The configuration is shared between runs, so it is reset before loading; otherwise a run could
  // start with entries of the previous input.
  config_::get().reset();
  config_::get().load("atk.xml");

  battleman2 bm;
  // Messages posted by the battle end in a stub that answers 0.
  bm.post = [](int, CMessageBody*, int) { return 0; };
  bm.set_mode(in.byte() % 3 == 0 ? 2 : 0);
  bm.set_seed(in.byte());
  bm.start();
  // The state and the bounds are set by hand after start(), so that the updates below run a fight
  // within a known area.
  bm.state = BS_FIGHT;
  bm.min_x = 0;
  bm.max_x = 2000;
  bm.min_y = 100;
  bm.max_y = 400;
  bm.area_x1 = 2000;
  for (int side = 0; side < 2; ++side) {
    for (int i = 0; i < 2; ++i) {
      add_role_param p;
      // Side 0 gets ids 0 and 1, side 1 gets 10 and 11. Only role 0, the one passed to set_me
      // below, has a nonzero uid.
      p.id = side * 10 + i;
      p.uid = i == 0 && side == 0 ? 7 : 0;
      // 1 and 2 are the two fixed ids in the template's general section.
      p.cfg = 1 + i;
      p.side = side;
      p.ai_level = static_cast<int>(in.integer());
      // The x positions are 300 and 340 against 450 and 490, with the sides facing each other, so
      // the fight starts at close range.
      p.x = 300.0f + static_cast<float>(side * 150 + i * 40);
      p.y = 200;
      p.face = side == 0 ? 1 : -1;
      // A role that was refused is left out, since the lines below use the pointer from get_role
      // at once.
      if (bm.add_role(p) != 0) continue;
      CCRole* r = bm.get_role(p.id);
      // The 1 keeps the value above zero; the range is 1 to 12751.
      r->combat.max_hp = static_cast<double>(in.byte()) * 50 + 1;
      r->combat.atk = r->combat.skill_atk = static_cast<double>(in.integer());
      r->combat.def = static_cast<double>(in.integer());
      r->combat.crit_rate = static_cast<double>(in.integer());
      for (skill_slot& s : r->skills) s.power = static_cast<float>(in.byte()) / 16;
      bm.init_role_statistics(r);
    }
  }
  bm.set_me(0);
  bm.switch_enemy_ai(true);
  if (in.byte() & 1) bm.switch_ai();
  for (int frame = 0; frame < 90; ++frame) {
    const uint8_t keys = in.byte();
    // Bit k % 8 presses key k, but from key 4 on only if k % 3 matches keys % 3, so fewer keys go
    // down together. With keys = 17, key 0 is pressed and key 4 is not, as 17 % 3 is 2 and 4 % 3
    // is 1.
    for (int k = 0; k < KEY_COUNT; ++k) bm.keys[k] = ((keys >> (k % 8)) & 1) && (k < 4 || k % 3 == keys % 3);
    const uint8_t step = in.byte();
    // Normal frames of 1/30 second are mixed with half-second jumps and zero-length steps.
    bm.update(step < 200 ? 1.0f / 30 : (step < 230 ? 0.5f : 0.0f));
  }
  return 0;
}

// Reading the attack configuration.
#include "Classes/battle/CCRole.h"

#include <tinyxml2.h>

#include <cstdio>

#include "Classes/data/config_reader.h"
#include "message_queue/thread_log.h"

namespace {

// Sections hold amount + 1 records; amounts are 16-bit in the file's own
// layout, so a larger or negative one names no table we could hold.
constexpr int kMaxAmount = 65534;

void read_f(const tinyxml2::XMLElement* e, const char* name, float& out) { out = attr_float(e, name, out); }
void read_i(const tinyxml2::XMLElement* e, const char* name, int& out) { out = attr_int(e, name, out); }

// The section's amount, or -1 when it is missing or out of range (logged).
int section_amount(const tinyxml2::XMLElement* section, const char* what) {
  if (!section) return -1;
  const int amount = attr_int(section, "amount", -1);
  if (amount < 0 || amount > kMaxAmount) {
    LOG_WARN("atk.xml section %s: amount %d refused", what, amount);
    return -1;
  }
  return amount;
}

// The record of an item's id, or null (logged) for an item without an id or
// with one outside 0 .. amount.
template <class T>
T* item_record(std::vector<T>& records, const tinyxml2::XMLElement* item, const char* what) {
  const char* text = attr_text(item, "id");
  const int id = text ? config_int(text) : -1;
  if (!text || id < 0 || id >= static_cast<int>(records.size())) {
    LOG_WARN("atk.xml section %s: item id %s refused", what, text ? text : "(none)");
    return nullptr;
  }
  T& record = records[static_cast<std::size_t>(id)];
  record.id = id;
  copy_text(record.name, attr_text(item, "n"));
  return &record;
}

// Reads a section into amount + 1 default records; `fill` takes each item.
template <class T, class Amount, class Fill>
void read_section(const tinyxml2::XMLElement* root, const char* what, Amount& amount, std::vector<T>& records,
                  Fill fill) {
  const tinyxml2::XMLElement* section = child(root, what);
  const int n = section_amount(section, what);
  if (n < 0) return;
  amount = static_cast<Amount>(n);
  records.assign(static_cast<std::size_t>(n) + 1, T{});
  for (const tinyxml2::XMLElement* item : children_named(section, "item")) {
    if (T* record = item_record(records, item, what)) fill(item, *record);
  }
}

void read_ids(const tinyxml2::XMLElement* list, std::vector<int>& out) {
  for (const tinyxml2::XMLElement* item : children_named(list, "item")) out.push_back(attr_int(item, "id", -1));
}

void read_rt(const tinyxml2::XMLElement* e, atk_rt& r) {
  read_f(e, "x0", r.x0);
  read_f(e, "y0", r.y0);
  read_f(e, "x1", r.x1);
  read_f(e, "y1", r.y1);
  read_f(e, "z0", r.z0);
  read_f(e, "z1", r.z1);
}

void read_one(const tinyxml2::XMLElement* e, atk_one& o) {
  read_f(e, "dt", o.dt);
  read_f(e, "int", o.int_);
  read_f(e, "fdt", o.fdt);
  read_f(e, "fx", o.fx);
  read_f(e, "fy", o.fy);
  read_f(e, "fz", o.fz);
  read_f(e, "sx", o.sx);
  read_f(e, "sy", o.sy);
  read_f(e, "sz", o.sz);
  read_i(e, "sflag", o.sflag);
  read_f(e, "lm", o.lm);
  read_f(e, "lf", o.lf);
  read_f(e, "latk", o.latk);
  read_f(e, "lact", o.lact);
  read_i(e, "lflag", o.lflag);
}

void read_move(const tinyxml2::XMLElement* e, move_c& m) {
  read_i(e, "c", m.c);
  read_f(e, "sx", m.sx);
  read_f(e, "sy", m.sy);
  read_f(e, "sz", m.sz);
  read_i(e, "wp", m.wp);
  read_i(e, "o", m.o);
  read_f(e, "p0", m.p0);
  read_f(e, "p1", m.p1);
  read_i(e, "so", m.so);
  read_i(e, "lp", m.lp);
}

void read_bullet(const tinyxml2::XMLElement* e, bullet2_c& b) {
  read_ids(child(e, "move"), b.moves);
  if (const tinyxml2::XMLElement* test = child(e, "test")) {
    read_i(test, "id", b.test.id);
    copy_text(b.test.name, attr_text(test, "n"));
    read_i(test, "max", b.test.max);
    for (const tinyxml2::XMLElement* item : children_named(child(test, "rt"), "item")) {
      read_rt(item, b.test.rts.emplace_back());
    }
    for (const tinyxml2::XMLElement* item : children_named(child(test, "one"), "item")) {
      read_one(item, b.test.ones.emplace_back());
    }
  }
  read_i(e, "ck", b.ck);
  read_f(e, "dl", b.dl);
  read_f(e, "sx", b.sx);
  read_f(e, "sy", b.sy);
  read_f(e, "sz", b.sz);
  read_f(e, "px", b.px);
  read_f(e, "py", b.py);
  read_f(e, "pz", b.pz);
  read_i(e, "dp", b.dp);
  read_i(e, "oa", b.oa);
  read_f(e, "ot", b.ot);
  read_i(e, "flag", b.flag);
  read_i(e, "so", b.so);
  read_i(e, "skid", b.skid);
  read_f(e, "skwp", b.skwp);
  read_f(e, "sklp", b.sklp);
}

void read_atk(const tinyxml2::XMLElement* e, atk_c& a) {
  read_i(e, "oa", a.oa);
  read_i(e, "mp", a.mp);
  read_i(e, "dx", a.dx);
  read_i(e, "dz", a.dz);
  read_i(e, "ar", a.ar);
  read_i(e, "ar1", a.ar1);
  read_ids(child(e, "bullet"), a.bullets);
  read_ids(child(e, "move"), a.moves);
  read_ids(child(e, "limit"), a.limits);
}

void read_limit(const tinyxml2::XMLElement* e, control_limit_c& l) {
  read_f(e, "m", l.m);
  read_f(e, "mdx", l.mdx);
  read_f(e, "mdy", l.mdy);
  read_f(e, "mdz", l.mdz);
  read_f(e, "f", l.f);
  read_f(e, "b", l.b);
  read_f(e, "i", l.i);
  read_f(e, "g", l.g);
}

void read_general(const tinyxml2::XMLElement* e, general_atk& g) {
  if (const char* name = attr_text(e, "n")) copy_text(g.name, name);
  read_f(e, "down", g.down);
  read_f(e, "protect", g.protect);
  read_i(e, "ai", g.ai);
  if (g.ai < 0 || g.ai >= kAiKinds) {
    LOG_WARN("atk.xml general %d: ai %d read as 0", g.id, g.ai);
    g.ai = 0;
  }
  read_i(e, "ig", g.ig);
  read_i(e, "bas", g.bas);
  read_i(e, "bbj", g.bbj);
  read_i(e, "ds", g.ds);
  read_i(e, "fs", g.fs);
  if (const tinyxml2::XMLElement* atk = child(e, "atk")) {
    read_i(atk, "seq", g.seq);
    char name[8];
    for (int i = 0; i < 5; ++i) {
      std::snprintf(name, sizeof name, "skill%d", i);
      read_i(atk, name, g.skill[i]);
    }
  }
  if (const tinyxml2::XMLElement* move = child(e, "move")) {
    read_f(move, "ix", g.ix);
    read_f(move, "iy", g.iy);
    read_f(move, "iz", g.iz);
    if (g.iy == 0) g.iy = g.ix < g.iz ? g.ix : g.iz;
  }
  if (const tinyxml2::XMLElement* offset = child(e, "offset")) {
    read_f(offset, "sx", g.sx);
    read_f(offset, "sy", g.sy);
    read_f(offset, "sz", g.sz);
    read_f(offset, "tx", g.tx);
    read_f(offset, "ty", g.ty);
    read_f(offset, "tz", g.tz);
  }
  if (const tinyxml2::XMLElement* feel = child(e, "feel")) {
    char name[4];
    for (int i = 0; i < 4; ++i) {
      std::snprintf(name, sizeof name, "f%d", i);
      read_f(feel, name, g.f[i]);
    }
  }
}

template <class T>
const T* record_below(const std::vector<T>& records, int id, int limit, const char* what, const char* who) {
  if (id < 0 || id >= limit || id >= static_cast<int>(records.size())) {
    LOG_WARN("%s id overflow, %s %d", who, what, id);
    return nullptr;
  }
  return &records[static_cast<std::size_t>(id)];
}

}  // namespace

config_& config_::get() {
  static config_* instance = [] {
    auto* c = new config_();
    c->load("atk.xml");
    return c;
  }();
  return *instance;
}

config_::config_() { reset(); }

void config_::reset() {
  rt_amount = effect_amount = 0;
  move_amount = bullet_amount = limit_amount = atk_amount = seq_amount = skill_amount = 0;
  rts.assign(1, atk_rt_c{});
  effects.assign(1, atk_one_c{});
  moves.assign(1, move_c{});
  bullets.assign(1, bullet2_c{});
  limits.assign(1, control_limit_c{});
  atks.assign(1, atk_c{});
  seqs.assign(1, atk_seq{});
  skills.assign(1, skill_atk{});
  generals.clear();
  g = 5.0f;
  skdt = 0.03f;
  skde = 0.1f;
}

bool config_::reload() {
  reset();
  return load("atk.xml");
}

bool config_::load(const char* name) {
  config_xml file;
  if (!name || !file.load(std::string("etc/") + name, nullptr)) return false;
  read(file.root());
  return true;
}

void config_::read(const tinyxml2::XMLElement* root) {
  if (const tinyxml2::XMLElement* common = child(root, "common")) {
    read_f(common, "g", g);
    read_f(common, "skdt", skdt);
    read_f(common, "skde", skde);
  }
  read_section(root, "rt", rt_amount, rts, [](const tinyxml2::XMLElement* e, atk_rt_c& r) { read_rt(e, r); });
  read_section(root, "effect", effect_amount, effects,
               [](const tinyxml2::XMLElement* e, atk_one_c& o) { read_one(e, o); });
  read_section(root, "move", move_amount, moves, read_move);
  read_section(root, "bullet", bullet_amount, bullets, read_bullet);
  read_section(root, "atk", atk_amount, atks, read_atk);
  read_section(root, "limit", limit_amount, limits, read_limit);
  read_section(root, "atk_seq", seq_amount, seqs, [](const tinyxml2::XMLElement* e, atk_seq& s) {
    char name[4];
    for (int i = 0; i < 5; ++i) {
      std::snprintf(name, sizeof name, "d%d", i);
      read_i(e, name, s.d[i]);
    }
  });
  read_section(root, "skill_atk", skill_amount, skills,
               [](const tinyxml2::XMLElement* e, skill_atk& s) { read_i(e, "atk_id", s.atk_id); });
  for (const tinyxml2::XMLElement* item : children_named(child(root, "general"), "item")) {
    const char* text = attr_text(item, "id");
    if (!text) {
      LOG_WARN("atk.xml section general: item without id refused");
      continue;
    }
    const int id = config_int(text);
    general_atk& entry = generals.try_emplace(id).first->second;
    entry.id = id;
    read_general(item, entry);
  }
}

const atk_c* config_::find_atk(int id, const char* who) const {
  return record_below(atks, id, atk_amount, "atk_id", who);
}
const bullet2_c* config_::find_bullet(int id, const char* who) const {
  return record_below(bullets, id, bullet_amount, "bullet_cid", who);
}
const move_c* config_::find_move(int id, const char* who) const {
  return record_below(moves, id, move_amount, "move_id", who);
}
const control_limit_c* config_::find_limit(int id, const char* who) const {
  return record_below(limits, id, limit_amount, "limit_id", who);
}

const atk_seq* config_::find_seq(int id) const {
  return id >= 0 && id < static_cast<int>(seqs.size()) ? &seqs[static_cast<std::size_t>(id)] : nullptr;
}
const skill_atk* config_::find_skill(int id) const {
  return id >= 0 && id < static_cast<int>(skills.size()) ? &skills[static_cast<std::size_t>(id)] : nullptr;
}
const general_atk* config_::find_general(int role_cfg) const {
  auto it = generals.find(role_cfg);
  return it == generals.end() ? nullptr : &it->second;
}

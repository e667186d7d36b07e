// Reading the attack configuration.
#include "Classes/battle/CCRole.h"
#include "Classes/battle/atk_fields.h"

#include <tinyxml2.h>

#include <cstdio>

#include "Classes/data/config_reader.h"
#include "message_queue/thread_log.h"

namespace {

// Sections hold amount + 1 records; amounts are 16-bit in the file's own
// layout, so a larger or negative one names no table we could hold.
constexpr int kMaxAmount = 65534;

// The section's amount, or -1 when it is missing or out of range (logged).
int section_amount(const tinyxml2::XMLElement* section, const char* what) {
  // A missing section leaves quietly; only an amount that is absent or out of range is logged.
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
  // An id is checked against the table just built, so for amount 3 the ids 0 to 3 are taken and 4
  // is refused. Text and number are tested apart because the log line has to show what the file
  // really held.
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
  // A section that is missing or refused returns before anything is touched, so the amount and
  // records stay as they were.
  const tinyxml2::XMLElement* section = child(root, what);
  const int n = section_amount(section, what);
  if (n < 0) return;
  // The cast loses nothing for the 16-bit amounts, as section_amount has let through at most
  // 65534.
  amount = static_cast<Amount>(n);
  // The old records go completely, with pointers into them. Amount 3 makes four default records,
  // and an id without an item keeps id -1, which is how the writer knows to leave it out.
  records.assign(static_cast<std::size_t>(n) + 1, T{});
  for (const tinyxml2::XMLElement* item : children_named(section, "item")) {
    if (T* record = item_record(records, item, what)) fill(item, *record);
  }
}

// An item without an id still takes its place in the list, as -1. The ids are not checked against
// their own tables here; that is left to the find members when they are used.
void read_ids(const tinyxml2::XMLElement* list, std::vector<int>& out) {
  for (const tinyxml2::XMLElement* item : children_named(list, "item")) out.push_back(attr_int(item, "id", -1));
}

// The lists are appended to, never cleared, so this counts on the fresh default record that
// read_section hands over.
void read_bullet(const tinyxml2::XMLElement* e, bullet2_c& b) {
  read_fields(e, bullet_fields, b);
  read_ids(child(e, "move"), b.moves);
  if (const tinyxml2::XMLElement* test = child(e, "test")) {
    b.test.id = attr_int(test, "id", b.test.id);
    copy_text(b.test.name, attr_text(test, "n"));
    b.test.max = attr_int(test, "max", b.test.max);
    for (const tinyxml2::XMLElement* item : children_named(child(test, "rt"), "item")) {
      read_fields(item, rt_fields, b.test.rts.emplace_back());
    }
    for (const tinyxml2::XMLElement* item : children_named(child(test, "one"), "item")) {
      read_fields(item, one_fields, b.test.ones.emplace_back());
    }
  }
}

void read_atk(const tinyxml2::XMLElement* e, atk_c& a) {
  read_fields(e, atk_attr_fields, a);
  read_ids(child(e, "bullet"), a.bullets);
  read_ids(child(e, "move"), a.moves);
  read_ids(child(e, "limit"), a.limits);
}

void read_general(const tinyxml2::XMLElement* e, general_atk& g) {
  if (const char* name = attr_text(e, "n")) copy_text(g.name, name);
  read_fields(e, general_fields, g);
  // Only 0 to 5 select an AI: 5 stays, 6 or -1 becomes 0. The warning comes before the overwrite
  // so that it shows the value from the file.
  if (g.ai < 0 || g.ai >= kAiKinds) {
    LOG_WARN("atk.xml general %d: ai %d read as 0", g.id, g.ai);
    g.ai = 0;
  }
  if (const tinyxml2::XMLElement* atk = child(e, "atk")) {
    g.seq = attr_int(atk, "seq", g.seq);
    read_indexed(atk, "skill%d", g.skill);
  }
  if (const tinyxml2::XMLElement* move = child(e, "move")) {
    read_fields(move, general_move_fields, g);
    // A depthless speed of 0 counts as not given and takes the smaller of the two others: ix 3 and
    // iz 2 give iy 2. Without a move element this is not done.
    if (g.iy == 0) g.iy = g.ix < g.iz ? g.ix : g.iz;
  }
  read_fields(child(e, "offset"), general_offset_fields, g);
  if (const tinyxml2::XMLElement* feel = child(e, "feel")) read_indexed(feel, "f%d", g.f);
}

// Two bounds apply, the caller's limit and the real size, so an amount out of step with its table
// cannot lead past the end. With amount 3 the table has four records, yet id 3 is refused. An id
// in range that no item filled gives a default record with id -1, not null. The pointer holds only
// until the section is read again or reset.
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
  // The static initialiser runs once, and nothing deletes the object. The result of load is not
  // looked at: if it fails, the defaults from the constructor remain.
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
  // One default record beside an amount of 0 keeps the rule of amount + 1 records. The generals
  // have no amount, being keyed by id, and are simply emptied.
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
  // Resetting first means a failed load leaves defaults here, whereas load alone would leave the
  // earlier records.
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
    // Each present value serves as the fallback, so an attribute left out changes nothing.
    g = attr_float(common, "g", g);
    skdt = attr_float(common, "skdt", skdt);
    skde = attr_float(common, "skde", skde);
  }
  read_section(root, "rt", rt_amount, rts,
               [](const tinyxml2::XMLElement* e, atk_rt_c& r) { read_fields(e, rt_fields, r); });
  read_section(root, "effect", effect_amount, effects,
               [](const tinyxml2::XMLElement* e, atk_one_c& o) { read_fields(e, one_fields, o); });
  read_section(root, "move", move_amount, moves,
               [](const tinyxml2::XMLElement* e, move_c& m) { read_fields(e, move_fields, m); });
  read_section(root, "bullet", bullet_amount, bullets, read_bullet);
  read_section(root, "atk", atk_amount, atks, read_atk);
  read_section(root, "limit", limit_amount, limits,
               [](const tinyxml2::XMLElement* e, control_limit_c& l) { read_fields(e, limit_fields, l); });
  read_section(root, "atk_seq", seq_amount, seqs,
               [](const tinyxml2::XMLElement* e, atk_seq& s) { read_indexed(e, "d%d", s.d); });
  read_section(root, "skill_atk", skill_amount, skills,
               [](const tinyxml2::XMLElement* e, skill_atk& s) { s.atk_id = attr_int(e, "atk_id", s.atk_id); });
  for (const tinyxml2::XMLElement* item : children_named(child(root, "general"), "item")) {
    const char* text = attr_text(item, "id");
    if (!text) {
      LOG_WARN("atk.xml section general: item without id refused");
      continue;
    }
    const int id = config_int(text);
    // A repeated id goes on filling the entry it already has, and so does a second load without a
    // reset.
    general_atk& entry = generals.try_emplace(id).first->second;
    // Set before read_general, whose warning prints the id.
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

// Bounded by the table size instead of the amount, and silent: with amount 3, id 3 is found. A gap
// in the ids gives a record with id -1, so null alone does not tell whether an item was read.
const atk_seq* config_::find_seq(int id) const {
  return id >= 0 && id < static_cast<int>(seqs.size()) ? &seqs[static_cast<std::size_t>(id)] : nullptr;
}
const skill_atk* config_::find_skill(int id) const {
  return id >= 0 && id < static_cast<int>(skills.size()) ? &skills[static_cast<std::size_t>(id)] : nullptr;
}
// Map entries do not move when others are added, so the pointer lasts until the generals are
// cleared.
const general_atk* config_::find_general(int role_cfg) const {
  auto it = generals.find(role_cfg);
  return it == generals.end() ? nullptr : &it->second;
}

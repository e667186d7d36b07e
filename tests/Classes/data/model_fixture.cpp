/*
 * Turns typed fields into JSON text for the scripted game server and drives a client through login
 * against it. Record builders append fields in wire order, list and player_info join them into
 * larger bodies, and log_in places the finished bodies in the server's script under the request
 * ids that trigger them. After login, tests count broadcasts in the journal or search the caught
 * log to see what arrived.
 */
#include "tests/Classes/data/model_fixture.h"

#include <cstdio>
#include <sstream>

#include "Classes/runtime/sound_manager.h"

namespace model_test {

namespace {

// Escapes only the quote and the backslash, so the text must hold no control characters, which
// JSON does not allow raw in a string.
std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string hex_id(unsigned id) {
  char c[16];
  std::snprintf(c, sizeof c, "0x%x", id);
  return c;
}

}  // namespace

// Every numeric field ends here as a pair such as ["u16", 40]. The kind fixes the width, and
// values are not checked against it.
Fields& Fields::number(const char* kind, long long v) {
  items_.push_back("[\"" + std::string(kind) + "\", " + std::to_string(v) + "]");
  return *this;
}

Fields& Fields::u32s(std::initializer_list<unsigned> values) {
  for (unsigned v : values) u32(v);
  return *this;
}

Fields& Fields::str(unsigned capacity, const std::string& text) {
  items_.push_back("[\"str\", " + std::to_string(capacity) + ", " + quoted(text) + "]");
  return *this;
}

// The argument must be another object, since a vector cannot insert a range of its own elements.
Fields& Fields::add(const Fields& more) {
  items_.insert(items_.end(), more.items_.begin(), more.items_.end());
  return *this;
}

std::string Fields::json() const {
  std::string out = "[";
  for (std::size_t i = 0; i < items_.size(); ++i) out += (i ? ", " : "") + items_[i];
  return out + "]";
}

Fields kernel(unsigned uid, const std::string& name, unsigned vip, unsigned money) {
  // u32 uid; str[36] name; u64; u32 x5; u32[4]; u32; u32 recharge total; u16 VIP level; u8; u8; u32; u32
  Fields f;
  f.u32(uid).str(36, name).u64(0).u32s({money, 0, 0, 0, 0}).u32s({0, 0, 0, 0}).u32(0).u32(0).u16(vip).u8(0).u8(0);
  return f.u32(0).u32(0);
}

// One combat value fills both the total and the own word, so the two cannot differ in a test.
Fields calc(unsigned level, unsigned comat_all) {
  // u32 main general; u16 level; u32 total combat; u32 own combat; u16 x3
  Fields f;
  return f.u32(14000).u16(level).u32(comat_all).u32(comat_all).u16(0).u16(0).u16(0);
}

// Writes all 74 words, with 0 for those not named, because the layout has no gaps. A key outside
// the groups, such as B10, is never looked up and has no effect.
Fields tmp(const std::map<std::string, unsigned>& words) {
  // u32 A0; u32 A1-A12; u16 B0-B9; u16 C0-C9; u32 D0-D9; u32 E0-E19; u32 F0-F5; u32 G0-G4
  const std::pair<char, int> groups[] = {{'A', 13}, {'B', 10}, {'C', 10}, {'D', 10}, {'E', 20}, {'F', 6}, {'G', 5}};
  Fields f;
  for (const auto& [letter, count] : groups) {
    for (int i = 0; i < count; ++i) {
      auto it = words.find(std::string(1, letter) + std::to_string(i));
      const unsigned v = it == words.end() ? 0 : it->second;
      if (letter == 'B' || letter == 'C') {
        f.u16(v);
      } else {
        f.u32(v);
      }
    }
  }
  return f;
}

Fields item(unsigned uid, unsigned template_id, unsigned amount, unsigned position) {
  Fields f;
  return f.u32s({uid, template_id, 0, amount, 0}).u16(0).u16(0).u16(0).u32(0).u32(position);
}

Fields game_role(unsigned role, unsigned combat) {
  // u16 x7; u32 x4; u16; u16; u32 x10; u32[5]; u32[5]
  Fields f;
  f.u16(role).u16(0).u16(0).u16(0).u16(0).u16(0).u16(0).u32s({combat, 0, 0, 0}).u16(0).u16(0);
  // The 20 zeros are the ten single words and the two arrays of five.
  for (int i = 0; i < 20; ++i) f.u32(0);
  return f;
}

// An empty vector still writes its count of 0, whereas a default Fields object writes nothing.
Fields list(const std::vector<Fields>& records) {
  Fields f;
  f.s16(int(records.size()));
  for (const Fields& r : records) f.add(r);
  return f;
}

// Sections follow the layout, not the bit values: 0x8000 comes third. Any bit of 0x700 or 0xE0
// brings in its whole section once, so parts 0x9 gives the head and then the generals.
Fields player_info(const PlayerInfo& info) {
  // u32 result; u32 uid; u32 parts; the sections in the order of the layout; system_info
  Fields f;
  f.u32(0).u32(info.uid).u32(info.parts);
  if (info.parts & 0x1) f.add(info.kernel_and_calc);
  if (info.parts & 0x2) f.add(info.tmp);
  if (info.parts & 0x8000) f.add(info.tongji);
  if (info.parts & 0x10) f.add(info.skills);
  if (info.parts & 0x8) f.add(info.generals);
  if (info.parts & 0x700) f.add(info.souls);
  if (info.parts & 0xE0) f.add(info.items);
  if (info.parts & 0x1000) f.add(info.tasks);
  if (info.parts & 0x800000) f.add(info.game_roles);
  return f.u32(0).u32(0);
}

// The log pointer is still null in tests that never called catch_log, and resetting it is then
// harmless.
void ModelTest::TearDown() {
  thread_log.reset();
  singleton_t<sound_manager_t>::destroy();
  RoadTest::TearDown();
}

// Each request id becomes a key like "0x20f4" with one step that sends all its packages in order.
// The server is started before the client because the login needs its port.
void ModelTest::log_in(const std::map<unsigned, std::vector<Package>>& answers) {
  std::string on_message;
  for (const auto& [id, packages] : answers) {
    std::string send;
    for (const Package& p : packages) {
      if (!send.empty()) send += ", ";
      send += "{\"id\": \"" + hex_id(p.id) + "\", \"fields\": " + p.body.json() + "}";
    }
    if (!on_message.empty()) on_message += ", ";
    on_message += "\"" + hex_id(id) + "\": [{\"send\": [" + send + "]}]";
  }
  game = road_server("game_server.py", "{\"game\": {\"uid\": " + std::to_string(kUid) + ", \"level\": 12, \"vip\": 1}}",
                     "{\"on_message\": {" + on_message + "}}");
  launch();
  ASSERT_TRUE(log_in_at(game->port()));
  // The login, the misc data, the player data, the hot list and the players in view.
  ASSERT_EQ(5u, game->wait_for("package", 5).size());
}

void ModelTest::catch_log() { thread_log = std::make_unique<doc_test::ThreadLog>(); }

// Needs catch_log first, as the log pointer is used unchecked. Each line is cut at the first
// occurrence of the mark, which drops any prefix before it.
std::vector<std::string> ModelTest::log_lines(const std::string& mark) {
  std::vector<std::string> out;
  std::istringstream lines(thread_log->text());
  std::string line;
  while (std::getline(lines, line)) {
    const std::size_t at = line.find(mark);
    if (at != std::string::npos) out.push_back(line.substr(at));
  }
  return out;
}

std::size_t ModelTest::received(unsigned id) const {
  std::size_t n = 0;
  for (const doc_test::Broadcast& b : journal->of(WM_SERVER_MESSAGE)) n += b.header_id == id;
  return n;
}

// The count is a total over the journal, not the number still to come, so broadcasts from the
// login must be included in it.
bool ModelTest::until_received(unsigned id, std::size_t count) {
  return frames_until([&] { return received(id) >= count; });
}

}  // namespace model_test

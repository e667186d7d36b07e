#pragma once
// What the player model's tests share: message bodies written as typed fields
// from the layouts, which the Python game server encodes with its own codec
// ("fields" items of tests/peers/scripted_server.py), the records of the
// player data in that form, and a client logged in at the road's game server
// that sends prepared packages when a request names them.
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "tests/Classes/data/road_fixture.h"

namespace model_test {

// A body as the peer's typed fields.
class Fields {
 public:
  Fields& u8(unsigned v) { return number("u8", v); }
  Fields& u16(unsigned v) { return number("u16", v); }
  Fields& u32(unsigned v) { return number("u32", v); }
  Fields& s16(int v) { return number("s16", v); }
  Fields& u64(unsigned long long v) { return number("u64", v); }
  Fields& u32s(std::initializer_list<unsigned> values);
  Fields& str(unsigned capacity, const std::string& text);
  Fields& add(const Fields& more);
  // The JSON list of the fields.
  std::string json() const;

 private:
  Fields& number(const char* kind, long long v);
  std::vector<std::string> items_;
};

// Records of the player data, written from their layouts.
// `money`: the 32-bit currency (the word after the 64-bit one).
Fields kernel(unsigned uid, const std::string& name, unsigned vip, unsigned money = 0);
Fields calc(unsigned level, unsigned comat_all);
// tmp_info with the named words set: A0-A12, B0-B9, C0-C9, D0-D9, E0-E19, F0-F5, G0-G4.
Fields tmp(const std::map<std::string, unsigned>& words);
// item_info {uid, template, 0, amount, 0, sockets 0, 0, position}.
Fields item(unsigned uid, unsigned template_id, unsigned amount, unsigned position = 0xFFFFFFFF);
// game_role_info with its role word and combat word (the first u16 and the first u32).
Fields game_role(unsigned role, unsigned combat);
// A list of records: s16 count, then the records.
Fields list(const std::vector<Fields>& records);

// The player-info answer 0x2007 of `uid` with the sections its parts select,
// each given or empty.
struct PlayerInfo {
  unsigned uid = 0;
  unsigned parts = 0;
  Fields kernel_and_calc;
  Fields tmp;
  Fields tongji;  // the two statistics blocks
  Fields skills, generals, souls, items, tasks, game_roles;  // lists
};
Fields player_info(const PlayerInfo& info);

struct Package {
  unsigned id;
  Fields body;
};

// The client against the road's game server: it logs in (uid kUid), and
// every request id in `answers` is answered with its packages, in order.
class ModelTest : public road_test::RoadTest {
 protected:
  static constexpr unsigned kUid = 10442;

  // The log is given back, and the sound front end the reward answers started
  // ends, before the shell does.
  void TearDown() override;
  void log_in(const std::map<unsigned, std::vector<Package>>& answers);
  // From here on the log of the rendering thread (the test's) is caught;
  // standard output with it, so a failing check prints nothing until the end.
  void catch_log();
  // The caught lines from `mark` on, of those that hold it.
  std::vector<std::string> log_lines(const std::string& mark);
  // Frames until the journal holds `count` broadcasts 1284 of `id`.
  bool until_received(unsigned id, std::size_t count = 1);
  std::size_t received(unsigned id) const;

  std::unique_ptr<testing_support::ScriptedServer> game;
  std::unique_ptr<doc_test::ThreadLog> thread_log;
};

}  // namespace model_test

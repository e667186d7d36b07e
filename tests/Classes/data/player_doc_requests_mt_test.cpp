// The request operations as the game server receives them: after a login
// through the real network thread, each operation's package is captured by the
// Python game server (id, the CSPHDR's uid, the body) and compared with bytes
// written here from the layouts, with the wait each operation starts; and the
// operations that decide before they send, sending less or nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "Classes/data/global_config.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "engine_ext/window_functions.h"
#include "tests/Classes/data/road_fixture.h"

namespace {

using doc_test::h16;
using doc_test::h32;
using doc_test::hstr;
using testing_support::PeerRecord;

// The uid the scripted server hands out at login. The same number is then expected in the header
// of each captured package, and it serves as the caller's own uid in the query_player_info row.
constexpr unsigned kUid = 10442;

// One package the server is expected to record. The header's uid is not kept here because run
// compares it with kUid for each package.
struct Sent {
  unsigned id;
  // The body as hex text, built from h16, h32 and hstr in the order of the fields. Blanks and
  // upper case are allowed, since plain evens them out before the comparison.
  std::string body_hex;
};

// One operation under test. The call gets the live document, so it may also set up the state it
// needs before making the request. Rows of one table share that document and run in order, so what
// one row changes is still there for the next.
struct Row {
  const char* name;
  std::function<void(player_doc*)> call;
  std::vector<Sent> sent;  // what the server receives, in order; empty: nothing
  unsigned wait;           // the wait started, 0 for none
};

// Brings expected hex into the form the server records, lower case without blanks, so that "0A 1F"
// becomes "0a1f". Only the expected side goes through here; the recorded body is compared as it
// stands.
std::string plain(std::string hex) {
  hex.erase(std::remove(hex.begin(), hex.end(), ' '), hex.end());
  // The parameter is unsigned char because tolower is undefined for negative values other than
  // EOF, which a plain char could hold.
  std::transform(hex.begin(), hex.end(), hex.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return hex;
}

// Builds a body made only of 32-bit fields: words({77, 0x10}) is h32(77) followed by h32(0x10).
// Narrower fields have to be added with h16, otherwise the expected body gets too long.
std::string words(std::initializer_list<unsigned> values) {
  std::string out;
  for (unsigned v : values) out += h32(v);
  return out;
}

// Fixture that keeps the game server and the count of packages the login produced. log_in has to
// come before run, because run talks to that server and skips that many records to reach the first
// package of its own rows.
class RequestsTest : public road_test::RoadTest {
 protected:
  // Logs in at the road's game server; its records then hold the login's packages.
  void log_in() {
    // The uid goes into the server's JSON configuration so that the login yields the account the
    // header checks expect.
    game = road_server("game_server.py", "{\"game\": {\"uid\": " + std::to_string(kUid) + ", \"level\": 12}}");
    launch();
    ASSERT_TRUE(log_in_at(game->port()));
    // The login, the misc data, the player data, the hot list and the players in view.
    login_packages = game->wait_for("package", 5).size();
    // The count has to be exact, as run uses it as the index of its first package. If the login
    // starts sending one more package, this number must change with it, or each later comparison
    // would be shifted by one.
    ASSERT_EQ(5u, login_packages);
  }

  // Runs the rows one by one and checks what the server received and which wait each started.
  void run(const std::vector<Row>& rows) {
    // The packages of all rows in one flat list; only its size is used, for the total. A row that
    // sends nothing adds nothing to it, so a package it did send would show up as one too many.
    std::vector<Sent> expected;
    std::vector<unsigned> waits;
    for (const Row& row : rows) {
      row.call(doc());
      // The wait is read straight after the call, before any frame runs in which an answer could
      // arrive and end it. It is stored because the comparison comes only after all rows have been
      // called.
      waits.push_back(unsigned(CCNotificationLayer::instance()->awaited_message()));
      // Clears the wait between rows. Without this, a row that expects 0 could read the wait left
      // by the row before it.
      CCNotificationLayer::instance()->cancel_wait_response(0);
      expected.insert(expected.end(), row.sent.begin(), row.sent.end());
    }
    const std::size_t total = login_packages + expected.size();
    // The test is for at least the total, so surplus packages also end the waiting and are then
    // caught by the exact count below.
    ASSERT_TRUE(frames_until([&] { return game->records("package").size() >= total; }));
    frames(20);  // nothing more arrives
    // The records are fetched again after the extra frames, so that a late package is part of the
    // count.
    const std::vector<PeerRecord> got = game->records("package");
    // A fatal check, because the loop below indexes the records without testing bounds; with fewer
    // records than expected it would read past the end.
    ASSERT_EQ(total, got.size());
    // Runs on across all rows and is never reset. Packages carry no mark of the row that caused
    // them, so they are matched by order alone: if one row sends too little and another too much,
    // the rows between them fail as well.
    std::size_t at = login_packages;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      SCOPED_TRACE(rows[i].name);
      EXPECT_EQ(rows[i].wait, waits[i]) << std::hex << "the wait started";
      for (const Sent& s : rows[i].sent) {
        const PeerRecord& r = got[at++];
        EXPECT_EQ(s.id, unsigned(r.number("id"))) << std::hex;
        EXPECT_EQ(kUid, unsigned(r.number("uid"))) << "the CSPHDR's uid";
        // The recorded text has to be lower-case hex without blanks already, since only the
        // expected side is normalised.
        EXPECT_EQ(plain(s.body_hex), r.text("body"));
      }
    }
  }

  // Empty until log_in assigns it, and run dereferences it without a test.
  std::unique_ptr<testing_support::ScriptedServer> game;
  // Index of the first record that belongs to a row, set by log_in. With 5 login packages and 3
  // expected ones, run waits for 8 records and starts comparing at index 5.
  std::size_t login_packages = 0;
};

// Calls each operation once within one login and compares packages and waits through run. The
// checks after run cover what some operations change in the document besides sending.
TEST_F(RequestsTest, EachTableOperationSendsItsIdAndFieldsAndStartsItsWait) {
  log_in();
  // A wait other than 0 is the sent id plus one, as 0x2032 and 0x2033 for compose_item, except in
  // the rows whose name gives the answering id. A number may serve in both roles: 0x2095 is the
  // wait of open_rand_box and also the id commit_box sends. Fields not taken from an argument are
  // spelled out as well, such as the 0 in the middle of slot_item.
  const std::vector<Row> rows = {
      {"get_player_info", [](player_doc* d) { d->get_player_info(77, 0x10); }, {{0x2006, words({77, 0x10})}}, 0},
      {"get_player_misc_data", [](player_doc* d) { d->get_player_misc_data(77, 0x3); }, {{0x209a, words({77, 3})}}, 0},
      {"set_game_state", [](player_doc* d) { d->set_game_state(4); }, {{0x205b, h32(4)}}, 0},
      {"update_item: two u16", [](player_doc* d) { d->update_item(500, 1, 2); }, {{0x200a, h32(500) + h16(1) + h16(2)}}, 0},
      {"sp_item", [](player_doc* d) { d->sp_item(501, 3); }, {{0x200c, h32(501) + h16(3)}}, 0},
      {"slot_item: c is not sent", [](player_doc* d) { d->slot_item(502, 2, 9); }, {{0x200e, h32(502) + h32(0) + h16(2)}},
       0x200f},
      {"compose_item", [](player_doc* d) { d->compose_item(11001, 3); }, {{0x2032, words({11001, 3})}}, 0x2033},
      {"update_skill", [](player_doc* d) { d->update_skill(16011, 1, 2); }, {{0x2016, words({16011, 1, 2})}}, 0},
      {"get_reserve_soul", [](player_doc* d) { d->get_reserve_soul(); }, {{0x2010, h16(25) + h16(0)}}, 0},
      {"commit_soul_use_money", [](player_doc* d) { d->commit_soul_use_money(); }, {{0x2010, h16(1) + h16(3)}}, 0x2011},
      {"move_soul", [](player_doc* d) { d->move_soul(40, 1, 2, 3); }, {{0x2014, words({40, 1, 2, 3})}}, 0x2015},
      {"compose_soul", [](player_doc* d) { d->compose_soul(41); }, {{0x20ba, h32(41)}}, 0},
      {"decompose_soul", [](player_doc* d) { d->decompose_soul(42); }, {{0x20b8, h32(42)}}, 0},
      {"charm_general", [](player_doc* d) { d->charm_general(3, 1); }, {{0x202c, words({3, 1})}}, 0x202d},
      {"set_general_state", [](player_doc* d) { d->set_general_state(3, 2); }, {{0x202e, words({3, 2})}}, 0x202f},
      {"open_rand_box", [](player_doc* d) { d->open_rand_box(60); }, {{0x2094, h32(60)}}, 0x2095},
      {"open_normal_box", [](player_doc* d) { d->open_normal_box(61); }, {{0x2098, h32(61)}}, 0x2099},
      {"commit_box: answered by 0x2097", [](player_doc* d) { d->commit_box(60, 2); }, {{0x2095, words({60, 2})}}, 0x2097},
      {"get_exchange_item", [](player_doc* d) { d->get_exchange_item(7); }, {{0x2106, words({7, 0})}}, 0x2107},
      {"refresh_xx", [](player_doc* d) { d->refresh_xx(5); }, {{0x2083, h32(5)}}, 0},
      {"refresh_daily_task", [](player_doc* d) { d->refresh_daily_task(); }, {{0x2083, h32(1)}}, 0},
      {"get_online_reward", [](player_doc* d) { d->get_online_reward(7); }, {{0x2034, h32(7)}}, 0x2035},
      {"get_register_reward", [](player_doc* d) { d->get_register_reward(8); }, {{0x2036, h32(8)}}, 0x2037},
      {"get_daily_reward", [](player_doc* d) { d->get_daily_reward(9); }, {{0x2038, h32(9)}}, 0x2039},
      {"get_daily_reward_state", [](player_doc* d) { d->get_daily_reward_state(10); }, {{0x203a, h32(10)}}, 0},
      {"get_7day_reward", [](player_doc* d) { d->get_7day_reward(11); }, {{0x203c, h32(11)}}, 0x203d},
      {"get_exp_ext_reward", [](player_doc* d) { d->get_exp_ext_reward(12); }, {{0x2046, h32(12)}}, 0x2047},
      {"get_first_recharge_reward", [](player_doc* d) { d->get_first_recharge_reward(13); }, {{0x20a8, h32(13)}}, 0x20a9},
      {"open_new_player_sp", [](player_doc* d) { d->open_new_player_sp(14); }, {{0x20aa, h32(14)}}, 0},
      {"get_new_player_sp_reward", [](player_doc* d) { d->get_new_player_sp_reward(15); }, {{0x20ac, h32(15)}}, 0x20ad},
      {"get_level_reward", [](player_doc* d) { d->get_level_reward(16); }, {{0x20ae, h32(16)}}, 0x20af},
      {"get_vip_once_reward", [](player_doc* d) { d->get_vip_once_reward(17); }, {{0x20b0, h32(17)}}, 0x20b1},
      {"get_chongzhi_reward", [](player_doc* d) { d->get_chongzhi_reward(18); }, {{0x20b2, h32(18)}}, 0x20b3},
      {"get_repay_reward", [](player_doc* d) { d->get_repay_reward(2); }, {{0x20d4, h32(2)}}, 0x20d5},
      {"get_daily_activity_reward", [](player_doc* d) { d->get_daily_activity_reward(19); }, {{0x20f8, h32(19)}},
       0x20f9},
      {"get_three_star_treasure_box_reward", [](player_doc* d) { d->get_three_star_treasure_box_reward(0); },
       {{0x20fa, h32(0)}}, 0x20fb},
      {"get_zhuanpan_reward", [](player_doc* d) { d->get_zhuanpan_reward(0); }, {{0x20fc, h32(0)}}, 0x20fd},
      {"get_zone_sq_reward", [](player_doc* d) { d->get_zone_sq_reward(20); }, {{0x20fe, h32(20)}}, 0x20ff},
      {"get_reward_share", [](player_doc* d) { d->get_reward_share(1, 2); }, {{0x2100, words({1, 2})}}, 0x2101},
      {"get_consumption_activity", [](player_doc* d) { d->get_consumption_activity(3, 4); }, {{0x2104, words({3, 4})}},
       0x2105},
      {"get_honor2_request", [](player_doc* d) { d->get_honor2_request(21); }, {{0x2081, h32(21)}}, 0x2082},
      {"get_coin_yaoqianshu: the online reward's pair", [](player_doc* d) { d->get_coin_yaoqianshu(); },
       {{0x2034, h32(0)}}, 0x2035},
      {"get_coin_jubaopen", [](player_doc* d) { d->get_coin_jubaopen(); }, {{0x206d, h32(0)}}, 0x206e},
      {"get_coin_wajinkuang", [](player_doc* d) { d->get_coin_wajinkuang(); }, {{0x2070, h32(0)}}, 0x2071},
      {"work_for_wajinkuang", [](player_doc* d) { d->work_for_wajinkuang(10500); }, {{0x2075, h32(10500)}}, 0x2076},
      {"get_trader_items", [](player_doc* d) { d->get_trader_items(3, 0); }, {{0x206f, words({3, 0})}}, 0},
      {"refresh_trader_items", [](player_doc* d) { d->refresh_trader_items(3, 1); }, {{0x2071, words({3, 1})}}, 0x2072},
      {"buy_treader_item: b first", [](player_doc* d) { d->buy_treader_item(700, 3); }, {{0x201a, words({3, 700})}},
       0x201b},
      {"buy_tili", [](player_doc* d) { d->buy_tili(0); }, {{0x2085, h32(0)}}, 0x2086},
      {"get_hour_tili", [](player_doc* d) { d->get_hour_tili(2); }, {{0x20cc, h32(2)}}, 0},
      {"buy_jinyin_fuben", [](player_doc* d) { d->buy_jinyin_fuben(0); }, {{0x20a1, h32(0)}}, 0x20a2},
      {"buy_mowang_fuben", [](player_doc* d) { d->buy_mowang_fuben(10201); }, {{0x20a3, h32(10201)}}, 0x20a4},
      {"refresh_jinjicang_amount", [](player_doc* d) { d->refresh_jinjicang_amount(); }, {{0x20b4, h32(0)}}, 0x20b5},
      {"refresh_jinjicang_cd", [](player_doc* d) { d->refresh_jinjicang_cd(); }, {{0x20b6, h32(0)}}, 0x20b7},
      {"clean_guaji_cd", [](player_doc* d) { d->clean_guaji_cd(0); }, {{0x20d0, h32(0)}}, 0x20d1},
      {"get_first_run_gift_state", [](player_doc* d) { d->get_first_run_gift_state(0); }, {{0x20da, h32(0)}}, 0},
      {"start_hang", [](player_doc* d) { d->start_hang(10101); }, {{0x2060, h32(10101)}}, 0},
      {"new_group: u16 kind", [](player_doc* d) { d->new_group(1, 66666); }, {{0x204c, h16(1) + h32(66666)}}, 0},
      {"enter_group", [](player_doc* d) { d->enter_group(400000); }, {{0x2050, h32(400000)}}, 0x2051},
      {"leave_group", [](player_doc* d) { d->leave_group(1); }, {{0x2052, h32(1)}}, 0},
      {"kick_player", [](player_doc* d) { d->kick_player(10500); }, {{0x20e8, h32(10500)}}, 0},
      {"invite_join_group", [](player_doc* d) { d->invite_join_group(); }, {{0x20eb, h32(0)}}, 0},
      {"relife", [](player_doc* d) { d->relife(0, 1); }, {{0x20d8, words({0, 1})}}, 0},
      {"buy_buff: u16", [](player_doc* d) { d->buy_buff(2); }, {{0x20dc, h16(2)}}, 0x20dd},
      {"refresh_buff", [](player_doc* d) { d->refresh_buff(); }, {{0x20e6, h32(0)}}, 0x20e7},
      {"reset_endless: u16", [](player_doc* d) { d->reset_endless(); }, {{0x20e0, h16(0)}}, 0x20e1},
      {"jump_endless: answered by 0x20ef", [](player_doc* d) { d->jump_endless(); }, {{0x20ed, h16(0)}}, 0x20ef},
      {"get_rank_endless", [](player_doc* d) { d->get_rank_endless(); }, {{0x20e2, h16(0)}}, 0},
      {"get_rank_endless_reward", [](player_doc* d) { d->get_rank_endless_reward(); }, {{0x20e4, h16(0)}}, 0x20e5},
      {"get_rank_day", [](player_doc* d) { d->get_rank_day(); }, {{0x2073, h32(0)}}, 0x2074},
      {"get_pk_near_rank", [](player_doc* d) { d->get_pk_near_rank(); }, {{0x20c2, h32(0)}}, 0},
      {"get_pk_reward", [](player_doc* d) { d->get_pk_reward(1); }, {{0x20c4, h32(1)}}, 0x20c5},
      {"get_friend", [](player_doc* d) { d->get_friend(); }, {{0x2065, h32(0)}}, 0},
      {"add_friend", [](player_doc* d) { d->add_friend(10501); }, {{0x2067, h32(10501)}}, 0},
      {"delete_friend", [](player_doc* d) { d->delete_friend(10502); }, {{0x2069, h32(10502)}}, 0},
      {"momo_friend", [](player_doc* d) { d->momo_friend(10503); }, {{0x206b, h32(10503)}}, 0},
      {"set_mail_state", [](player_doc* d) { d->set_mail_state(31, 2); }, {{0x20f2, words({31, 2})}}, 0},
      {"get_qa_info", [](player_doc* d) { d->get_qa_info(); }, {{0x20f4, h16(0)}}, 0},
      {"get_active_chenghao", [](player_doc* d) { d->get_active_chenghao(90001); }, {{0x2116, h32(90001)}}, 0},
      {"get_showchenghaostate", [](player_doc* d) { d->get_showchenghaostate(90001, 1); },
       {{0x2118, words({90001, 1})}}, 0x2119},
      {"get_achievement_reward: a is not sent", [](player_doc* d) { d->get_achievement_reward(5, 80001); },
       {{0x210f, h32(80001)}}, 0x2110},
      {"get_hot_config_feature", [](player_doc* d) { d->get_hot_config_feature(); }, {{0x211a, h32(0)}}, 0},
      // Written out, not from the table.
      {"change_name", [](player_doc* d) { d->change_name("Ma Chao"); }, {{0x201c, hstr("Ma Chao")}}, 0},
      {"bind_invite", [](player_doc* d) { d->bind_invite("INV42"); }, {{0x220c, hstr("INV42")}}, 0},
      {"use_active_code", [](player_doc* d) { d->use_active_code("GIFT-1"); }, {{0x20ca, hstr("GIFT-1")}}, 0},
      {"talk_on_channel", [](player_doc* d) { d->talk_on_channel(2, "hello"); }, {{0x2062, h32(2) + hstr("hello")}}, 0},
      {"get_online_player: u16", [](player_doc* d) { d->get_online_player(1); }, {{0x2048, h16(1)}}, 0},
      {"get_mail_info", [](player_doc* d) { d->get_mail_info(); }, {{0x20f0, h16(0)}}, 0},
      {"get_chenghao", [](player_doc* d) { d->get_chenghao(1); }, {{0x2113, h32(1)}}, 0x2114},
      {"get_achievement: answered by 0x210d, n is not sent", [](player_doc* d) { d->get_achievement(3); },
       {{0x210e, h32(0)}}, 0x210d},
      {"get_group_info: two u16", [](player_doc* d) { d->get_group_info(2, 0); }, {{0x204e, h16(2) + h16(0)}}, 0},
      {"update_player_settings: the word, 8, the settings block",
       [](player_doc* d) {
         // update_player_settings takes no arguments and builds its package from the document, so
         // the values have to be stored there first.
         d->data.settings_word = 0x15;
         // Eight different values, 10 to 17, so that a swapped or skipped entry changes the body.
         // The 8 also goes out as a 16-bit count ahead of them.
         for (unsigned i = 0; i < 8; ++i) d->data.settings.settings[i] = 10 + i;
         d->update_player_settings();
       },
       {{0x2090, h32(0x15) + h16(8) + words({10, 11, 12, 13, 14, 15, 16, 17})}}, 0},
      {"set_qa_info: the whole record",
       [](player_doc* d) {
         // Starts zeroed, then each field gets its own value, so that two fields sent in the wrong
         // order are noticed. The halves go out as 16 bits and the words as 32, with both texts at
         // the end.
         qa_item_info qa = {};
         qa.word1 = 3;
         qa.half1 = 1;
         qa.half2 = 2;
         qa.half3 = 4;
         qa.word2 = 5;
         qa.word3 = 6;
         copy_field(qa.text1, "why");
         copy_field(qa.text2, "because");
         d->set_qa_info(qa);
       },
       {{0x20f6, h32(3) + h16(1) + h16(2) + h16(4) + h32(5) + h32(6) + hstr("why") + hstr("because")}}, 0},
      {"move_soul of a soul record: its id and three position words",
       [](player_doc* d) { d->move_soul(soul_info{40, 7, 1, 0, 2, 5, 9}); }, {{0x2014, words({40, 2, 5, 9})}}, 0x2015},
      {"update_soul of a soul record",
       [](player_doc* d) {
         // The ids are passed as a pointer with a separate count of 2. The body takes 40, 2 and 5
         // from the soul record, but its fourth word is the argument 3 and not the record's last
         // value 9; the 16-bit count and the two ids follow.
         const unsigned used[] = {41, 42};
         d->update_soul(soul_info{40, 7, 1, 0, 2, 5, 9}, 3, 2, used);
       },
       {{0x2012, words({40, 2, 5, 3}) + h16(2) + words({41, 42})}}, 0x2013},
  };
  // The checks below need the calls made here, and they read the clock only after run has
  // returned. Their tolerance of 1 therefore also covers the time run spends on its frames.
  run(rows);
  // Asking for the mail also sets the time of the next mail refresh, 10 seconds after the call.
  EXPECT_NEAR(player_doc::now() + 10, doc()->data.mail.next_refresh, 1) << "get_mail_info";
  EXPECT_NEAR(player_doc::now() + 5, doc()->next_in_view_refresh, 1) << "get_online_player";
  EXPECT_TRUE(doc()->list_quiet) << "get_chenghao(1)";
  // Asking for the group list stamps the list with the current time. The age that get_group_update
  // judges in the other test is measured from this stamp.
  EXPECT_NEAR(player_doc::now(), doc()->group_list_time, 1) << "get_group_info";
}

// Prepares items, tasks, cached players and a position in the document, then checks which calls
// send a full package, a shortened one or none. Several rows build on the state an earlier row
// left, so their order matters.
TEST_F(RequestsTest, OperationsThatDecideSendLessOrNothing) {
  log_in();
  // The equipment rows need the base table, since an item record here holds only a base id and its
  // type has to be looked up.
  singleton_t<global_config_t>::instance()->load_base_table("base_table.xml");
  player_doc* d = doc();
  // Own items: 11201 equipment (type 1), 11001 not (type 9).
  auto own_item = [d](unsigned id, unsigned base) {
    // Zeroed first, so that fields the test does not set have a known value. The map key and the
    // item's uid are the same id, the one the equipment rows pass in.
    item_info item = {};
    item.uid = id;
    item.base_id = base;
    d->data.own.items[id] = item;
  };
  // 501 and 503 are to pass the equipment filter and 502 is not. Id 999 is used below but
  // deliberately never added, to stand for an item the player does not own.
  own_item(501, 11201);
  own_item(502, 11001);
  own_item(503, 11202);
  // Task slots: 2 holds task 3001 to accept, 5 holds 3002 running, 7 holds 3003 to hand in.
  d->data.tasks[2] = {0, 3001, 1, 1, 0, 0};
  // The second value is the task id and the fourth its state: 1 to accept, 2 running, 3 to hand
  // in. The first value is 44 only for task 3003, so that get_task_reward can be seen to send it.
  d->data.tasks[5] = {0, 3002, 1, 2, 0, 0};
  d->data.tasks[7] = {44, 3003, 1, 3, 0, 0};
  // Another player cached just now, and one cached 200 s ago.
  auto cache = [d](unsigned uid, int age) {
    auto record = std::make_unique<player_cache_data>();
    // Dating the record back makes it look old without waiting for time to pass.
    record->cache_time = player_doc::now() - age;
    // The document's map takes over the record; the local pointer is empty afterwards.
    d->other_players[uid] = std::move(record);
  };
  cache(20001, 0);
  // With ages 0 and 200, one record counts as fresh and the other as stale. Uid 20003 is left out
  // of the cache for the third case.
  cache(20002, 200);
  // Twelve ids, 900 to 911, two more than sale_item sends. The expected body stops at 909 and its
  // count says 10, not 12.
  unsigned twelve[12];
  for (unsigned i = 0; i < 12; ++i) twelve[i] = 900 + i;
  // Thirty ids, 800 to 829, of which update_soul sends 25, so the last one expected is 824.
  unsigned thirty[30];
  for (unsigned i = 0; i < 30; ++i) thirty[i] = 800 + i;
  std::string ten_ids, twenty_five_ids;
  for (unsigned i = 0; i < 10; ++i) ten_ids += h32(900 + i);
  for (unsigned i = 0; i < 25; ++i) twenty_five_ids += h32(800 + i);
  // Covers both reasons for dropping an id: 502 is owned but not equipment, and 999 is not owned.
  // What remains is 501 and 503 in their original order, and the count sent is 2 instead of the 4
  // passed in.
  const unsigned equipment[] = {501, 502, 999, 503};
  // Nothing passes the filter here, so neither a package with an empty list nor a wait may result.
  const unsigned no_equipment[] = {502, 999};
  // The first 16-bit field of each position report. The coordinates after it are cut to whole
  // numbers, 612.7 to 612 and 95.2 to 95, and the third coordinate is not sent.
  d->current_town = 10001;
  // Lets the first report go out at once. That report starts the 3 second pause that holds back
  // the second one, while the third passes because it is forced.
  d->next_report_time = 0;

  // The lambdas that capture by reference use the local arrays, so run must be called within this
  // function. recruit_worker without a mine has to come before the row that sets mine_id, and
  // close_kuang likewise. The row with the fresh group list sets no time itself: it relies on the
  // request of the row before it having renewed the stamp. The four kinds of task request share
  // the wait 0x2026.
  const std::vector<Row> rows = {
      {"sale_item(12) sends 10 ids", [&](player_doc* p) { p->sale_item(12, twelve); }, {{0x2030, h16(10) + ten_ids}},
       0x2031},
      {"sale_item(2) takes only the ids the caller holds", [&](player_doc* p) { p->sale_item(2, twelve); },
       {{0x2030, h16(2) + h32(900) + h32(901)}}, 0x2031},
      {"update_soul with 30 ids sends 25", [&](player_doc* p) { p->update_soul(40, 1, 2, 3, 30, thirty); },
       {{0x2012, words({40, 1, 2, 3}) + h16(25) + twenty_five_ids}}, 0x2013},
      {"commit_soul(1) starts no wait", [](player_doc* p) { p->commit_soul(1); }, {{0x2010, h16(1) + h16(1)}}, 0},
      {"commit_soul(2) waits for 0x2011", [](player_doc* p) { p->commit_soul(2); }, {{0x2010, h16(2) + h16(1)}},
       0x2011},
      {"equipment_item keeps the own equipment in order", [&](player_doc* p) { p->equipment_item(equipment, 4, 3); },
       {{0x2008, h32(3) + h16(2) + h32(501) + h32(503)}}, 0x2009},
      {"equipment_item with every id filtered out", [&](player_doc* p) { p->equipment_item(no_equipment, 2, 3); }, {},
       0},
      {"query_player_info of the own uid", [](player_doc* p) { p->query_player_info(kUid); }, {}, 0},
      {"query_player_info of a fresh cached uid", [](player_doc* p) { p->query_player_info(20001); }, {}, 0},
      {"query_player_info of a stale cached uid", [](player_doc* p) { p->query_player_info(20002); },
       {{0x2006, words({20002, 0x8181F9})}}, 0x2007},
      {"query_player_info of an uncached uid", [](player_doc* p) { p->query_player_info(20003); },
       {{0x2006, words({20003, 0x8181F9})}}, 0x2007},
      {"report_me_pos", [](player_doc* p) { p->report_me_pos(612.7f, 95.2f, -112, 0, false); },
       {{0x208b, h16(10001) + h16(612) + h16(95)}}, 0},
      {"report_me_pos again within 3 s", [](player_doc* p) { p->report_me_pos(700, 90, -200, 0, false); }, {}, 0},
      {"report_me_pos again within 3 s, forced", [](player_doc* p) { p->report_me_pos(710, 91, -210, 0, true); },
       {{0x208b, h16(10001) + h16(710) + h16(91)}}, 0},
      {"accept_task", [](player_doc* p) { p->accept_task(3001, 0); }, {{0x2020, words({3001, 0})}}, 0x2026},
      {"accept_task of a running task", [](player_doc* p) { p->accept_task(3002, 0); }, {}, 0},
      {"accept_task of a task in no slot", [](player_doc* p) { p->accept_task(3999, 0); }, {}, 0},
      {"cancel_task", [](player_doc* p) { p->cancel_task(3002); }, {{0x2024, h32(3002)}}, 0x2026},
      {"cancel_task of a task to hand in", [](player_doc* p) { p->cancel_task(3003); }, {}, 0},
      {"finish_task: c is not sent", [](player_doc* p) { p->finish_task(3001, 7); }, {{0x201e, words({3001, 0})}},
       0x2026},
      {"finish_task of a task to hand in", [](player_doc* p) { p->finish_task(3003, 0); }, {}, 0},
      {"get_task_reward sends the slot's first word", [](player_doc* p) { p->get_task_reward(3003, 1); },
       {{0x2022, words({3003, 44, 1})}}, 0x2026},
      {"get_task_reward of a running task", [](player_doc* p) { p->get_task_reward(3002, 1); }, {}, 0},
      {"recruit_worker without an own mine", [](player_doc* p) { p->recruit_worker(); }, {}, 0},
      {"close_kuang without a mine worked at", [](player_doc* p) { p->close_kuang(); }, {}, 0},
      {"recruit_worker", [](player_doc* p) { p->mine_id = 77; p->recruit_worker(); }, {{0x20be, h32(77)}}, 0},
      {"close_kuang: the mine worked at (E8)", [](player_doc* p) { p->data.tmp.E[8] = 78; p->close_kuang(); },
       {{0x20c0, h32(78)}}, 0},
      {"get_group_update with a list 21 s old asks the whole list",
       [](player_doc* p) { p->group_list_time = player_doc::now() - 21; p->get_group_update(); },
       {{0x204e, h16(2) + h16(0)}}, 0},
      {"get_group_update with a fresh list", [](player_doc* p) { p->group_sequence = 9; p->get_group_update(); },
       {{0x2056, h16(2) + h32(9)}}, 0},
  };
  run(rows);
  std::vector<std::pair<long, long>> served;
  // Collects the data-changed broadcasts in the order they were made, each as a pair of uid and
  // mask.
  for (const doc_test::Broadcast& b : journal->of(WM_PLAYER_DATA_CHANGED)) served.emplace_back(b.wparam, b.lparam);
  // Must hold before the resize, which would otherwise fill a shorter list with pairs of zeros and
  // blur the failure.
  ASSERT_LE(2u, served.size());
  served.resize(2);  // the answers for the other two come later
  // The order follows the rows, own uid first and then 20001. Together with the empty packages of
  // those rows this shows that a query without a request still notifies its listeners.
  EXPECT_EQ((std::vector<std::pair<long, long>>{{long(kUid), 0xFFFF}, {20001, 0xFFFF}}), served)
      << "the own and the fresh uid are served from the cache at once";
  // The position kept is that of the forced report, the last one made. It includes the third
  // coordinate, which the package leaves out.
  EXPECT_FLOAT_EQ(710, d->town_pos[0]);
  EXPECT_FLOAT_EQ(91, d->town_pos[1]);
  EXPECT_FLOAT_EQ(-210, d->town_pos[2]);
  // Checked after sent, held-back and forced reports alike, so the guard has to be back at 0 once
  // all of them are done.
  EXPECT_EQ(0, d->report_guard);
}

}  // namespace

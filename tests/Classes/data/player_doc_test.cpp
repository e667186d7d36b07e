// The player document without a network: its whole table of received ids,
// packages it drops, the channel SDK's results from the inner queue, the
// reconnect countdown and the state after reset().
#include "Classes/data/player_doc.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "Classes/protocol/message_registry.h"
#include "Classes/runtime/PluginChannel.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "engine_ext/CCWnd.h"
#include "engine_ext/inner_message.h"
#include "platform/engine/file_utils.h"
#include "tests/Classes/data/doc_fixture.h"
#include "tests/support/hex.h"
#include "tests/support/test_paths.h"

namespace {

using doc_test::Journal;
using testing_support::from_hex;

// Gives each test its own document, a journal of what is broadcast and an empty writable
// directory. Packages and inner messages are handed to the document by direct calls, so no thread
// or server is involved.
class DocTest : public ::testing::Test {
 protected:
  // The writable path must be set before the document is built, because the constructor reads the
  // saved account from there; the channel login test relies on this with its second document.
  void SetUp() override {
    engine::FileUtils::instance()->setWritablePath(writable_.path());
    // The notification layer is one shared instance that outlives a test, so a wait left by an
    // earlier one would show up in the awaited_message() checks.
    CCNotificationLayer::instance()->cancel_wait_response(0);
    doc = std::make_unique<player_doc>();
    journal = new Journal();
  }
  // The document goes before the file paths are reset, and writable_ is destroyed only after this
  // method, with the other members of the fixture.
  void TearDown() override {
    journal->release();
    doc.reset();
    CCNotificationLayer::instance()->cancel_wait_response(0);
    engine::FileUtils::instance()->reset();
  }
  // Hands over the message as raw bytes, the form on_inner_message takes. The result is 0 for a
  // message the document takes and -1 for one it leaves to others.
  int inner(unsigned message, int wparam, int lparam) {
    __INNER_MSG msg{0, message, wparam, lparam};
    return doc->on_inner_message(reinterpret_cast<const char*>(&msg));
  }
  // The package needs a pointer to writable bytes, hence the copy, which lives only until
  // on_receive returns.
  void receive(const std::string& bytes) {
    std::string copy = bytes;
    tagPackage p{copy.data(), unsigned(copy.size())};
    doc->on_receive(p);
  }
  // Opening with "rb" never creates the file, so asking does not change the answer of a later
  // call.
  bool account_file_exists() const {
    FILE* f = std::fopen(writable_.file("account.dat").c_str(), "rb");
    if (f) std::fclose(f);
    return f != nullptr;
  }
  testing_support::TempDir writable_;
  std::unique_ptr<player_doc> doc;
  // Given up with release() in TearDown rather than deleted, so it is held as a plain pointer.
  Journal* journal = nullptr;
};

// Holds two tables against each other: the document's list of ids it accepts and the protocol's
// registry of inbound classes. An id added or renamed in just one of them fails here. Both are
// reached without a document, so the fixture is not needed.
TEST(DocTable, EveryReceivedIdBuildsItsClassAndTheProtocolAgrees) {
  struct Row {
    unsigned id;
    const char* class_name;
  };
  // Several ids may share a class, as 0x2035 and 0x2037 do, so the id and not the class tells the
  // answers apart. 0x20ea is a received id although its class is named a request. A newly received
  // id needs a row here to be covered.
  const Row rows[] = {
      {0x1002, "CGetServerListResponse"},
      {0x1004, "CGetVersionCheckResponse"},
      {0x2002, "CLoginResponse"},
      {0x2005, "CRegisterResponse"},
      {0x2007, "CGetPlayerInfoResponse"},
      {0x2009, "CEquipmentItemResponse"},
      {0x200b, "CUpdateItemResponse"},
      {0x200d, "CGlyphItemResponse"},
      {0x200f, "CSlotItemResponse"},
      {0x2011, "CNewSoulResponse"},
      {0x2013, "CUpdateSoulResponse"},
      {0x2015, "CMoveSoulResponse"},
      {0x2017, "CUpdateSkillResponse"},
      {0x2019, "CUseItemResponse"},
      {0x201b, "CBuyGoodsResponse"},
      {0x201d, "CChangeRoleNameResponse"},
      {0x201f, "CFinishTaskResponse"},
      {0x2021, "CAcceptTaskResponse"},
      {0x2023, "CGetTaskRewardResponse"},
      {0x2025, "CCancelTaskResponse"},
      {0x2026, "CTaskStateNotify"},
      {0x2027, "CSystemOpenStateNotify"},
      {0x2028, "CRewardNotify"},
      {0x202a, "CNewSkillNotify"},
      {0x202b, "CNewItemNotify"},
      {0x202d, "CCharmGeneralResponse"},
      {0x202f, "CSetGeneralStateResponse"},
      {0x2031, "CSaleItemResponse"},
      {0x2033, "CComposeItemResponse"},
      {0x2035, "CGetOnlineRewardResponse"},
      {0x2037, "CGetOnlineRewardResponse"},
      {0x2039, "CRewardResultResponse"},
      {0x203d, "CGetOnlineRewardResponse"},
      {0x2047, "CGetExpExtRewardResponse"},
      {0x2049, "CGetOnlinePlayerResponse"},
      {0x204a, "CGameNotifyGameState"},
      {0x204b, "CGameNotifyRoleInfo"},
      {0x204d, "CGameNewGroupResponse"},
      {0x204f, "CGameGetGroupInfoResponse"},
      {0x2051, "CGameEnterGroupResponse"},
      {0x2053, "CGameLeaveGroupResponse"},
      {0x2057, "CGameGetGroupUpdateResponse"},
      {0x205c, "CGameSetGameStateResonse"},
      {0x2061, "CGuajiResponse"},
      {0x2063, "CTalkOnChannelResponse"},
      {0x2064, "CNoticeNotify"},
      {0x2066, "CGetFriendInfoResponse"},
      {0x2068, "CAddFriendResponse"},
      {0x206a, "CDeleteFriendResponse"},
      {0x206c, "CMomoFriendResponse"},
      {0x206e, "CGetOnlineRewardResponse"},
      {0x2070, "CGetStoreItemsResponse"},
      {0x2071, "CGetOnlineRewardResponse"},
      {0x2072, "CGetStoreItemsResponse"},
      {0x2074, "CGetRankDayResponse"},
      {0x2076, "CWorkForKuangResponse"},
      {0x2077, "CBeKickNotify"},
      {0x2078, "CUnlockChangeNotify"},
      {0x2079, "CDayChangeNotify"},
      {0x2082, "CRixinyisanResponse"},
      {0x2084, "CRefreshXXResponse"},
      {0x2086, "CBuyTiliResponse"},
      {0x2089, "CPlayerActiveNotify"},
      {0x208a, "CNewGeneralNotify"},
      {0x208e, "CPlayerPKAutoStartResponse"},
      {0x2091, "CUpdateUserSettingsResponse"},
      {0x2092, "CComatChangeNotify"},
      {0x2093, "CDailyTaskinfoNotify"},
      {0x2095, "COpenRandBoxResponse"},
      {0x2097, "CCommitRandBoxResponse"},
      {0x2099, "COpenNormalBoxResponse"},
      {0x209b, "CGetPlayerMiscDataResponse"},
      {0x209f, "CEconomyChangeNotify"},
      {0x20a0, "CServerNotify"},
      {0x20a2, "CBuyJinyinFubenResponse"},
      {0x20a4, "CBuyJinyinFubenResponse"},
      {0x20a5, "CTmpInfoNotify"},
      {0x20a7, "CRechargeResponse"},
      {0x20a9, "CGetOnlineRewardResponse"},
      {0x20ab, "CGetOnlineRewardResponse"},
      {0x20ad, "CGetOnlineRewardResponse"},
      {0x20af, "CGetOnlineRewardResponse"},
      {0x20b1, "CGetOnlineRewardResponse"},
      {0x20b3, "CGetOnlineRewardResponse"},
      {0x20b5, "CBuyJinyinFubenResponse"},
      {0x20b7, "CBuyJinyinFubenResponse"},
      {0x20b9, "CSoulDecomposeResponse"},
      {0x20bb, "CSoulComposeResponse"},
      {0x20bc, "CNotifyWorkerJoin"},
      {0x20bd, "CKuangClosedNotify"},
      {0x20bf, "CKuangRecruitWorkerResponse"},
      {0x20c1, "CKuangClosedResponse"},
      {0x20c3, "CGetPkRankResponse"},
      {0x20c5, "CGetPkRankRewardResponse"},
      {0x20c7, "CPlayerPKAutoResultResponse"},
      {0x20c8, "CGeneralInfoNotify"},
      {0x20cb, "CUseActiveCodeResponse"},
      {0x20cd, "CGethourTiliResponse"},
      {0x20ce, "CUnlockBattleNotify"},
      {0x20d1, "CBuyJinyinFubenResponse"},
      {0x20d3, "CPlatformRechargeResponse"},
      {0x20d5, "CGetOnlineRewardResponse"},
      {0x20d7, "CGetLoginNoticeResponse"},
      {0x20d9, "CGameRelifeResponse"},
      {0x20db, "CGetFirstRunGiftStateResponse"},
      {0x20dd, "CBuyBuffResponse"},
      {0x20de, "CEndlessNotify"},
      {0x20e1, "CResetEndlessResponse"},
      {0x20e3, "CGetEndlessRankResponse"},
      {0x20e5, "CGetEndlessRewardResponse"},
      {0x20e7, "CRefreshBuffResponse"},
      {0x20e9, "CPlayerPKAutoStartResponse"},
      {0x20ea, "CPlayerPKAutoStartRequest"},
      {0x20ec, "CPlayerPKAutoStartResponse"},
      {0x20ef, "CJumpEndlessLayerResponse"},
      {0x20f1, "CGetMailInfoResponse"},
      {0x20f3, "CSetMailStateResponse"},
      {0x20f5, "CGetQAInfoResponse"},
      {0x20f7, "CSetQAInfoResponse"},
      {0x20f9, "CRewardResultResponse"},
      {0x20fb, "CGetOnlineRewardResponse"},
      {0x20fd, "CGetOnlineRewardResponse"},
      {0x20ff, "CGetZoneYuenanResponse"},
      {0x2101, "CGetOnlineRewardResponse"},
      {0x2102, "CItemChangeNotify"},
      {0x2105, "CGetActivityRewardResponse"},
      {0x2107, "CExchangeItemResponse"},
      {0x2108, "CNewMailResponse"},
      {0x2109, "CPayNotify"},
      {0x210b, "CPayConfirmResponse"},
      {0x210c, "CAchievementNotify"},
      {0x210d, "CGetAchievementResponse"},
      {0x2110, "CGetAchievementRewardResponse"},
      {0x2112, "CChengHaoNotify"},
      {0x2114, "CGetChengHaoResponse"},
      {0x2117, "CActiveChengHaoStateResponse"},
      {0x2119, "CActiveChengHaoStateResponse"},
      {0x211b, "CGetHotConfigFeatureResponse"},
      {0x211d, "CGetHotConfigContextResponse"},
      {0x211e, "CHotConfigFeatureNotify"},
      {0x220d, "CBindInviteResponse"},
      {0x220f, "CCheckIAPReceiptResponse"},
      {0xf0f0fe10, "CResponseHeartBeat"},
      {0xf0f0fe13, "CInternalReportStep"},
      {0xf0f0fe14, "CInternalNetState"},
  };
  const protocol::MessageRegistry& registry = protocol::MessageRegistry::instance();
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << std::hex << "0x" << row.id);
    ASSERT_NE(nullptr, player_doc::received_class_name(row.id));
    EXPECT_STREQ(row.class_name, player_doc::received_class_name(row.id));
    // Looks among the inbound classes only; the null check must stop the test because c->name is
    // read next.
    const protocol::MessageClass* c = registry.find_inbound(row.id);
    ASSERT_NE(nullptr, c) << "the protocol has no inbound class for the id";
    EXPECT_STREQ(row.class_name, c->name);
  }
  // Ids that on_receive must not know. 0x2001 is the login the client sends, and 0xF0F0FE15 is the
  // download progress, which comes in through on_download instead, as a later test shows.
  for (unsigned id : {0x2001u, 0x2059u, 0x205au, 0x2003u, 0xF0F0FE15u, 0u}) {
    EXPECT_EQ(nullptr, player_doc::received_class_name(id)) << std::hex << id;
  }
}

TEST_F(DocTest, PackagesItCannotTakeAreDroppedWithoutABroadcast) {
  struct Row {
    const char* name;
    std::string bytes;
  };
  // Each row breaks one thing only. The first package is 19 bytes long, its first word says 0x13,
  // which is 19, and it carries the known id 0x2077, so it can be dropped only for its length. The
  // last row has a whole header and the same known id but none of the body that its class reads.
  const Row rows[] = {
      {"shorter than a header", from_hex("00 00 00 13 00 00 00 00 00 00 00 00 00 00 20 77 00 00 00")},
      {"an id of no table", doc_test::server_package(0x2003, from_hex("00 00 00 00"))},
      {"a request id", doc_test::server_package(0x2001, from_hex("00 00"))},
      {"an empty body", doc_test::server_package(0x2077, "")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    receive(row.bytes);
    // The journal is not cleared between rows, so this holds for the packages so far and not just
    // the latest.
    EXPECT_TRUE(journal->seen.empty());
  }
  // The id of the first and last rows again, now with a four-byte body: what was dropped before
  // must leave nothing behind that spoils a good package.
  receive(doc_test::server_package(0x2077, from_hex("00 00 00 05")));
  ASSERT_EQ(1u, journal->of(WM_SERVER_MESSAGE).size()) << "and the next package is taken";
  EXPECT_EQ(1, doc->kicked);
  EXPECT_EQ(1, doc->kick_reason);
}

TEST_F(DocTest, DownloadReportsAreBroadcastAndEndNoWait) {
  // The counterpart of receive() for the download entry point; the bytes belong to the call and
  // are gone once on_download has returned.
  auto download = [&](unsigned id, const std::string& body_hex) {
    std::string bytes = doc_test::server_package(id, from_hex(body_hex));
    tagPackage p{bytes.data(), unsigned(bytes.size())};
    doc->on_download(p);
  };
  // Sets a wait for the very id reported next. A report that went through the same handling as a
  // server's answer would end this wait, which the last check of the test would show.
  CCNotificationLayer::instance()->wait_response(0xF0F0FE15, 0.6f, 15);
  // {transfer, finished, total, received, since the last}
  download(0xF0F0FE15, "00000007 00000001 00000400 00000400 00000100");
  download(0xF0F0FE13, "00000000 00000400 00000200 00000000");
  download(0xF0F0FE14, "00000002 00000003 00000000");  // a slot lost: the machine's report
  download(0x2077, "00000001");                       // not a download report
  download(0xF0F0FE15, "00000007");                   // too short
  const std::vector<doc_test::Broadcast> seen = journal->of(WM_SERVER_MESSAGE);
  // Five packages went in and three come out: the foreign id 0x2077 and the progress report with
  // one word instead of five are dropped.
  ASSERT_EQ(3u, seen.size());
  EXPECT_EQ("CDownloadProgressNotify", seen[0].body_class);
  EXPECT_EQ("CInternalReportStep", seen[1].body_class);
  EXPECT_EQ("CInternalNetState", seen[2].body_class);
  // 0x2077 kicks the player when it arrives through on_receive; through on_download it must have
  // no effect.
  EXPECT_EQ(0, doc->kicked);
  // The layer keeps the id as an int, and this one does not fit a positive int, so the expected
  // value needs the same conversion.
  EXPECT_EQ(int(0xF0F0FE15), CCNotificationLayer::instance()->awaited_message()) << "no wait ends here";
}

TEST_F(DocTest, ChannelResultsAreTakenAndPassedOnOtherMessagesAreNot) {
  doc_test::ThreadLog log;
  // The 1000 and the 1001 passed here must not reach the listeners: the broadcasts checked below
  // carry the result in wparam and 0 in lparam.
  EXPECT_EQ(0, inner(WM_SDK_USER_RESULT, 5, 1000));
  EXPECT_EQ(0, inner(WM_SDK_PAY_RESULT, 7, 1001));
  EXPECT_EQ(-1, inner(1288, 1, 2));
  EXPECT_EQ(-1, inner(WM_SDK_USER_RESULT + 2, 0, 0));
  ASSERT_EQ(2u, journal->seen.size()) << "only the two results are broadcast";
  EXPECT_EQ(WM_SDK_USER_RESULT, journal->seen[0].message);
  EXPECT_EQ(5, journal->seen[0].wparam);
  EXPECT_EQ(0, journal->seen[0].lparam);
  EXPECT_EQ(WM_SDK_PAY_RESULT, journal->seen[1].message);
  EXPECT_EQ(7, journal->seen[1].wparam);
  EXPECT_EQ(0, journal->seen[1].lparam);
  const std::string text = log.text();
  // Compares the complete list, letter by letter: the user result 5 shows this one text, and the
  // payment result shows none.
  EXPECT_EQ(std::vector<std::string>{"login faild"}, doc_test::float_texts(text));
  EXPECT_NE(std::string::npos, text.find("CCM_CHANNEL_ACTIONRESULT. result 5, user id "));
}

TEST_F(DocTest, AChannelLoginTakesTheIdsAndSavesAtOnceOnlyOnYyb) {
  // The account name is the user id and the channel id joined by an underscore. With channel "mi"
  // the fields change in memory, but no account file is written yet.
  doc->on_channel_action_result(2, "u1042", "mi");
  EXPECT_STREQ("u1042", doc->login.user_id);
  EXPECT_STREQ("mi", doc->login.channel_id);
  EXPECT_STREQ("u1042_mi", doc->login.account_name);
  EXPECT_FALSE(account_file_exists());
  doc->on_channel_action_result(2, "u7", "yyb");
  EXPECT_TRUE(account_file_exists()) << "written at once";
  // A second document built on the same directory proves that the file can be read back, not just
  // that it exists.
  player_doc reread;
  EXPECT_STREQ("u7_yyb", reread.login.account_name);
  EXPECT_EQ(2u, journal->of(WM_SDK_USER_RESULT).size());

  // Lengths past each field: 70 is cut to 63 and 40 to 35. The joined name keeps its first 63
  // characters, which the user id alone fills, so neither the underscore nor the channel id
  // appears in it.
  doc->on_channel_action_result(2, std::string(70, 'u'), std::string(40, 'c'));
  EXPECT_EQ(std::string(63, 'u'), doc->login.user_id);
  EXPECT_EQ(std::string(35, 'c'), doc->login.channel_id);
  EXPECT_EQ(std::string(63, 'u'), doc->login.account_name) << "cut to its field, never past it";
}

TEST_F(DocTest, TheReconnectCountdownStepsOncePerUpdateThenChoosesTheServerAgain) {
  // A countdown of 0 means that none is running, so updates must not start a connection by
  // themselves.
  for (int i = 0; i < 5; ++i) doc->update(0.0333f);
  EXPECT_EQ(NET_IDLE, doc->net_state()) << "nothing happens at 0";
  // Followed through the updates, 2.5 becomes 1.5, then 0.5, and the third step takes it below 0,
  // which starts the reconnect. Times of 10 and 0 are passed to show that a step is 1 for each
  // call and does not depend on the time given.
  doc->reconnect_countdown = 2.5f;
  doc->update(10);
  EXPECT_FLOAT_EQ(1.5f, doc->reconnect_countdown) << "one step whatever the time";
  doc->update(0);
  EXPECT_FLOAT_EQ(0.5f, doc->reconnect_countdown);
  EXPECT_EQ(NET_IDLE, doc->net_state());
  doc->update(0.0333f);
  EXPECT_EQ(NET_GAME_CONNECTING, doc->net_state()) << "state 3, and its step connects the game server";
  // The wait that begins with the connection is for the player data, 0x2007, and not for the login
  // answer 0x2002, so it spans the whole login.
  EXPECT_EQ(0x2007, CCNotificationLayer::instance()->awaited_message());
}

// First gives the fields values that differ from what reset() must leave, so that a field it skips
// is noticed, then checks both the emptied player and the defaults that are not zero. A new field
// of the player's state belongs in both halves.
TEST_F(DocTest, ResetLeavesNoPlayerAndTheTownDefaults) {
  doc->login.server_id = 4;
  doc->login.net_state = NET_READY;
  doc->data.login.uid = 99;
  doc->developer_flags = 1;
  doc->player_flags = 0x20000;
  doc->reconnect_countdown = 3;
  // The model of a logged-in player.
  doc->other_players[7] = std::make_unique<player_cache_data>();
  doc->data.own.items[1] = item_info{};
  doc->data.item_index[11001] = {1};
  doc->data.tasks[3].task_id = 10001;
  doc->data.current_task_slot = 3;
  // The index operator of a map inserts a default entry for a missing key, so this line and those
  // like it are enough to make the containers non-empty.
  doc->friends[8];
  doc->players_in_view[9];
  doc->shown_players.insert(9);
  doc->groups[1];
  doc->current_group = 1;
  doc->report_guard = 2;
  doc->reset();
  EXPECT_TRUE(doc->other_players.empty() && doc->data.own.items.empty() && doc->data.item_index.empty());
  EXPECT_EQ(0u, doc->data.tasks[3].task_id);
  // The slot is an index into tasks, as the 3 set above shows, so "no task" is -1 and not 0;
  // current_group follows the same rule.
  EXPECT_EQ(-1, doc->data.current_task_slot);
  EXPECT_TRUE(doc->friends.empty() && doc->players_in_view.empty() && doc->shown_players.empty());
  EXPECT_TRUE(doc->groups.empty());
  EXPECT_EQ(-1, doc->current_group);
  EXPECT_EQ(0, doc->report_guard);
  EXPECT_EQ(0, doc->login.server_id);
  EXPECT_EQ(NET_IDLE, doc->net_state());
  // Not zero like the other login fields: reset() leaves the largest 32-bit signed value here.
  EXPECT_EQ(0x7FFFFFFF, doc->login.login_value);
  EXPECT_EQ(0u, doc->data.login.uid);
  EXPECT_EQ(0, doc->developer_flags);
  EXPECT_EQ(0u, doc->player_flags);
  EXPECT_EQ(0, doc->reconnect_countdown);
  EXPECT_EQ(10001, doc->current_town);
  EXPECT_EQ(10101, doc->next_map);
  EXPECT_EQ(4, doc->bag_columns);
  EXPECT_EQ(5, doc->bag_rows);
  EXPECT_EQ(6, doc->bag_word);
  EXPECT_EQ(25, doc->soul_draw_count);
  // The starting place is checked as a range, not a value: from 500 up to but not including 2000
  // across, and from 80 up to but not including 200 for the second number.
  EXPECT_GE(doc->town_pos[0], 500);
  EXPECT_LT(doc->town_pos[0], 2000);
  EXPECT_GE(doc->town_pos[1], 80);
  EXPECT_LT(doc->town_pos[1], 200);
  // Derived from the first number, whatever it turned out to be: a position of 1200 gives -700,
  // and 500 gives 0. Changing one without the other breaks this check.
  EXPECT_FLOAT_EQ(500 - doc->town_pos[0], doc->town_pos[2]);
  EXPECT_EQ(0, doc->town_pos[3]);
}

}  // namespace

// The payment road through the real network thread and pump against the
// Python game server: a pay notice repeated before and after its confirmation
// credits once and is confirmed once; receipts reach the server as 0x220e and
// "iapcache.dat" holds them byte for byte until their check answer removes
// them; the receipts of an earlier run are read back and sent at the first
// re-check; two inner payments of one second are both sent. Then, with quiet
// workers and a clock of the test's own, the re-check runs once per 60 s and a
// receipt too large for a request stays in the file, logged once.
#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "Classes/data/global_config.h"
#include "engine_ext/CCTimerManager.h"
#include "message_queue/code_engine.h"
#include "tests/Classes/data/config_tree_fixture.h"
#include "tests/Classes/data/model_fixture.h"
#include "tests/Classes/runtime/shell_fixture.h"
#include "tests/support/hex.h"
#include "tests/support/peer_record.h"

namespace {

using model_test::Fields;
using model_test::Package;

constexpr unsigned kQaInfo = 0x20F4, kRankEndless = 0x20E2;
constexpr unsigned kPayNotify = 0x2109, kPayConfirm = 0x210A, kPayConfirmed = 0x210B;
constexpr unsigned kCheckReceipt = 0x220E, kReceiptChecked = 0x220F;

Package pay_notice(unsigned payment, unsigned uid) {
  return {kPayNotify, Fields().u32(payment).u32(uid).u32(60).u32(6)};
}

Package receipt_checked(unsigned result, const std::string& id) {
  return {kReceiptChecked, Fields().u32(result).str(36, id).str(36, "")};
}

// A string field as the layouts write it: the count with the NUL, the text, the NUL.
std::string str(const std::string& text) {
  if (text.empty()) return std::string(2, '\0');
  return std::string{char((text.size() + 1) >> 8), char(text.size() + 1)} + text + std::string(1, '\0');
}

std::string u32(unsigned v) {
  char b[4];
  wire::put32(b, v);
  return std::string(b, 4);
}

class PaymentTest : public model_test::ModelTest {
 protected:
  std::string cache_path() const { return writable_.file("iapcache.dat"); }
  std::string cache() const { return config_tree::read_file(cache_path()); }
  std::vector<std::string> bodies_of(unsigned id) const {
    std::vector<std::string> out;
    for (const testing_support::PeerRecord& r : game->records("package")) {
      if (r.number("id") == static_cast<long long>(id)) out.push_back(testing_support::from_hex(r.text("body")));
    }
    return out;
  }
  bool until_sent(unsigned id, std::size_t count) {
    return frames_until([&] { return bodies_of(id).size() >= count; });
  }
};

TEST_F(PaymentTest, APayNoticeRepeatedBeforeAndAfterItsConfirmationCreditsOnce) {
  log_in({{kQaInfo, {pay_notice(77, 20001), pay_notice(77, kUid), pay_notice(77, kUid)}},
          {kPayConfirm, {{kPayConfirmed, Fields().u32(0).u32(77)}, pay_notice(77, kUid)}}});
  const unsigned total = doc()->data.own.kernel.recharge_total;
  const unsigned misc = doc()->economy_misc_word;
  doc()->get_qa_info();
  ASSERT_TRUE(until_received(kPayNotify, 3));
  ASSERT_TRUE(until_received(kPayConfirmed));
  ASSERT_TRUE(until_received(kPayNotify, 4)) << "the notice once more after the confirmation";
  frames(10);
  EXPECT_EQ(total + 60, doc()->data.own.kernel.recharge_total);
  EXPECT_EQ(misc + 60, doc()->economy_misc_word);
  EXPECT_EQ(std::vector<std::string>{u32(77)}, bodies_of(kPayConfirm)) << "confirmed once";
  std::size_t credits = 0;
  for (const doc_test::Broadcast& b : journal->of(WM_PLAYER_DATA_CHANGED)) {
    credits += b.wparam == long(kUid) && b.lparam == kCurrencies;
  }
  EXPECT_EQ(1u, credits);
}

TEST_F(PaymentTest, ReceiptsAreSentAndKeptInTheFileUntilTheirCheckAnswer) {
  log_in({{kCheckReceipt, {receipt_checked(3, "R1")}}, {kQaInfo, {receipt_checked(0, "R1")}},
          {kRankEndless, {receipt_checked(0, "R2")}}});
  const std::string data = std::string("line one\nline two\0!", 19);
  doc()->on_iap_complete(0, "R1", "prod.1", data.data(), unsigned(data.size()));
  doc()->on_iap_complete(0, "R2", "prod.2", "abc", 3);
  doc()->on_iap_complete(0, "R1", "again", "x", 1);   // a listed id
  doc()->on_iap_complete(1, "R3", "failed", "x", 1);  // a failed purchase
  EXPECT_EQ("2\nR1\n19\n" + data + "\nR2\n3\nabc\n", cache());
  ASSERT_TRUE(until_sent(kCheckReceipt, 2));
  EXPECT_EQ((std::vector<std::string>{str("R1") + str("prod.1") + u32(19) + data, str("R2") + str("prod.2") + u32(3) + "abc"}),
            bodies_of(kCheckReceipt));
  ASSERT_TRUE(until_received(kReceiptChecked, 2));
  EXPECT_EQ(2u, doc()->pay.receipts.size()) << "a refused check keeps the receipt";
  doc()->get_qa_info();
  ASSERT_TRUE(until_received(kReceiptChecked, 3));
  EXPECT_EQ("1\nR2\n3\nabc\n", cache());
  EXPECT_NE(0, doc()->pay.next_check);
  doc()->get_rank_endless();
  ASSERT_TRUE(until_received(kReceiptChecked, 4));
  EXPECT_EQ("0\n", cache());
  EXPECT_EQ(0, doc()->pay.next_check) << "no re-check without receipts";
}

TEST_F(PaymentTest, ReceiptsOfAnEarlierRunAreReadBackAndSentAtTheFirstRecheck) {
  std::ofstream(cache_path(), std::ios::binary) << "2\n1700000000\n10\n1700000000\nT-2\n5\nab\ncd\n";
  log_in({});
  ASSERT_EQ(2u, doc()->pay.receipts.size());
  EXPECT_TRUE(bodies_of(kCheckReceipt).empty());
  doc()->check_uncomplete_iap_receipt();
  ASSERT_TRUE(until_sent(kCheckReceipt, 2));
  EXPECT_EQ((std::vector<std::string>{str("1700000000") + str("") + u32(10) + "1700000000",
                                      str("T-2") + str("") + u32(5) + "ab\ncd"}),
            bodies_of(kCheckReceipt))
      << "the file keeps no product id";
}

TEST_F(PaymentTest, TwoInnerPaymentsOfOneSecondAreBothSentAndARowWithoutProductGoesToTheServer) {
  log_in({});
  singleton_t<global_config_t>::instance()->reload();  // the sample's recharge rows
  const std::string now = std::to_string(player_doc::now());
  doc()->pay_inner(5, 0);
  doc()->pay_inner(5, 0);
  doc()->pay_inner(5, 99);  // no such row
  ASSERT_TRUE(until_sent(kCheckReceipt, 2));
  const std::string tail = str("sample.gold.60") + u32(unsigned(now.size())) + now;
  EXPECT_EQ((std::vector<std::string>{str(now) + tail, str(now + "-2") + tail}), bodies_of(kCheckReceipt));
  ASSERT_TRUE(until_sent(0x20A6, 1));
  EXPECT_EQ(std::vector<std::string>{u32(5) + u32(99)}, bodies_of(0x20A6));
}

}  // namespace

namespace {

constexpr long kStart = 1700000000;
timeval fake_now{kStart, 0};
timeval fake_clock() { return fake_now; }

// The document on a shell with quiet workers, whose requests stay in the
// network thread's input ring, and a frame clock the test moves.
class RecheckTest : public shell_test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    CCTimerManager::set_clock_source(&fake_clock);
    at(0);
    shell = new shell_test::TestShell(true);
    shell->start_net_service();
    doc = singleton_t<player_doc>::instance();
  }
  void TearDown() override {
    singleton_t<player_doc>::destroy();
    CCTimerManager::set_clock_source(nullptr);
    ShellTest::TearDown();
  }
  static void at(long seconds) {
    fake_now.tv_sec = kStart + seconds;
    CCTimerManagerUpdate();
  }
  // The message ids of the records queued for the network thread since the last call.
  std::vector<unsigned> posted() {
    std::vector<unsigned> ids;
    tagPackage p{nullptr, 0};
    while (shell->net->queues().PeekMessageN(CMessageQueue::INPUT, &p, 0, CMessageQueue::kPeekRemove) == QUEUE_OK) {
      ids.push_back(wire::get32(p.data + 4));
    }
    return ids;
  }
  // The re-check at each of these seconds: how many receipts each one sent.
  std::vector<std::size_t> rechecks(std::initializer_list<long> seconds) {
    std::vector<std::size_t> sent;
    for (long s : seconds) {
      at(s);
      doc->check_uncomplete_iap_receipt();
      sent.push_back(posted().size());
    }
    return sent;
  }

  shell_test::TestShell* shell = nullptr;
  player_doc* doc = nullptr;
};

TEST_F(RecheckTest, TheRecheckRunsOncePer60SecondsOfFrameClockAndNotWithoutReceipts) {
  EXPECT_EQ((std::vector<std::size_t>{0, 0}), rechecks({0, 100})) << "no receipts: nothing";
  at(200);
  doc->on_iap_complete(0, "R1", "p", "abc", 3);
  EXPECT_EQ(std::vector<unsigned>{kCheckReceipt}, posted()) << "sent once at once";
  EXPECT_EQ((std::vector<std::size_t>{0, 1, 0, 0, 1}), rechecks({259, 260, 261, 319, 320}));
}

TEST_F(RecheckTest, AReceiptTooLargeForARequestStaysInTheFileAndIsLoggedOnce) {
  doc_test::ThreadLog log;
  const std::string big(9000, 'r');
  doc->on_iap_complete(0, "BIG", "p", big.data(), unsigned(big.size()));
  doc->on_iap_complete(0, "R1", "p", "abc", 3);
  EXPECT_EQ(std::vector<unsigned>{kCheckReceipt}, posted()) << "only the one that fits";
  EXPECT_EQ((std::vector<std::size_t>{1, 1}), rechecks({60, 120}));
  EXPECT_EQ("2\nBIG\n9000\n" + big + "\nR1\n3\nabc\n", config_tree::read_file(player_doc::iap_file_path()));
  const std::string text = log.text();
  const std::string mark = "receipt BIG of 9000 bytes does not fit a request";
  ASSERT_NE(std::string::npos, text.find(mark)) << text;
  EXPECT_EQ(std::string::npos, text.find(mark, text.find(mark) + 1)) << "logged once";
}

}  // namespace

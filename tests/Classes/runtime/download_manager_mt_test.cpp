// The download thread against the HTTP update server of tests/peers on
// loopback, driven through its two rings as the application shell drives it.
#include "Classes/runtime/download_manager.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Classes/protocol/internal_messages.h"
#include "Classes/protocol/queue_record.h"
#include "Classes/runtime/worker_rings.h"
#include "Classes/runtime/worker_watch.h"
#include "engine_ext/window_functions.h"
#include "message_queue/package_header.h"
#include "tests/support/hex.h"
#include "tests/support/peer_process.h"
#include "tests/support/test_paths.h"

namespace {

using testing_support::HttpServer;
using testing_support::PeerRecord;
using testing_support::TempDir;

// The decoded fields of one progress message, copied out so that they outlive its record in the
// ring.
struct Report {
  unsigned id, finished, total, received, since_last;
};

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// The same n and seed give the same bytes, so a test can build the expected content again instead
// of keeping it. The arithmetic is unsigned, where overflow wraps by definition.
std::string noise(std::size_t n, unsigned seed) {
  std::string out(n, '\0');
  for (std::size_t i = 0; i < n; ++i) {
    seed = seed * 1103515245u + 12345u;
    // Bits 16 to 23 are used because the low bits of such a generator repeat after very short
    // periods.
    out[i] = char(seed >> 16);
  }
  return out;
}

class DownloadTest : public ::testing::Test {
 protected:
  void SetUp() override { start(AppShellSizes::kFromWorker, [this] { return plain_worker(); }); }
  // The fixture does not delete the worker; it learns through watch_ that the worker has ended.
  // root_ must be set before this runs, which is why start() takes a function and not a finished
  // worker.
  download_manager* plain_worker() { return new watched<download_manager>(watch_, root_); }
  void TearDown() override { end(); }

  struct AppShellSizes {
    static constexpr unsigned kToWorker = 262144;
    static constexpr unsigned kFromWorker = 65536;
  };

  // make gives the worker once root_ is known.
  void start(unsigned from_worker_size, const std::function<download_manager*()>& make) {
    // The trailing slash belongs to root_, so tests append names to it directly.
    root_ = writable_.path() + "/update/";
    ASSERT_EQ(0, mkdir(root_.c_str(), 0777));
    // etc is the one directory made below the root; a download into another one has no place to
    // go.
    ASSERT_EQ(0, mkdir((root_ + "etc").c_str(), 0777));
    CProcessorSettings::shareSettings()->set((writable_.path() + "/log/").c_str(), "HEX", CProcessorSettings::kLogToFile);
    get_cache_rawtime();  // the frame clock exists before the thread reads it
    rings_.reset(new worker_rings(AppShellSizes::kToWorker, from_worker_size));
    download_manager* worker = make();
    // The rings are installed before the thread starts, so the worker has them from its first
    // pass.
    ASSERT_EQ(0, rings_->install(*worker));
    ASSERT_EQ(0, AfxBeginThread(worker));
  }
  // Asks the worker to stop by posting a null message, then waits for it. The rings are destroyed
  // after that wait, because the running thread still uses them. Without a start() there are no
  // rings and nothing to stop.
  void end() {
    if (!rings_) return;
    CNullMessageBody quit;
    post(MSGID_NULL_MESSAGE, quit);
    ASSERT_TRUE(watch_.wait_ended(std::chrono::seconds(10)));
    rings_.reset();
    ext_shutdown();
  }
  void post(unsigned id, CMessageBody& body) {
    char record[2048];
    // Goes in as the room in record and comes back as the encoded length, which is what gets
    // posted.
    unsigned length = sizeof record;
    ASSERT_EQ(0, protocol::encode_queue_record(record, length, CHANNEL_DOWNLOAD, id, body));
    ASSERT_EQ(0, rings_->post(record, length));
  }
  // Text longer than a field is cut off silently by snprintf, though still terminated, so test
  // URLs and paths have to fit.
  static CDownloadItemRequest item(unsigned id, const std::string& url, const std::string& local,
                                   const std::string& post_data = "") {
    CDownloadItemRequest r;
    r.transfer_id = id;
    std::snprintf(r.url, sizeof r.url, "%s", url.c_str());
    std::snprintf(r.post_data, sizeof r.post_data, "%s", post_data.c_str());
    std::snprintf(r.local_path, sizeof r.local_path, "%s", local.c_str());
    return r;
  }
  void request(unsigned id, const std::string& url, const std::string& local, const std::string& post_data = "") {
    CDownloadItemRequest r = item(id, url, local, post_data);
    post(MSGID_DOWNLOAD_ITEM, r);
  }
  // Takes the reports that are there; with advance, moves the frame clock on first.
  void take(bool advance = true) {
    // Interim progress reports depend on the frame clock moving; with advance false the clock
    // stands still and just the finished reports are expected.
    if (advance) CCTimerManagerUpdate();
    tagPackage package{nullptr, 0};
    while (rings_->peek(package) == QUEUE_OK) {
      PHDR header;
      // A separate copy goes into decode, leaving package.length untouched for the checks below.
      unsigned used = package.length;
      ASSERT_EQ(0, header.decode(package.data, used));
      EXPECT_EQ(MSGID_DOWNLOAD_PROGRESS, header.id);
      EXPECT_EQ(package.length, header.length);
      // The OR is zero exactly when the three words are all zero.
      EXPECT_EQ(0u, header.word1 | header.word2 | header.word4);
      CDownloadProgressNotify n;
      ASSERT_EQ(0, n.decode(package.data + PHDR::kSize, package.length - PHDR::kSize));
      reports_.push_back(Report{n.transfer_id, n.finished, n.total, n.received, n.received_since_last});
      // The record is released after its values are in reports_. If an assertion above fails, the
      // function returns with the record still at the front of the ring.
      rings_->remove();
    }
  }
  // Takes reports until every id has its finished report.
  void wait_finished(const std::vector<unsigned>& ids, std::chrono::seconds limit = std::chrono::seconds(30)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
      take();
      bool all = true;
      for (unsigned id : ids) all = all && finished_count(id) > 0;
      if (all) return;
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "no finished report in time";
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  int finished_count(unsigned id) const {
    int n = 0;
    // Adds 1 for a report that has this id and a nonzero finished field, otherwise 0.
    for (const Report& r : reports_) n += r.id == id && r.finished;
    return n;
  }
  // The reports of an id: the finished one is the last, and the only one.
  void expect_one_finished_report_last(unsigned id) const {
    std::vector<Report> mine;
    for (const Report& r : reports_) {
      if (r.id == id) mine.push_back(r);
    }
    ASSERT_FALSE(mine.empty());
    EXPECT_EQ(1, finished_count(id)) << "id " << id;
    EXPECT_EQ(1u, mine.back().finished) << "id " << id;
  }
  // Without a finished report this gives an all-zero one, so a check for received == 0 proves
  // nothing alone; the tests pair it with a check that the report exists. The reference into
  // reports_ holds until take() adds more.
  const Report& finished_report(unsigned id) const {
    for (const Report& r : reports_) {
      if (r.id == id && r.finished) return r;
    }
    static const Report none{};
    return none;
  }

  TempDir writable_;
  std::string root_;
  std::unique_ptr<worker_rings> rings_;
  worker_watch watch_;
  std::vector<Report> reports_;
};

TEST_F(DownloadTest, TwoRequestsAreFetchedOneAfterTheOtherInOrder) {
  HttpServer http;
  const std::string a = noise(150000, 1), b = noise(70000, 2);
  std::ofstream(http.root() + "/a.bin", std::ios::binary) << a;
  std::ofstream(http.root() + "/b.bin", std::ios::binary) << b;
  request(11, http.url("/a.bin"), root_ + "etc/a.bin");
  request(12, http.url("/b.bin"), root_ + "etc/b.bin");
  wait_finished({11, 12});
  const std::vector<PeerRecord> seen = http.records();
  ASSERT_EQ(2u, seen.size());
  EXPECT_EQ("/a.bin", seen[0].text("path"));
  EXPECT_EQ("/b.bin", seen[1].text("path"));
  // b_first starts one past the end, meaning "not seen yet", and then keeps the index of the first
  // report for 12, finished or not. With reports 11, 11 finished, 12, 12 finished, a_done is 1 and
  // b_first is 2.
  std::size_t a_done = 0, b_first = reports_.size();
  for (std::size_t i = 0; i < reports_.size(); ++i) {
    if (reports_[i].id == 11 && reports_[i].finished) a_done = i;
    if (reports_[i].id == 12 && b_first == reports_.size()) b_first = i;
    EXPECT_TRUE(reports_[i].id == 11 || reports_[i].id == 12);
  }
  EXPECT_LT(a_done, b_first) << "the second starts when the first has finished";
  expect_one_finished_report_last(11);
  expect_one_finished_report_last(12);
  EXPECT_EQ(150000u, finished_report(11).total);
  EXPECT_EQ(150000u, finished_report(11).received);
  EXPECT_EQ(a, read_file(root_ + "etc/a.bin"));
  EXPECT_EQ(b, read_file(root_ + "etc/b.bin"));
}

TEST_F(DownloadTest, EmptyPostDataFetchesWithGetOtherwiseThePostCarriesTheExactText) {
  HttpServer http;
  std::ofstream(http.root() + "/check", std::ios::binary) << "answer";
  request(1, http.url("/check"), root_ + "etc/get.txt");
  request(2, http.url("/check"), root_ + "etc/post.txt", "sid=abc&sign=0f 1");
  wait_finished({1, 2});
  const std::vector<PeerRecord> seen = http.records();
  ASSERT_EQ(2u, seen.size());
  EXPECT_EQ("GET", seen[0].text("method"));
  EXPECT_EQ("", seen[0].text("body"));
  EXPECT_EQ("POST", seen[1].text("method"));
  // The server records the body in hex. The text contains "&", "=" and a space, so any escaping on
  // the way would show up here.
  EXPECT_EQ(testing_support::hex_of("sid=abc&sign=0f 1"), seen[1].text("body"));
  EXPECT_EQ("answer", read_file(root_ + "etc/post.txt"));
}

// 65278 bytes stay just below the buffer, 65279 fill it exactly and 65280 spill one byte over;
// 300001 bytes make four full buffers and a rest of 38885. A size of 0 must still produce a
// finished report.
TEST_F(DownloadTest, FilesOfEverySizeArriveIntact) {
  HttpServer http;
  // Around the 65279-byte write buffer, and well above it.
  const std::size_t sizes[] = {0, 1, 65278, 65279, 65280, 300001};
  unsigned id = 100;
  std::vector<unsigned> ids;
  for (std::size_t n : sizes) {
    // The size doubles as the seed, so the files differ in content and not just in length. The
    // temporary stream closes here, before the request is posted.
    std::ofstream(http.root() + "/f" + std::to_string(n), std::ios::binary) << noise(n, unsigned(n));
    request(id, http.url("/f" + std::to_string(n)), root_ + "etc/f" + std::to_string(n));
    ids.push_back(id++);
  }
  wait_finished(ids);
  for (std::size_t i = 0; i < ids.size(); ++i) {
    SCOPED_TRACE(sizes[i]);
    EXPECT_EQ(noise(sizes[i], unsigned(sizes[i])), read_file(root_ + "etc/f" + std::to_string(sizes[i])));
    expect_one_finished_report_last(ids[i]);
    EXPECT_EQ(sizes[i], finished_report(ids[i]).received);
    EXPECT_EQ(sizes[i], finished_report(ids[i]).total);
  }
}

TEST_F(DownloadTest, ATransferCutMidBodyIsFetchedAgainIntoAnEmptyFile) {
  // The server breaks off /big.bin once after 100000 of its 250000 bytes. If the retry appended to
  // the file, the bytes of the first attempt would stand in front of the complete answer.
  HttpServer http({"--cut-once", "/big.bin=100000"});
  const std::string big = noise(250000, 9);
  std::ofstream(http.root() + "/big.bin", std::ios::binary) << big;
  request(5, http.url("/big.bin"), root_ + "etc/big.bin");
  wait_finished({5});
  const std::vector<PeerRecord> seen = http.records();
  ASSERT_EQ(2u, seen.size());
  EXPECT_EQ(1, seen[0].number("cut"));
  EXPECT_EQ(0, seen[1].number("cut"));
  EXPECT_EQ(big, read_file(root_ + "etc/big.bin")) << "nothing of the cut answer is left in front";
  // The attempt that was cut must not produce a finished report of its own.
  expect_one_finished_report_last(5);
}

// Only a 2xx answer is the file: an error status and a redirect (which is not
// followed) alike are fetched again and then reported failed.
TEST_F(DownloadTest, AStatusOutside2xxIsRetriedABoundedNumberOfTimesThenReportedFailed) {
  HttpServer http({"--status", "/broken=500", "--status", "/moved=302"});
  struct Case {
    unsigned id;
    const char* path;
    int status;
  };
  const Case cases[] = {{7, "/missing.xml", 404}, {8, "/broken", 500}, {9, "/moved", 302}};
  // The request paths begin with a slash, so "etc" + "/broken" is a file in the etc directory.
  for (const Case& c : cases) request(c.id, http.url(c.path), root_ + "etc" + c.path);
  wait_finished({7, 8, 9});
  const std::vector<PeerRecord> seen = http.records();
  const std::size_t attempts = std::size_t(download_manager::kMaxAttempts);
  ASSERT_EQ(3 * attempts, seen.size());
  // Attempts for one request come in a row, not mixed with those of the others, so i / attempts
  // picks the case. Were the limit 3, records 3 to 5 would belong to cases[1].
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(cases[i / attempts].path, seen[i].text("path")) << i;
    EXPECT_EQ(cases[i / attempts].status, seen[i].number("status")) << i;
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    expect_one_finished_report_last(c.id);
    EXPECT_EQ(0u, finished_report(c.id).received) << "nothing kept";
    EXPECT_EQ(0u, finished_report(c.id).total);
    // read_file gives "" for a missing file too, so both an empty file and no file pass.
    EXPECT_EQ("", read_file(root_ + "etc" + c.path)) << "no error or redirect page in the file";
  }
}

TEST_F(DownloadTest, LocalPathsOutsideTheUpdateTreeAreRefused) {
  HttpServer http;
  std::ofstream(http.root() + "/x", std::ios::binary) << "x";
  // Both "../escaped" and "etc/../../escaped", taken from the root, resolve to this path, so one
  // check at the end covers them and the absolute form.
  const std::string outside = writable_.path() + "/escaped";
  // Besides the climbing paths there are a relative one, the root itself, "etc/..", which comes
  // back to the root, and an empty one; none of these names a file inside the tree.
  const std::vector<std::string> paths = {
      root_ + "../escaped",           root_ + "etc/../../escaped", root_ + "..",
      outside,                        "escaped",                   root_,
      root_ + "etc/.." ,              "",
  };
  unsigned id = 200;
  std::vector<unsigned> ids;
  for (const std::string& p : paths) {
    // A refused request is still answered with a finished report, or the wait below would run into
    // its limit.
    request(id, http.url("/x"), p);
    ids.push_back(id++);
  }
  request(id, http.url("/x"), root_ + "etc/x");  // a good one after them still works
  ids.push_back(id);
  wait_finished(ids);
  // The path is judged before a connection is made, so refused requests leave no trace at the
  // server.
  ASSERT_EQ(1u, http.records().size()) << "only the good request reached the server";
  for (std::size_t i = 0; i < paths.size(); ++i) {
    SCOPED_TRACE(paths[i]);
    expect_one_finished_report_last(ids[i]);
    EXPECT_EQ(0u, finished_report(ids[i]).received);
  }
  EXPECT_FALSE(exists(outside));
  EXPECT_EQ("x", read_file(root_ + "etc/x"));
}

// A symbolic link inside the tree, to a directory or a file outside it, is
// never written through.
TEST_F(DownloadTest, SymbolicLinksBelowTheUpdateRootAreNotFollowed) {
  HttpServer http;
  std::ofstream(http.root() + "/x", std::ios::binary) << "x";
  const std::string outside_dir = writable_.path() + "/outside";
  const std::string outside_file = writable_.path() + "/victim";
  ASSERT_EQ(0, mkdir(outside_dir.c_str(), 0777));
  std::ofstream(outside_file, std::ios::binary) << "kept";
  ASSERT_EQ(0, symlink(outside_dir.c_str(), (root_ + "linked_dir").c_str()));
  ASSERT_EQ(0, symlink(outside_file.c_str(), (root_ + "etc/linked_file").c_str()));
  // One path has the link as a directory on the way and the other as its last part; a check of the
  // last part alone would let the first through.
  const std::vector<std::string> paths = {root_ + "linked_dir/x", root_ + "etc/linked_file"};
  request(400, http.url("/x"), paths[0]);
  request(401, http.url("/x"), paths[1]);
  request(402, http.url("/x"), root_ + "etc/x");
  wait_finished({400, 401, 402});
  for (unsigned id : {400u, 401u}) {
    expect_one_finished_report_last(id);
    EXPECT_EQ(0u, finished_report(id).received) << id;
  }
  EXPECT_FALSE(exists(outside_dir + "/x"));
  // Opening the link for writing would have emptied the file, so its old text shows that not even
  // the open went through.
  EXPECT_EQ("kept", read_file(outside_file));
  EXPECT_EQ("x", read_file(root_ + "etc/x")) << "a plain path still works";
}

// The local file is opened before the server is asked, so a failure there costs no request and is
// not retried.
TEST_F(DownloadTest, AFileThatCannotBeCreatedIsReportedAtOnce) {
  HttpServer http;
  std::ofstream(http.root() + "/x", std::ios::binary) << "x";
  // Missing parent directories are not created for a download.
  request(3, http.url("/x"), root_ + "no_such_dir/x");
  wait_finished({3});
  EXPECT_TRUE(http.records().empty());
  EXPECT_EQ(0u, finished_report(3).received);
}

// Starts one transfer straight from a request, on its own thread, at the
// first idle pass that finds a request pending already.
class direct_start_manager : public download_manager {
 public:
  // The request is stored by value because the caller's object is local to the function that makes
  // the worker, while OnIdle uses it later on the worker's thread.
  direct_start_manager(std::string root, const CDownloadItemRequest& direct)
      : download_manager(std::move(root)), direct_(direct) {}
  int OnIdle(long count) override {
    // Waiting for a pending request gives the direct transfer something to overtake. The flag is
    // set before curl_request, so later idle passes do not start it again.
    if (!started_ && pending_count() > 0) {
      started_ = true;
      MSG_HDR header;
      header.header.id = MSGID_DOWNLOAD_ITEM;
      curl_request(header, &direct_);
    }
    // The normal idle work still runs in the same pass, and the queued request depends on it.
    return download_manager::OnIdle(count);
  }

 private:
  CDownloadItemRequest direct_;
  bool started_ = false;
};

class DirectStartTest : public DownloadTest {
 protected:
  // Nothing starts here because the worker needs a URL from the server that the test creates
  // first. The test calls start() itself, and the inherited TearDown still ends the worker.
  void SetUp() override {}
};

TEST_F(DirectStartTest, ARequestStartedStraightAwayGoesPastThePendingListAndIsReportedFinishedOnce) {
  HttpServer http;
  const std::string direct = noise(120000, 3), queued = noise(5000, 4);
  std::ofstream(http.root() + "/direct.bin", std::ios::binary) << direct;
  std::ofstream(http.root() + "/queued.bin", std::ios::binary) << queued;
  // start() calls this function before it returns, so capturing the locals by reference is fine,
  // and root_ is already set by then.
  start(AppShellSizes::kFromWorker, [&] {
    const CDownloadItemRequest direct_item = item(21, http.url("/direct.bin"), root_ + "etc/direct.bin");
    return new watched<direct_start_manager>(watch_, root_, direct_item);
  });
  // The direct transfer waits for this request to be pending; without it, 21 would not start at
  // all.
  request(22, http.url("/queued.bin"), root_ + "etc/queued.bin");
  wait_finished({21, 22});
  const std::vector<PeerRecord> seen = http.records();
  ASSERT_EQ(2u, seen.size());
  EXPECT_EQ("/direct.bin", seen[0].text("path")) << "started before the request that was pending";
  EXPECT_EQ("/queued.bin", seen[1].text("path"));
  EXPECT_EQ(direct, read_file(root_ + "etc/direct.bin"));
  EXPECT_EQ(queued, read_file(root_ + "etc/queued.bin"));
  expect_one_finished_report_last(21);
  EXPECT_EQ(120000u, finished_report(21).received);
  expect_one_finished_report_last(22);
}

// A ring with room for two reports: the third finished report waits for the reader.
class FullRingDownloadTest : public DownloadTest {
 protected:
  void SetUp() override {
    start(CCircleQueue::kHeaderSize + 100, [this] { return plain_worker(); });
  }
};

TEST_F(FullRingDownloadTest, FinishedReportsAreKeptUntilThereIsRoom) {
  HttpServer http;
  // A file holds its own name, slash included: "/1" is 2 bytes, which is the received count
  // checked at the end.
  for (const char* name : {"/1", "/2", "/3"}) std::ofstream(http.root() + name, std::ios::binary) << name;
  CCTimerManagerUpdate();
  // The frame clock stands still from here: only finished reports are made.
  request(1, http.url("/1"), root_ + "etc/1");
  request(2, http.url("/2"), root_ + "etc/2");
  request(3, http.url("/3"), root_ + "etc/3");
  // Nothing has read a report yet, so reaching three requests shows that unread reports do not
  // hold up the transfers.
  ASSERT_EQ(3u, http.wait_for(3, std::chrono::seconds(20)).size());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (reports_.size() < 3 && std::chrono::steady_clock::now() < deadline) {
    // Passing true would move the clock and could bring in interim reports, upsetting the exact
    // count of three.
    take(false);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(3u, reports_.size());
  for (unsigned i = 0; i < 3; ++i) {
    // The report that had to wait must come out last, neither lost nor doubled, so the ids are 1,
    // 2, 3 in request order.
    EXPECT_EQ(i + 1, reports_[i].id);
    EXPECT_EQ(1u, reports_[i].finished);
    EXPECT_EQ(2u, reports_[i].received);
  }
}

}  // namespace

// The start-up road through the real threads and frames: the version check at
// the Python account server, the downloads from the HTTP update server with
// their MD5 checks and retries, the save rule of the local version table, the
// update boxes, the account-server fallback, unsafe paths, and the hand-over
// to the login scene after the preload.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "Classes/flow/ServerLayer.h"
#include "Classes/flow/splashlayer.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "Classes/ui/armature/Bone.h"
#include "engine_ext/object_pool.h"
#include "platform/engine/dictionary.h"
#include "platform/engine/director.h"
#include "platform/engine/sprite.h"
#include "platform/engine/file_utils.h"
#include "tests/Classes/flow/splash_fixture.h"

namespace {

using splash_test::SplashTest;

constexpr int kLoginSucceeded = 2;

class SplashRoadTest : public SplashTest {
 protected:
  // Everything up to the version answer: environment check, login, version check.
  void log_in() {
    // Servers must be set up before this call, because start() registers the account server and
    // the login result sets off the version check.
    start();
    check_environment();
    sdk_result(kLoginSucceeded);
  }
  // Five files of ids first..first+4 in version 9 downloaded one by one; after
  // each, the ids the saved table holds in version 9.
  std::vector<std::string> saved_after_each_of_five(int first) {
    std::map<std::string, std::string> files;
    // Id 0 at version 1 equals the packaged version, so the application counts as current and the
    // road goes on to the files.
    std::string entries = entry(0, 1);
    for (int i = 0; i < 5; ++i) {
      const std::string name = "f" + std::to_string(i) + ".xml", content = "<f" + std::to_string(i) + "/>";
      files["etc/" + name] = content;
      entries += entry(first + i, 9, "etc", name, md5_hex(content));
    }
    // The HTTP server has to run before answer() is evaluated, as the prefix entry contains its
    // port.
    http_server(files);
    account_server(answer(entries));
    log_in();
    std::vector<std::string> saved;
    // On a timeout the empty list goes back to the caller, where the comparison with five entries
    // fails.
    if (!frames_until([&] { return splash->queued_files() == 5; })) return saved;
    std::size_t left = 5;
    frames_until([&] {
      // The set is looked at once per check and a sample is taken when it has shrunk. Five samples
      // therefore require that the files finish one at a time; two finishing between checks would
      // give a single sample.
      if (splash->download_set().size() < left) {
        left = splash->download_set().size();
        const std::string table = read_file(update_file("etc/version_table.xml"));
        std::string raised;
        for (int id = first; id < first + 5; ++id) {
          // The saved table writes versions in hexadecimal, so 9 appears as 0x9, and an id still
          // at its old version does not match.
          if (table.find("<item id=\"" + std::to_string(id) + "\" v=\"0x9\"") != std::string::npos) {
            raised += std::to_string(id) + " ";
          }
        }
        saved.push_back(raised);
      }
      return left == 0;
    });
    return saved;
  }
  std::string answer(const std::string& entries) const { return "<root>" + prefix_entry() + entries + "</root>"; }
};

TEST_F(SplashRoadTest, NewerFilesAreFetchedCheckedAndRecordedThenTheLoginSceneTakesOver) {
  const std::string a = "<root><a/></root>", b = "<root><b/></root>";
  http_server({{"etc/a.xml", a}, {"etc/b.xml", b}, {"etc/c.xml", "unused"}});
  // Id 2 has a version but no file, so it queues nothing. Id 11 stays at the local version 1 and
  // must not be fetched; c.xml is served all the same, so a mistaken request would show up in the
  // record.
  account_server(answer(entry(0, 1) + entry(2, 4) + entry(10, 2, "etc", "a.xml", md5_hex(a)) +
                        entry(11, 1, "etc", "c.xml", md5_hex("unused")) +
                        entry(12, 5, "etc", "b.xml", md5_hex(b))));
  log_in();
  ASSERT_TRUE(frames_until([&] { return splash->phase() >= SplashLayer::kLoadSingleton; }));
  EXPECT_EQ((std::vector<std::string>{"/etc/a.xml", "/etc/b.xml"}), requests())
      << "the prefix + d + \"/\" + f of the two newer files only";
  EXPECT_EQ(2, splash->queued_files());
  EXPECT_EQ(a, read_file(update_file("etc/a.xml")));
  EXPECT_EQ(b, read_file(update_file("etc/b.xml")));
  EXPECT_EQ(2, local_version(10));
  EXPECT_EQ(1, local_version(11));
  EXPECT_EQ(5, local_version(12));
  EXPECT_EQ(4, local_version(2)) << "the shown version follows the last file";
  const std::string saved = read_file(update_file("etc/version_table.xml"));
  EXPECT_NE(std::string::npos, saved.find("<item id=\"12\" v=\"0x5\" />")) << saved;
  EXPECT_NE(std::string::npos, saved.find("<item id=\"2\" v=\"0x4\" />")) << saved;

  // The preload, frame by frame, until the login scene runs.
  const int total = splash->total();
  const std::size_t overlay_children = CCNotificationLayer::instance()->getChildren().size();
  EXPECT_EQ(1, splash->plan().animation_count());
  EXPECT_EQ(7, splash->plan().sheet_count());
  EXPECT_EQ(2, splash->plan().scene_sheet_count());
  EXPECT_EQ(7, splash->plan().template_count());
  int animation_frames = 0, hand_over_frames = 0, replacements = 0;
  std::string shown = running_layer();
  for (int i = 0; i < 3000 && shown != "ServerLayer"; ++i) {
    // The phase is read before the frame runs, so each counter holds the number of frames that
    // began in that phase. The limit of 3000 ends the loop if the login scene never comes.
    if (splash->phase() == SplashLayer::kCacheAnimations) ++animation_frames;
    if (splash->phase() >= SplashLayer::kHandOver) ++hand_over_frames;
    frame();
    if (running_layer() != shown) {
      shown = running_layer();
      ++replacements;
    }
  }
  frames(10);
  EXPECT_EQ(1, replacements);
  EXPECT_EQ("ServerLayer", running_layer());
  const auto* login = static_cast<ServerLayer*>(engine::Director::instance()->getRunningScene()->getChildren()[0]);
  EXPECT_NE(nullptr, login->login_panel()) << "the preloaded login templates give the login panel";
  EXPECT_EQ(total, splash->progress()) << "the phases add up to the planned total";
  EXPECT_EQ(3, animation_frames) << "an entry of 3 armatures takes two frames, the third ends the phase";
  EXPECT_EQ(4, hand_over_frames) << "the login scene on the fourth frame after the last phase";
  EXPECT_GT(CCNotificationLayer::instance()->getChildren().size(), overlay_children)
      << "leaving after a full preload starts the overlay's sub-system";
}

TEST_F(SplashRoadTest, WithoutPreloadListsTheDefaultsPlan113UnitsAndThePoolsGrowBlockByBlock) {
  account_server("<root>" + entry(0, 1) + "</root>");
  start();
  // Written to the update tree after the launch and before the check, this file with its empty
  // preload element is the one the plan is read from, which leaves the defaults to fill the
  // tables.
  write_file(update_file("etc/ui_template.xml"), "<config><preload/></config>");
  check_environment();
  sdk_result(kLoginSucceeded);
  // The wait is for this exact phase, not a later one, because the block counts below must be
  // taken before the pools begin to grow.
  ASSERT_TRUE(frames_until([&] { return splash->phase() == SplashLayer::kLoadSingleton; }));
  EXPECT_EQ(113, splash->total());
  auto& sprites = ccobject_pool_t<engine::Sprite, 64>::instance();
  auto& bones = ccobject_pool_t<SPArmature::Bone, 64>::instance();
  auto& dictionaries = ccobject_pool_t<engine::Dictionary, 64>::instance();
  const int sprite_blocks = sprites.block_count(), bone_blocks = bones.block_count(),
            dictionary_blocks = dictionaries.block_count();
  ASSERT_TRUE(frames_until([&] { return splash->phase() == SplashLayer::kLoadSheets; }));
  // The pools gain 39 + 7 + 1 = 47 blocks in all, while the progress stands at 50 by the end of
  // the phase, so blocks and units are not the same number.
  EXPECT_EQ(sprite_blocks + 39, sprites.block_count());
  EXPECT_EQ(bone_blocks + 7, bones.block_count());
  EXPECT_EQ(dictionary_blocks + 1, dictionaries.block_count());
  EXPECT_EQ(50, splash->progress()) << "one unit a frame of the pool phase";
  ASSERT_TRUE(frames_until([&] { return running_layer() == "ServerLayer"; }));
  EXPECT_EQ(113, splash->progress()) << "missing default sheets, armatures and fonts still count";
}

TEST_F(SplashRoadTest, AFileServedWrongTwiceIsAskedAgainAbout30TicksLaterAndAccepted) {
  const std::string right = "<root>right</root>";
  http_server({{"etc/a.xml", "wrong"}});
  account_server(answer(entry(0, 1) + entry(10, 3, "etc", "a.xml", md5_hex(right))));
  log_in();
  // Two requests on record are not enough, since the second answer may still be on its way. A
  // waiting time above kNextTick for id 10 shows that it was rejected too and that the retry is
  // pending, so the right content can be put in place for the third request.
  ASSERT_TRUE(frames_until([&] { return request_records().size() == 2 && splash->download_set().count(10) &&
                                        splash->download_set().at(10) > SplashLayer::kNextTick; }));
  write_file(served("etc/a.xml"), right);
  ASSERT_TRUE(frames_until([&] { return splash->download_set().empty(); }));
  const auto records = request_records();
  ASSERT_EQ(3u, records.size());
  for (std::size_t i = 1; i < records.size(); ++i) {
    const long long gap = records[i].number("ms") - records[i - 1].number("ms");
    // 30 ticks of 30 ms are 900 ms; the limit of 700 leaves room for timing differences between
    // the threads and the server's clock.
    EXPECT_GE(gap, 700) << "30 ticks of 30 ms before asking again";
  }
  EXPECT_EQ(right, read_file(update_file("etc/a.xml")));
  EXPECT_EQ(3, local_version(10));
  EXPECT_EQ(-1, splash->update_box());
}

TEST_F(SplashRoadTest, AFileServedWrongFourTimesOpensTheFailureBoxAndKeepsItsVersion) {
  http_server({{"etc/a.xml", "wrong"}});
  account_server(answer(entry(0, 1) + entry(10, 3, "etc", "a.xml", md5_hex("right"))));
  log_in();
  ASSERT_TRUE(frames_until([&] { return splash->update_box() == SplashLayer::kBoxDownloadFailed; }));
  // The condition is never true, so this only runs frames for 1.5 seconds. That is longer than the
  // 900 ms retry delay, and a fifth request would have arrived by then.
  frames_until([] { return false; }, std::chrono::milliseconds(1500));
  EXPECT_EQ(4u, request_records().size()) << "the first request and three retries, then nothing";
  EXPECT_EQ(1, local_version(10)) << "the version of the file that never matched is not raised";
  EXPECT_FALSE(file_exists(update_file("etc/a.xml")));
  EXPECT_NE(0, splash->message_box());
  EXPECT_NE(std::string::npos, engine::Director::instance()->dumpScene().find("CMessagebox"));
  EXPECT_EQ(SplashLayer::kIdle, splash->phase()) << "the road stops at the box";
}

TEST_F(SplashRoadTest, TheTableIsSavedAfterTheSecondAndTheFifthOfFiveFiles) {
  // Each string lists the ids found at version 9 after one more file. The first file alone is not
  // saved, the second save records 10 and 11, the third and fourth files leave the saved table as
  // it was, and the fifth brings in 12, 13 and 14.
  EXPECT_EQ((std::vector<std::string>{"", "10 11 ", "10 11 ", "10 11 ", "10 11 12 13 14 "}), saved_after_each_of_five(10));
}

TEST_F(SplashRoadTest, NewFileIdsAreFetchedButTheirVersionsAreNotRecorded) {
  // Ids 40-44 are not in the packaged table.
  EXPECT_EQ((std::vector<std::string>{"", "", "", "", ""}), saved_after_each_of_five(40));
  // The download itself succeeds, as the last file on disk shows, but an id unknown to the local
  // table gets no entry there.
  EXPECT_EQ(-1, local_version(40));
  EXPECT_TRUE(file_exists(update_file("etc/f4.xml")));
}

TEST_F(SplashRoadTest, ADifferingApplicationVersionOpensTheUpdateBoxAndDownloadsNothing) {
  http_server({{"etc/a.xml", "a"}});
  // Id 0 differs, 2 against the local 1, and id 10 is newer as well. The application version is
  // decided first, so the file must not be requested.
  account_server(answer(entry(0, 2) + entry(10, 3, "etc", "a.xml", md5_hex("a"))));
  log_in();
  ASSERT_TRUE(frames_until([&] { return splash->update_box() == SplashLayer::kBoxApplication; }));
  // Sixty more frames give a wrongly queued download time to reach the server before the request
  // list is checked.
  frames(60);
  EXPECT_TRUE(requests().empty());
  EXPECT_TRUE(splash->application_differs());
  EXPECT_NE(0, splash->message_box());
  EXPECT_EQ("Version 0.0.2 is out (you have 0.0.1). Please update through 官网.",
            splash->update_box_text(SplashLayer::kBoxApplication))
      << "server version, shown version, and the fallback channel name";
  EXPECT_EQ(SplashLayer::kIdle, splash->phase());
}

TEST_F(SplashRoadTest, ARefusingAccountServerLeadsToTheNext) {
  account_server("<root>" + entry(0, 1) + "</root>");
  start();
  // This replaces the port that start() gave server 9 with one nobody listens on, and moves the
  // working server to id 10. Both calls must follow start(), which would otherwise overwrite the
  // first.
  put_server(9, 2, testing_support::unused_loopback_port());
  put_server(10, 2, account->port());
  check_environment();
  sdk_result(kLoginSucceeded);
  ASSERT_TRUE(frames_until([&] { return splash->phase() >= SplashLayer::kLoadSingleton; }))
      << "the second account server answered the version check";
  EXPECT_EQ(1u, account->records("connect").size());
}

TEST_F(SplashRoadTest, WithNoAccountServerLeftTheStatusLineSaysSo) {
  start();
  // No account server was created, so start() registered none, and this refusing one is the only
  // candidate.
  put_server(9, 2, testing_support::unused_loopback_port());
  check_environment();
  sdk_result(kLoginSucceeded);
  ASSERT_TRUE(frames_until([&] { return splash->status_text() == "No account server could be reached."; }));
  frames(30);
  EXPECT_EQ(SplashLayer::kIdle, splash->phase());
}

TEST_F(SplashRoadTest, EntriesLeavingTheUpdateTreeAreDropped) {
  http_server({{"etc/a.xml", "a"}});
  // Only id 10 is acceptable. The others try a parent directory as d, a climb inside f, an
  // absolute d, an empty d, and a d that begins inside the tree and then leaves it.
  account_server(answer(entry(0, 1) + entry(10, 2, "etc", "a.xml", md5_hex("a")) +
                        entry(11, 2, "..", "x.xml", md5_hex("x")) + entry(12, 2, "etc", "../../y.xml", md5_hex("y")) +
                        entry(13, 2, "/tmp", "z.xml", md5_hex("z")) + entry(14, 2, "", "e.xml", md5_hex("e")) +
                        entry(15, 2, "etc/../..", "w.xml", md5_hex("w"))));
  log_in();
  ASSERT_TRUE(frames_until([&] { return splash->phase() >= SplashLayer::kLoadSingleton; }));
  // The bad entries are dropped before queuing, so they show up neither in the count nor as
  // requests.
  EXPECT_EQ(1, splash->queued_files());
  EXPECT_EQ((std::vector<std::string>{"/etc/a.xml"}), requests());
  const std::string writable = engine::FileUtils::instance()->getWritablePath();
  for (const char* outside : {"x.xml", "../y.xml", "y.xml", "w.xml", "../w.xml"}) {
    EXPECT_FALSE(file_exists(writable + outside)) << outside;
  }
  EXPECT_FALSE(file_exists("/tmp/z.xml"));
  EXPECT_FALSE(file_exists(update_file("e.xml")));
}

}  // namespace

/*
 * Drives the sound front end through its singleton and compares what AudioEngine records with what
 * each operation should cause. A request becomes a CSoundCmd record that the sound processor
 * handles during the call itself, turning sound id and format into a path such as sounds/5.mp3, so
 * results can be read right after the call. Time comes from a settable clock, which makes the
 * repeat window of play_effect2 exact. The fixture destroys the front end after each test, so
 * switches and remembered effects do not leak into the next one. The last test builds a processor
 * of its own and runs its queue loop on the test thread.
 */
#include "Classes/runtime/sound_manager.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/protocol/internal_messages.h"
#include "Classes/protocol/queue_record.h"
#include "engine_ext/CCTimerManager.h"
#include "engine_ext/application_ext.h"
#include "engine_ext/window_functions.h"
#include "message_queue/thread_table.h"
#include "platform/engine/audio_engine.h"
#include "platform/engine/file_utils.h"
#include "tests/support/test_paths.h"

namespace {

using engine::AudioCall;
using engine::AudioEngine;

// Microseconds since the epoch. It moves only in SetUp and seconds_pass, so a test's outcome does
// not depend on how fast it runs.
int64_t g_now_us = 0;
// Splits the counter into whole seconds and the remainder: 1500000 becomes 1 s and 500000 us.
timeval fake_clock() { return timeval{time_t(g_now_us / 1000000), suseconds_t(g_now_us % 1000000)}; }

class SoundTest : public ::testing::Test {
 protected:
  // The clock is replaced before the timer update, so that update already runs on the fake time.
  void SetUp() override {
    g_now_us = int64_t(1700000000) * 1000000;
    CCTimerManager::set_clock_source(&fake_clock);
    ext_shutdown();
    CCTimerManagerUpdate();
    AudioEngine::end();
    engine::FileUtils::instance()->setWritablePath(writable_.path());  // the sound log goes there
  }
  // The front end goes first, while the audio engine and the fake clock it may use are still in
  // place; the real clock returns last but one, or later tests in the same binary would run on
  // frozen time.
  void TearDown() override {
    singleton_t<sound_manager_t>::destroy();
    AudioEngine::end();
    ext_shutdown();
    CCTimerManager::set_clock_source(nullptr);
    engine::FileUtils::instance()->reset();
  }
  static sound_manager_t* sound() { return singleton_t<sound_manager_t>::instance(); }
  static const std::vector<AudioCall>& calls() { return AudioEngine::instance()->calls(); }
  // "what file loop/release" of each call, handles left out.
  static std::vector<std::string> heard() {
    // Calls without a file, such as stopAllEffects, give the bare name. An effect played without
    // loop gives "playEffect sounds/7.wav once".
    std::vector<std::string> out;
    for (const AudioCall& c : calls()) {
      std::string line = c.what;
      if (!c.file.empty()) line += " " + c.file;
      if (c.what == "playBackgroundMusic" || c.what == "playEffect") line += c.loop ? " loop" : " once";
      if (c.what == "stopBackgroundMusic") line += c.release ? " release" : " keep";
      out.push_back(line);
    }
    return out;
  }
  static void seconds_pass(int s) {
    // The cast comes before the multiplication because a plain int would overflow from 2148 s on.
    // The update then lets the timers see the new time.
    g_now_us += int64_t(s) * 1000000;
    CCTimerManagerUpdate();
  }
  testing_support::TempDir writable_;
};

// The rows share one front end, so its state carries over from row to row. play_effect2(7) yields
// a single playEffect with no stopEffect before it because no earlier row used play_effect2.
TEST_F(SoundTest, EachOperationReachesTheAudioEngineAsItsCommand) {
  struct Row {
    const char* name;
    std::function<void()> call;
    std::vector<std::string> heard;
  };
  const Row rows[] = {
      {"play_music(5, loop)", [] { sound()->play_music(5, true); }, {"playBackgroundMusic sounds/5.mp3 loop"}},
      {"play_music(6, once)", [] { sound()->play_music(6, false); }, {"playBackgroundMusic sounds/6.mp3 once"}},
      {"stop_music(true)", [] { sound()->stop_music(true); }, {"stopBackgroundMusic release"}},
      {"stop_music(false)", [] { sound()->stop_music(false); }, {"stopBackgroundMusic keep"}},
      {"play_effect(1203, once)", [] { sound()->play_effect(1203, false); }, {"playEffect sounds/1203.wav once"}},
      {"play_effect(9, loop)", [] { sound()->play_effect(9, true); }, {"playEffect sounds/9.wav loop"}},
      {"stop_all_effect()", [] { sound()->stop_all_effect(); }, {"stopAllEffects"}},
      {"preload_effect(3)", [] { sound()->preload_effect(3); }, {"preloadEffect sounds/3.wav"}},
      {"release_effect(3)", [] { sound()->release_effect(3); }, {"unloadEffect sounds/3.wav"}},
      {"play_effect2(7)", [] { sound()->play_effect2(7); }, {"playEffect sounds/7.wav once"}},
      {"stop_effect(9): not acted on", [] { sound()->stop_effect(9); }, {}},
      {"release_all(): not acted on", [] { sound()->release_all(); }, {}},
      {"negative ids are not sent", [] {
         sound()->play_music(-2, true);
         sound()->play_effect(-1, false);
         sound()->preload_effect(-5);
         sound()->release_effect(-5);
         sound()->play_effect2(-3);
       }, {}},
  };
  for (const Row& row : rows) {
    // Drops the calls of the previous row, so heard() holds this row's alone and an empty
    // expectation really means silence.
    AudioEngine::instance()->clearCalls();
    row.call();
    EXPECT_EQ(row.heard, heard()) << row.name;
  }
}

TEST_F(SoundTest, MusicAndEffectsSwitchOffAndBackOn) {
  sound()->play_music(5, true);
  sound()->enable_music(false);
  EXPECT_FALSE(sound()->is_music_enabled());
  EXPECT_EQ(nullptr, AudioEngine::instance()->backgroundMusic());
  EXPECT_EQ("stopBackgroundMusic release", heard().back());
  AudioEngine::instance()->clearCalls();
  sound()->play_music(5, true);
  EXPECT_TRUE(calls().empty()) << "music off: nothing plays";
  sound()->enable_music(true);
  EXPECT_TRUE(calls().empty()) << "switching on does not restart the music";
  sound()->play_music(5, true);
  EXPECT_EQ(1u, calls().size());

  // A looping effect does not end by itself, so the empty effects() below must come from the
  // switch.
  sound()->play_effect(1, true);
  sound()->enable_effect(false);
  EXPECT_TRUE(AudioEngine::instance()->effects().empty());
  AudioEngine::instance()->clearCalls();
  sound()->play_effect(2, false);
  sound()->play_effect2(2);
  EXPECT_TRUE(calls().empty());
  sound()->preload_effect(2);  // not behind the switch
  EXPECT_EQ(1u, calls().size());
  sound()->enable_effect(true);
  sound()->play_effect(2, false);
  // The count is 2 because the preload above is still in the list: one preloadEffect and one
  // playEffect.
  EXPECT_EQ(2u, calls().size());
}

TEST_F(SoundTest, PlayEffect2DoesNotStackTheSameEffectWithinFiveSeconds) {
  sound()->play_effect2(7);
  seconds_pass(5);
  sound()->play_effect2(7);
  EXPECT_EQ((std::vector<std::string>{"playEffect sounds/7.wav once"}), heard()) << "5 s later: not again";
  // The refused call at 5 s must not restart the window. If it did, just 1 s would have passed
  // here and the effect would be refused again.
  seconds_pass(1);
  sound()->play_effect2(7);
  EXPECT_EQ(3u, calls().size()) << "6 s after the first: again, cutting the first off";
  EXPECT_EQ("stopEffect", calls()[1].what);
  // Equal handles prove that the playback stopped is the one started at 0 s.
  EXPECT_EQ(calls()[0].handle, calls()[1].handle);

  AudioEngine::instance()->clearCalls();
  sound()->play_effect2(8);  // at once: another effect cuts 7 off
  ASSERT_EQ(2u, calls().size());
  EXPECT_EQ("stopEffect", calls()[0].what);
  EXPECT_EQ("playEffect sounds/8.wav once", heard()[1]);
  ASSERT_EQ(1u, AudioEngine::instance()->effects().size());
  EXPECT_EQ("sounds/8.wav", AudioEngine::instance()->effects().begin()->second.file);
  // One last effect is remembered, not a time for each id: playing 8 replaced 7, so the window no
  // longer holds 7 back.
  sound()->play_effect2(7);  // and 7 plays again at once, since 8 came between
  EXPECT_EQ("playEffect sounds/7.wav once", heard().back());
}

TEST_F(SoundTest, TheProcessorIgnoresIdMinusOneUnknownFileFormatsAndBadBodies) {
  // Posts the record straight to the processor, past the checks in play_effect and its siblings,
  // which would not send a negative id.
  auto send = [](CSoundCmd cmd) { return sound()->PostServerQueueMessage(MSGID_SOUND_COMMAND, &cmd); };
  // Built with a valid id and then overwritten, so that the id is the one thing wrong with the
  // record.
  CSoundCmd minus_one = CSoundCmd::play_effect(0, false);
  minus_one.sound_id = -1;
  EXPECT_EQ(0, send(minus_one));
  CSoundCmd ogg = CSoundCmd::play_effect(4, false);
  ogg.format = 2;
  CSoundCmd unknown = CSoundCmd::play_effect(4, false);
  unknown.format = 3;
  // Format 2 selects .ogg and is heard below; format 3 is silent. Both posts return 0, so an
  // ignored command is not reported as an error.
  EXPECT_EQ(0, send(ogg));
  EXPECT_EQ(0, send(unknown));
  CSoundCmd preload_music = CSoundCmd::play_music(11, false);
  preload_music.command = SOUND_PRELOAD_MUSIC;
  EXPECT_EQ(0, send(preload_music));
  // The stops name no file: their format index does not matter.
  CSoundCmd stop_music = CSoundCmd::stop_music(true);
  stop_music.format = 7;
  CSoundCmd stop_all = CSoundCmd::stop_all_effect();
  stop_all.format = 9;
  EXPECT_EQ(0, send(stop_music));
  EXPECT_EQ(0, send(stop_all));
  const char short_record[10] = {0, 0, 0, 0, 0, 0, 0x01, 0x11, 0, 1};  // channel 0, id 0x111, 2 bytes of body
  // The 8 bytes of channel and id are complete, so the post is accepted, but 2 bytes are too few
  // for a command and nothing is heard. With 7 bytes the header itself is cut short and the post
  // returns 1.
  EXPECT_EQ(0, sound()->PostServerQueueMessage(short_record, sizeof short_record));
  EXPECT_EQ(1, sound()->PostServerQueueMessage(short_record, 7)) << "no room for channel and id";
  EXPECT_EQ((std::vector<std::string>{"playEffect sounds/4.ogg once", "preloadBackgroundMusic sounds/11.mp3",
                                      "stopBackgroundMusic release", "stopAllEffects"}),
            heard());
}

TEST_F(SoundTest, VolumesAndTheQuitMessage) {
  sound()->set_music_volume(0.5f);
  // Volumes are capped at 1, so 2 reads back as 1.
  sound()->set_effect_volume(2);
  EXPECT_FLOAT_EQ(0.5f, sound()->get_music_volume());
  EXPECT_FLOAT_EQ(1, sound()->get_effect_volume());
  AudioEngine::instance()->clearCalls();
  sound()->stop_processor();
  EXPECT_TRUE(calls().empty()) << "the synchronous path ignores the quit message";
}

TEST_F(SoundTest, TheRenderingThreadKeepsOneEntryInTheThreadTable) {
  class App : public ApplicationExt {
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
  } app;
  sound()->play_effect(1, false);
  EXPECT_EQ(app.processor(), get_thread()) << "the thread's own processor, not the sound processor";
  // Removing one entry must leave none. Had the sound processor registered itself for this thread
  // as well, the next lookup would still find something.
  remove_thread(pthread_self());
  EXPECT_EQ(nullptr, get_thread()) << "no second entry for the same thread";
  // Puts the entry back while app is alive, so its destruction meets the table as it was.
  add_thread(app.processor());
}

// The loop nothing starts in the client: it takes records from queue 4 until the quit message.
TEST_F(SoundTest, TheProcessorLoopRunsCommandsUntilQuit) {
  auto* processor = new sound_processor();
  // The queues are given these stack buffers, so the processor has to be gone before the test
  // returns; ExitInstance at the end sees to that.
  alignas(4) char in[512];
  alignas(4) char out[512];
  processor->InstallMessageQueue(CMessageQueue::INPUT, sizeof in, in);
  processor->InstallMessageQueue(CMessageQueue::SERVER, sizeof out, out);
  processor->InitInstance();
  auto post = [&](unsigned id, CMessageBody& body) {
    char record[64];
    // Goes in as the room in the buffer and comes out as the size of the encoded record, which is
    // what gets posted.
    unsigned length = sizeof record;
    ASSERT_EQ(0, protocol::encode_queue_record(record, length, CHANNEL_SOUND, id, body));
    ASSERT_EQ(0, processor->PostMessageN(CMessageQueue::INPUT, record, length));
  };
  CSoundCmd music = CSoundCmd::play_music(12, true);
  CNullMessageBody quit;
  CSoundCmd after = CSoundCmd::play_effect(13, false);
  post(MSGID_SOUND_COMMAND, music);
  post(MSGID_NULL_MESSAGE, quit);
  post(MSGID_SOUND_COMMAND, after);
  // All three records are queued beforehand and no other thread is involved, so Run returns only
  // if the quit message ends it. Effect 13 stands behind that message and must stay silent.
  EXPECT_EQ(0, processor->Run());
  EXPECT_EQ((std::vector<std::string>{"playBackgroundMusic sounds/12.mp3 loop"}), heard());
  tagPackage left{nullptr, 0};
  ASSERT_EQ(0, processor->PeekMessageN(CMessageQueue::INPUT, &left, 0, 0)) << "the quit message stays";
  // 4 bytes of channel and 4 of id, with an empty body: the front record is the quit message, not
  // the effect after it.
  EXPECT_EQ(8u, left.length);
  processor->ExitInstance();  // deletes it
}

}  // namespace

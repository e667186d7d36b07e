/*
 * Checks the state the audio engine keeps for music, effects and volumes, and the log it writes of
 * the calls made to it. The tests give orders through the shared instance, then read back both
 * what is playing and what was recorded. Because that instance is shared, end() has to run between
 * tests so that handles, volumes and the log start afresh.
 */
#include "platform/engine/audio_engine.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/file_utils.h"
#include "tests/support/test_paths.h"

namespace {

using engine::AudioEngine;

// Ends the engine before each test as well as after, so nothing left by earlier code shows up in
// the log. The file utilities are reset too, since one test changes their search paths.
class AudioEngineTest : public ::testing::Test {
 protected:
  void SetUp() override { AudioEngine::end(); }
  void TearDown() override {
    AudioEngine::end();
    engine::FileUtils::instance()->reset();
  }
  AudioEngine* audio() { return AudioEngine::instance(); }
};

TEST_F(AudioEngineTest, MusicPlaysPausesResumesAndStops) {
  audio()->playBackgroundMusic("sounds/5.mp3", true);
  ASSERT_NE(nullptr, audio()->backgroundMusic());
  EXPECT_EQ("sounds/5.mp3", audio()->backgroundMusic()->file);
  EXPECT_TRUE(audio()->backgroundMusic()->loop);
  EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
  audio()->pauseBackgroundMusic();
  EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
  EXPECT_TRUE(audio()->backgroundMusic()->paused);
  audio()->resumeBackgroundMusic();
  EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
  audio()->stopBackgroundMusic(false);
  EXPECT_EQ(nullptr, audio()->backgroundMusic());
  audio()->resumeBackgroundMusic();  // nothing to resume
  EXPECT_FALSE(audio()->isBackgroundMusicPlaying());

  const auto& calls = audio()->calls();
  // The play, pause, resume, stop and last resume are logged, the last one even though no music
  // was left. Queries are not, which puts the stop at index 3.
  ASSERT_EQ(5u, calls.size());
  EXPECT_EQ("playBackgroundMusic", calls[0].what);
  EXPECT_TRUE(calls[0].loop);
  EXPECT_EQ("stopBackgroundMusic", calls[3].what);
  EXPECT_FALSE(calls[3].release);
}

TEST_F(AudioEngineTest, EffectsHaveTheirOwnHandlesAndStopOneOrAll) {
  const unsigned a = audio()->playEffect("sounds/1203.wav", false);
  const unsigned b = audio()->playEffect("sounds/7.wav", true);
  EXPECT_EQ(1u, a);
  EXPECT_EQ(2u, b);
  audio()->pauseAllEffects();
  EXPECT_TRUE(audio()->effects().at(a).paused);
  EXPECT_TRUE(audio()->effects().at(b).paused);
  audio()->resumeAllEffects();
  EXPECT_FALSE(audio()->effects().at(b).paused);
  audio()->stopEffect(a);
  audio()->stopEffect(0);   // no such handle
  audio()->stopEffect(99);  // nor this
  ASSERT_EQ(1u, audio()->effects().size());
  EXPECT_TRUE(audio()->effects().at(b).loop);
  audio()->stopAllEffects();
  EXPECT_TRUE(audio()->effects().empty());
  // Two handles were given out and both effects are stopped, yet the next is 3, so an old handle
  // cannot stop a later sound.
  EXPECT_EQ(3u, audio()->playEffect("x.wav", false)) << "handles are never reused";
  EXPECT_EQ(b, audio()->calls()[1].handle);
}

TEST_F(AudioEngineTest, VolumesAreClampedAndRecorded) {
  struct Row {
    float given, stored;
  };
  for (const Row& row : {Row{0.25f, 0.25f}, Row{-1, 0}, Row{3, 1}, Row{1, 1}, Row{0, 0}}) {
    audio()->setBackgroundMusicVolume(row.given);
    audio()->setEffectsVolume(row.given);
    EXPECT_FLOAT_EQ(row.stored, audio()->getBackgroundMusicVolume()) << row.given;
    EXPECT_FLOAT_EQ(row.stored, audio()->getEffectsVolume()) << row.given;
    // The last entry is the effects call, and it holds the clamped volume: 1 where 3 was given.
    EXPECT_FLOAT_EQ(row.stored, audio()->calls().back().volume);
  }
}

TEST_F(AudioEngineTest, FilesAreFoundThroughTheSearchPathsAndEndStartsAfresh) {
  testing_support::TempDir dir;
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // looked up.
  std::ofstream(dir.file("7.wav")) << "riff";
  engine::FileUtils::instance()->setSearchPaths({dir.path()});
  audio()->preloadEffect("7.wav");
  audio()->unloadEffect("missing.wav");
  EXPECT_EQ(dir.file("7.wav"), audio()->calls()[0].path);
  EXPECT_EQ("missing.wav", audio()->calls()[1].path) << "a file found nowhere keeps its name";
  audio()->playBackgroundMusic("m.mp3", false);
  AudioEngine::end();
  // The instance is fetched again after end() and not kept in a pointer across it.
  EXPECT_TRUE(audio()->calls().empty());
  EXPECT_EQ(nullptr, audio()->backgroundMusic());
  EXPECT_FLOAT_EQ(1, audio()->getEffectsVolume());
}

}  // namespace

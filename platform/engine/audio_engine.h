#pragma once
// The audio engine: one background music and any number of effects. Nothing is
// heard. Every call is recorded (what, the file as given and as found through
// the search paths, loop flag, handle, volume), and the engine keeps what would
// be playing, so tests can assert what the player would hear.
#include <map>
#include <string>
#include <vector>

namespace engine {

struct AudioCall {
  std::string what;  // the operation's name, e.g. "playEffect"
  std::string file;  // as given; empty for calls without a file
  std::string path;  // the file as found through the search paths
  bool loop = false;
  unsigned handle = 0;  // the effect handle given or returned
  bool release = false;  // stopBackgroundMusic's argument
  float volume = 0;      // the volume setters' value, as stored
};

struct AudioTrack {
  std::string file;
  bool loop = false;
  bool paused = false;
};

class AudioEngine {
 public:
  static AudioEngine* instance();
  // Stops everything and deletes the engine; the next instance() starts afresh.
  static void end();

  void preloadBackgroundMusic(const std::string& file);
  void playBackgroundMusic(const std::string& file, bool loop);
  // release also drops the preloaded music.
  void stopBackgroundMusic(bool release);
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  bool isBackgroundMusicPlaying() const { return music_playing_ && !music_.paused; }
  // The music that plays or is paused; none after a stop.
  const AudioTrack* backgroundMusic() const { return music_playing_ ? &music_ : nullptr; }

  // Returns the new effect's handle: 1, 2, 3, ... (never 0).
  unsigned playEffect(const std::string& file, bool loop);
  // Unknown handles (0 included) are ignored.
  void stopEffect(unsigned handle);
  void stopAllEffects();
  void pauseAllEffects();
  void resumeAllEffects();
  void preloadEffect(const std::string& file);
  void unloadEffect(const std::string& file);
  // The effects that play or are paused, by handle. A headless engine never
  // reaches the end of a sound: an effect stays until it is stopped.
  const std::map<unsigned, AudioTrack>& effects() const { return effects_; }

  // Volumes from 0 to 1; values outside are clamped.
  float getBackgroundMusicVolume() const { return music_volume_; }
  void setBackgroundMusicVolume(float volume);
  float getEffectsVolume() const { return effects_volume_; }
  void setEffectsVolume(float volume);

  const std::vector<AudioCall>& calls() const { return calls_; }
  void clearCalls() { calls_.clear(); }

 private:
  AudioEngine() = default;
  AudioCall& record(const char* what, const std::string& file);

  AudioTrack music_;
  bool music_playing_ = false;
  std::map<unsigned, AudioTrack> effects_;
  unsigned next_handle_ = 1;
  float music_volume_ = 1;
  float effects_volume_ = 1;
  std::vector<AudioCall> calls_;
};

}  // namespace engine

/*
 * Models playback as bookkeeping: operations append an entry to the call log through record(), and
 * those that change playback also update the music track, the effect map or a volume. record()
 * returns the new entry so the caller can fill in the fields its operation has, such as the loop
 * flag or handle. The log grows until clearCalls() or end().
 */
#include "platform/engine/audio_engine.h"

#include <algorithm>

#include "platform/engine/file_utils.h"

namespace engine {

namespace {
AudioEngine* g_engine = nullptr;

// 2.5 becomes 1 and -0.5 becomes 0; with this argument order NaN becomes 0 too.
float clamp_volume(float v) { return std::min(1.0f, std::max(0.0f, v)); }
}  // namespace

AudioEngine* AudioEngine::instance() {
  if (!g_engine) g_engine = new AudioEngine();
  return g_engine;
}

// Pointers from instance() and references from effects() dangle afterwards, and the next engine's
// handles start at 1 again.
void AudioEngine::end() {
  delete g_engine;
  g_engine = nullptr;
}

// The reference points into calls_, so finish with it before the next record() or clearCalls().
AudioCall& AudioEngine::record(const char* what, const std::string& file) {
  AudioCall call;
  call.what = what;
  call.file = file;
  if (!file.empty()) call.path = FileUtils::instance()->fullPathForFilename(file);
  calls_.push_back(call);
  return calls_.back();
}

void AudioEngine::preloadBackgroundMusic(const std::string& file) { record("preloadBackgroundMusic", file); }

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
  record("playBackgroundMusic", file).loop = loop;
  music_ = AudioTrack{file, loop, false};
  music_playing_ = true;
}

void AudioEngine::stopBackgroundMusic(bool release) {
  record("stopBackgroundMusic", std::string()).release = release;
  music_playing_ = false;
  music_ = AudioTrack();
}

void AudioEngine::pauseBackgroundMusic() {
  record("pauseBackgroundMusic", std::string());
  // Without music the call is logged but changes no state.
  if (music_playing_) music_.paused = true;
}

void AudioEngine::resumeBackgroundMusic() {
  record("resumeBackgroundMusic", std::string());
  if (music_playing_) music_.paused = false;
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop) {
  AudioCall& call = record("playEffect", file);
  call.loop = loop;
  call.handle = next_handle_++;
  // Playing one file twice makes two entries, each stopped by its own handle.
  effects_[call.handle] = AudioTrack{file, loop, false};
  return call.handle;
}

void AudioEngine::stopEffect(unsigned handle) {
  record("stopEffect", std::string()).handle = handle;
  effects_.erase(handle);
}

void AudioEngine::stopAllEffects() {
  record("stopAllEffects", std::string());
  effects_.clear();
}

void AudioEngine::pauseAllEffects() {
  record("pauseAllEffects", std::string());
  // Reaches only the effects present now; one started later begins unpaused.
  for (auto& e : effects_) e.second.paused = true;
}

void AudioEngine::resumeAllEffects() {
  record("resumeAllEffects", std::string());
  for (auto& e : effects_) e.second.paused = false;
}

void AudioEngine::preloadEffect(const std::string& file) { record("preloadEffect", file); }

void AudioEngine::unloadEffect(const std::string& file) { record("unloadEffect", file); }

void AudioEngine::setBackgroundMusicVolume(float volume) {
  music_volume_ = clamp_volume(volume);
  record("setBackgroundMusicVolume", std::string()).volume = music_volume_;
}

void AudioEngine::setEffectsVolume(float volume) {
  effects_volume_ = clamp_volume(volume);
  record("setEffectsVolume", std::string()).volume = effects_volume_;
}

}  // namespace engine

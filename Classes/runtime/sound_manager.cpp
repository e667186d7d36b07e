/*
 * Turns each sound request into an encoded command record and carries it out before the call
 * returns. The front end checks its switches and the id, encodes the command into its one send
 * buffer and passes the record straight to the processor, which decodes it again, builds a file
 * name where one is needed and calls the audio engine. The rings are installed, but these records
 * do not pass through them. As the send buffer and the last-effect state are shared without a
 * lock, calls must not overlap between threads.
 */
#include "Classes/runtime/sound_manager.h"

#include <unistd.h>

#include <cstdio>

#include "Classes/protocol/internal_messages.h"
#include "Classes/protocol/queue_record.h"
#include "Classes/runtime/worker_input.h"
#include "engine_ext/window_functions.h"
#include "message_queue/code_engine.h"
#include "platform/engine/audio_engine.h"

namespace {
constexpr unsigned kIdleSleepUs = 20000;
constexpr unsigned kStopSleepUs = 100000;

// The commands that name a sound file; the stops need none.
bool names_a_file(unsigned command) {
  // A command listed here must carry a known file format; for the others the format is not looked
  // at.
  switch (command) {
    case SOUND_PLAY_MUSIC:
    case SOUND_PLAY_EFFECT:
    case SOUND_PRELOAD_MUSIC:
    case SOUND_PRELOAD_EFFECT:
    case SOUND_RELEASE_EFFECT:
    case SOUND_PLAY_EFFECT2:
      return true;
    default:
      return false;
  }
}
}  // namespace

int sound_processor::InitInstance() {
  const CProcessorSettings* settings = CProcessorSettings::shareSettings();
  char name[300];
  // No separator is added, so the log path must bring its own: "logs/" gives "logs/sound".
  std::snprintf(name, sizeof name, "%ssound", settings->log_path);
  init_log(name, settings->flags & CProcessorSettings::kLogToFile, settings->flags & CProcessorSettings::kLogToScreen,
           settings->level_name);
  std::snprintf(sound_dir_, sizeof sound_dir_, "sounds/");
  last_effect_handle_ = 0;
  last_effect_id_ = 0;
  // With the limit at 0, a first effect of id 0 still plays although it equals last_effect_id_,
  // once the frame clock reads above 0.
  last_effect_until_ = 0;
  return 0;
}

int sound_processor::Run() {
  for (;;) {
    // The record is removed from the ring after this call returns, so the body must not be kept;
    // process_package decodes it into a command of its own.
    const worker_input step = take_worker_input(
        *this, [this](unsigned channel, unsigned id, const char* body, unsigned n) { process_package(channel, id, body, n); });
    if (step == worker_input::quit) {
      log()._lognotice(__FILE__, __LINE__, "recv quit message, so exit! resource will be clean.");
      return 0;
    }
    // Only an empty ring sleeps, 20 ms a turn; after a handled record the loop goes straight to
    // the next one.
    if (step == worker_input::idle) OnIdle(0);
  }
}

int sound_processor::OnIdle(long) {
  usleep(kIdleSleepUs);
  return 0;
}

int sound_processor::ExitInstance() {
  // Needs an object made with new that has no other owner: sound_manager_t's destructor deletes
  // its processor itself, so the two must not both happen.
  delete this;
  return 0;
}

bool sound_processor::sound_file(int id, unsigned format, char* out, unsigned size) const {
  const char* extension = sound_format_extension(format);
  if (!extension) return false;
  // Id 12 as mp3 gives "sounds/12.mp3". Even a full directory (127 characters), an 11-character
  // id, the dot, a three-letter extension and the NUL make 143 bytes, within the caller's 160.
  std::snprintf(out, size, "%s%d.%s", sound_dir_, id, extension);
  return true;
}

int sound_processor::process_package(unsigned, unsigned id, const char* body, unsigned length) {
  if (id != MSGID_SOUND_COMMAND) return 0;
  CSoundCmd cmd;
  if (cmd.decode(body, length) != 0) {
    log()._logwarn(__FILE__, __LINE__, "sound command of %u bytes does not decode", length);
    return 0;
  }
  // This stands before the switch, so an id of -1 drops a stop command just as it drops a play.
  if (cmd.sound_id == -1) return 0;
  char file[160] = "";
  if (names_a_file(cmd.command) && !sound_file(cmd.sound_id, cmd.format, file, sizeof file)) {
    log()._logwarn(__FILE__, __LINE__, "sound command %u with unknown file format %u", cmd.command, cmd.format);
    return 0;
  }
  engine::AudioEngine* audio = engine::AudioEngine::instance();
  switch (cmd.command) {
    case SOUND_PLAY_MUSIC:
      audio->playBackgroundMusic(file, cmd.flag != 0);
      break;
    case SOUND_STOP_MUSIC:
      audio->stopBackgroundMusic(cmd.flag != 0);
      break;
    case SOUND_PLAY_EFFECT:
      audio->playEffect(file, cmd.flag != 0);
      break;
    case SOUND_STOP_ALL_EFFECT:
      audio->stopAllEffects();
      break;
    case SOUND_PRELOAD_MUSIC:
      audio->preloadBackgroundMusic(file);
      break;
    case SOUND_PRELOAD_EFFECT:
      audio->preloadEffect(file);
      break;
    case SOUND_RELEASE_EFFECT:
      audio->unloadEffect(file);
      break;
    case SOUND_PLAY_EFFECT2:
      play_effect2(cmd.sound_id, file);
      break;
    default:  // 4 (stop one effect) and 10 (release all) are not acted on
      break;
  }
  return 0;
}

void sound_processor::play_effect2(int id, const char* file) {
  const long now = get_cache_time().tv_sec;
  // Effect 7 played at second 100 sets the limit to 105: requests for 7 are dropped up to and
  // including 105 and play again from 106. A dropped request does not extend the limit, and
  // playing another id in between ends it for 7.
  if (id == last_effect_id_ && now <= last_effect_until_) return;
  engine::AudioEngine* audio = engine::AudioEngine::instance();
  // Handle 0 stands for nothing to stop. The same id replayed after its limit also cuts off its
  // earlier run.
  if (last_effect_handle_ != 0) audio->stopEffect(last_effect_handle_);
  last_effect_handle_ = audio->playEffect(file, false);
  last_effect_id_ = id;
  last_effect_until_ = now + kEffect2Quiet;
}

sound_manager_t::sound_manager_t() {
  // The shared log settings are the shell's, set at launch before any worker
  // started: workers read them without a lock, so they are only read here.
  processor_ = new sound_processor();
  // Needs processor_, so it comes after the processor is created.
  install_message_queue();
  processor_->InitInstance();
}

sound_manager_t::~sound_manager_t() {
  // The processor goes first, because its rings lie in the buffers freed below.
  delete processor_;
  delete[] queue_in_;
  delete[] queue_out_;
  delete[] send_buffer_;
}

void sound_manager_t::install_message_queue() {
  queue_in_ = new char[kBufferSize];
  queue_out_ = new char[kBufferSize];
  send_buffer_ = new char[kBufferSize];
  processor_->InstallMessageQueue(CMessageQueue::INPUT, kBufferSize, queue_in_);
  processor_->InstallMessageQueue(CMessageQueue::SERVER, kBufferSize, queue_out_);
}

namespace {
void send(sound_manager_t* front, CSoundCmd cmd) { front->PostServerQueueMessage(MSGID_SOUND_COMMAND, &cmd); }
}  // namespace

void sound_manager_t::play_music(int id, bool loop) {
  // The switch and the id are checked here, on the sending side; the processor knows nothing of
  // the switches.
  if (music_enabled_ && id >= 0) send(this, CSoundCmd::play_music(id, loop));
}

// Not tied to the music switch: enable_music(false) clears the switch first and then relies on
// this call still going through.
void sound_manager_t::stop_music(bool release) { send(this, CSoundCmd::stop_music(release)); }

void sound_manager_t::play_effect(int id, bool loop) {
  if (effects_enabled_ && id >= 0) send(this, CSoundCmd::play_effect(id, loop));
}

void sound_manager_t::stop_effect(int id) { send(this, CSoundCmd::stop_effect(id)); }

void sound_manager_t::stop_all_effect() { send(this, CSoundCmd::stop_all_effect()); }

void sound_manager_t::preload_effect(int id) {
  // Preloading ignores the effects switch.
  if (id >= 0) send(this, CSoundCmd::preload_effect(id));
}

void sound_manager_t::release_effect(int id) {
  if (id >= 0) send(this, CSoundCmd::release_effect(id));
}

void sound_manager_t::release_all() { send(this, CSoundCmd::release_all()); }

void sound_manager_t::play_effect2(int id) {
  if (effects_enabled_ && id >= 0) send(this, CSoundCmd::play_effect2(id));
}

void sound_manager_t::enable_music(bool on) {
  music_enabled_ = on;
  // Switching music on again resumes nothing; the caller has to call play_music.
  if (!on) stop_music(true);
}

void sound_manager_t::enable_effect(bool on) {
  effects_enabled_ = on;
  if (!on) stop_all_effect();
}

void sound_manager_t::set_music_volume(float volume) {
  engine::AudioEngine::instance()->setBackgroundMusicVolume(volume);
}

float sound_manager_t::get_music_volume() const { return engine::AudioEngine::instance()->getBackgroundMusicVolume(); }

void sound_manager_t::set_effect_volume(float volume) { engine::AudioEngine::instance()->setEffectsVolume(volume); }

float sound_manager_t::get_effect_volume() const { return engine::AudioEngine::instance()->getEffectsVolume(); }

void sound_manager_t::stop_processor() {
  CNullMessageBody quit;
  PostServerQueueMessage(MSGID_NULL_MESSAGE, &quit);
  usleep(kStopSleepUs);
}

int sound_manager_t::PostServerQueueMessage(unsigned id, CMessageBody* body) {
  if (!body) return 1;
  // A local copy, because the encoder takes the capacity in this variable and leaves the record's
  // length in it; send_buffer_size_ must stay the full 512.
  unsigned length = send_buffer_size_;
  if (const int rc = protocol::encode_queue_record(send_buffer_, length, CHANNEL_SOUND, id, *body)) return rc;
  return PostServerQueueMessage(send_buffer_, length);
}

int sound_manager_t::PostServerQueueMessage(const char* record, unsigned length) {
  // The length check also keeps the unsigned subtraction below from wrapping round to a huge body
  // length.
  if (!record || length < protocol::kQueueRecordHeadSize) return 1;
  const unsigned id = wire::get32(record + 4);
  if (id == MSGID_NULL_MESSAGE) return 0;
  processor_->process_package(wire::get32(record), id, record + protocol::kQueueRecordHeadSize,
                              length - protocol::kQueueRecordHeadSize);
  return 0;
}

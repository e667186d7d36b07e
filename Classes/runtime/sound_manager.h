#pragma once
// Sound: screens and the battle play music and effects by number. The front
// end sound_manager_t turns each call into a sound command (CSoundCmd),
// encodes it like a thread message and hands it to sound_processor, which
// builds the file name ("sounds/<id>.<mp3|wav>") and drives the engine's
// audio engine. The processor is a worker with its own rings and log, but it
// is never started as a thread: every command is carried out at once on the
// calling thread (the rendering thread for every caller).
#include "Classes/protocol/message_body.h"
#include "message_queue/processor.h"
#include "message_queue/singleton.h"

class sound_processor : public CProcessorBase {
 public:
  // How long (frame-clock seconds) the same command-11 effect is not played again.
  static constexpr long kEffect2Quiet = 5;

  // Sets up the processor's log ("sound" in the shared log path) and state.
  // It does not register the calling thread in the thread table: the thread
  // that runs the commands has its own entry there already.
  int InitInstance() override;
  // The thread loop that nothing starts: takes records from the incoming ring
  // (queue type 4) until the quit message.
  int Run() override;
  int OnIdle(long count) override;
  // Deletes the object.
  int ExitInstance() override;

  // Decodes a CSoundCmd and carries it out; a body that does not decode, a
  // sound id of -1 and an unknown file format do nothing.
  int process_package(unsigned channel, unsigned id, const char* body, unsigned length);

 private:
  // "%s%d.%s" of the sound directory, the id and the format's extension;
  // false for an unknown format.
  bool sound_file(int id, unsigned format, char* out, unsigned size) const;
  void play_effect2(int id, const char* file);

  char sound_dir_[128] = "sounds/";
  unsigned last_effect_handle_ = 0;
  int last_effect_id_ = 0;
  long last_effect_until_ = 0;  // frame-clock seconds
};

class sound_manager_t {
 public:
  static constexpr unsigned kBufferSize = 512;

  // Both switches on; the processor created, its rings installed and set up
  // (its log with the shared settings the shell set at launch).
  sound_manager_t();
  // Frees the buffers and the processor (nothing else refers to it).
  ~sound_manager_t();
  sound_manager_t(const sound_manager_t&) = delete;
  sound_manager_t& operator=(const sound_manager_t&) = delete;

  // Music enabled and id >= 0.
  void play_music(int id, bool loop);
  void stop_music(bool release);
  // Effects enabled and id >= 0.
  void play_effect(int id, bool loop);
  void stop_effect(int id);
  void stop_all_effect();
  void preload_effect(int id);
  void release_effect(int id);
  void release_all();
  // An effect that must not stack: the same id is not played again within
  // 5 s, and a different one cuts the previous one off.
  void play_effect2(int id);

  // Switching music off stops it (releasing it); switching effects off stops them all.
  void enable_music(bool on);
  void enable_effect(bool on);
  bool is_music_enabled() const { return music_enabled_; }
  bool is_effect_enabled() const { return effects_enabled_; }
  void set_music_volume(float volume);
  float get_music_volume() const;
  void set_effect_volume(float volume);
  float get_effect_volume() const;

  // Sends the quit message and sleeps 100 ms; the synchronous path ignores it.
  void stop_processor();
  // Encodes {0, id, body} into the send buffer and passes it on; 0, or the
  // encoder's code when the body does not fit.
  int PostServerQueueMessage(unsigned id, CMessageBody* body);
  // Hands the record's body to the processor at once, unless it is the quit message.
  int PostServerQueueMessage(const char* record, unsigned length);

 private:
  void install_message_queue();

  bool music_enabled_ = true;
  bool effects_enabled_ = true;
  char* queue_in_ = nullptr;
  char* queue_out_ = nullptr;
  char* send_buffer_ = nullptr;
  unsigned send_buffer_size_ = kBufferSize;
  sound_processor* processor_ = nullptr;
};

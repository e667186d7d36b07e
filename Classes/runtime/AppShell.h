#pragma once
// The application shell: the one class the engine's application object
// delegates to. It runs the launch sequence, pumps the inner queue and the
// worker threads' queues once per frame, hands server and download packages
// to the player document, starts the network and download threads, encodes
// every outgoing request into their queues, and handles going to the
// background and coming back. Rendering thread only.
//
// Queues (type numbers of the thread objects' rings):
//   rendering thread's processor: 1 the inner queue (1024 bytes),
//     5 net-in (64 KiB, to the network thread), 4 net-out (256 KiB, from it);
//   network thread: 4 net-in (its input), 5 net-out (its output);
//   download thread: 4 its input (256 KiB, from the rendering thread),
//     5 its output (64 KiB, to the rendering thread).
// The shell owns the memory of all four worker rings, so a worker that ends
// and deletes itself leaves no ring behind that the pump could still read.
#include <memory>
#include <string>
#include <vector>

#include "Classes/protocol/message_body.h"
#include "Classes/runtime/worker_rings.h"
#include "Classes/runtime/worker_watch.h"
#include "engine_ext/application_ext.h"

class net_manager;
class download_manager;

class AppShell : public ApplicationExt {
 public:
  static constexpr unsigned kNetInSize = 65536;
  static constexpr unsigned kNetOutSize = 262144;
  static constexpr unsigned kDownloadInSize = 262144;
  static constexpr unsigned kDownloadOutSize = 65536;
  static constexpr unsigned kSendBufferSize = 8192;
  // Frame bounds of the pump: 17 inner messages, 17 server packages, 1 download package.
  static constexpr int kInnerMessagesPerFrame = 17;
  static constexpr int kPackagesPerFrame = 17;
  // The player document's update step, in seconds, whatever the frame took.
  static constexpr float kDocumentStep = 0.0333f;
  // Design heights: the phone's, and the tablet target's.
  static constexpr float kDesignHeight = 640;
  static constexpr float kTabletDesignHeight = 768;

  // Reads the client settings from "settings.ini" in the app package.
  AppShell();
  // Ends the workers it started (waiting a bounded time), frees its buffers
  // and ends the audio engine.
  ~AppShell() override;

  // The shell, or null before the first surface creation.
  static AppShell* instance();
  // The process generator's seed at the next launch (a replayed run sets
  // one); without it the launch time seeds the generator.
  static void seed_process_random(long seed);

  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
  // The shell ignores size changes.
  void applicationOnSizeChanged(int width, int height) override;
  // One frame's pump: the work other threads handed over (rendering_handoff),
  // up to 17 inner messages, one document update, up to 17 server packages,
  // at most one download package.
  int pump_message() override;
  int pre_quit() override;
  int dispatch_inner_message(__INNER_MSG* msg) override;

  // Builds {u32 channel, u32 id, body} (big-endian) in the send buffer and
  // queues it: channel 5 to the download thread, every other channel to the
  // network thread (which is started when it does not run yet). The ring's
  // code: 0 queued, 2 full; 1 for a body that does not fit 8184 bytes; 5 on
  // channel 5 while the download thread does not run.
  int PostServerQueueMessage(unsigned id, CMessageBody* body, int channel);
  // Queues an already built record towards the network thread.
  int PostServerQueueMessage(const char* data, unsigned length);
  // Start the workers once (again after one has ended).
  void start_net_service();
  void start_download_service();
  // Allocates the send buffer; 0.
  int InstallInnerMessageQueue();

  bool net_service_running() const { return net_ && net_watch_.alive(); }
  // Why the launch stopped (a setting no connection can do without); empty
  // while all is well.
  const std::string& startup_error() const { return startup_error_; }
  bool download_service_running() const { return download_ && download_watch_.alive(); }

 protected:
  // The workers, as watched objects (tests give quiet ones).
  virtual net_manager* create_net_manager(const worker_watch& watch);
  virtual download_manager* create_download_manager(const worker_watch& watch, const std::string& update_root);
  // The pump's hand-offs to the player document (tests record them).
  virtual void document_update(float dt);
  virtual void document_receive(tagPackage& package);
  virtual void document_download(tagPackage& package);
  // 0 when the document took the message, -1 when it is to be dispatched.
  virtual int document_inner_message(const __INNER_MSG& msg);

 private:
  // Encodes and queues a record by its channel, without starting any worker.
  int queue_request(unsigned id, CMessageBody& body, int channel);
  // One server package handed to the document and removed; false when none was queued.
  bool pump_server_package();
  // Posts the quit message to the running workers and waits for them; the
  // rings of a worker that is still running are kept. True when none runs.
  bool end_workers();

  std::unique_ptr<worker_rings> net_rings_;
  net_manager* net_ = nullptr;  // never deleted by the shell once it runs
  worker_watch net_watch_;
  std::unique_ptr<worker_rings> download_rings_;
  download_manager* download_ = nullptr;
  worker_watch download_watch_;
  std::vector<char> send_buffer_;
  std::string startup_error_;
};

/*
 * Runs the application from launch to quit on the rendering thread and links the player document
 * with the network and download workers. Launch sets up the view, the log and the network worker
 * before the first scene runs. Requests are encoded into one send buffer and posted to a worker's
 * ring; answers come back through the rings and reach the document in the frame pump. Each worker
 * is tracked by a raw pointer and a watch, and both must be consulted, because a worker may end by
 * itself. Shutdown ends the workers before freeing what they use.
 */
#include "Classes/runtime/AppShell.h"


#include <chrono>
#include <cstdlib>
#include <ctime>

#include "Classes/data/player_doc.h"
#include "Classes/flow/splashlayer.h"
#include "Classes/protocol/internal_messages.h"
#include "Classes/protocol/queue_record.h"
#include "Classes/runtime/CEnvHelper.h"
#include "Classes/runtime/Utils.h"
#include "Classes/runtime/download_manager.h"
#include "Classes/runtime/net_manager.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "Classes/ui/armature/Armature.h"
#include "engine_ext/client_settings.h"
#include "engine_ext/rendering_handoff.h"
#include "engine_ext/window_functions.h"
#include "message_queue/singleton.h"
#include "message_queue/thread_log.h"
#include "platform/engine/audio_engine.h"
#include "platform/engine/director.h"
#include "platform/engine/engine_log.h"
#include "platform/engine/file_utils.h"

namespace {

// How long the shell waits for a worker to end on the quit message.
constexpr std::chrono::milliseconds kWorkerEndWait(2000);

// Gives a new worker its rings and starts its thread: the worker, or null
// (the worker deleted, its watch told) when it does not start.
template <class W>
W* start_worker(W* worker, worker_rings& rings, const worker_watch& watch, const char* name) {
  get_cache_rawtime();  // the frame clock exists before the worker reads it
  // The rings go in before the thread starts, so the worker never runs without them. Deleting the
  // worker below is allowed only because no thread has taken it over; a null worker passes through
  // the same path.
  if (!worker || rings.install(*worker) != 0 || AfxBeginThread(worker) != 0) {
    LOG_ERROR("the %s thread does not start", name);
    delete worker;
    watch.forget();
    return nullptr;
  }
  return worker;
}

// The seed a replayed run asked for.
bool g_seeded = false;
// Meaningful only while g_seeded is set; the separate flag makes 0 a usable seed.
long g_seed = 0;

}  // namespace

// Takes effect only when called before applicationDidFinishLaunching, which reads the seed once.
void AppShell::seed_process_random(long seed) {
  g_seeded = true;
  g_seed = seed;
}

AppShell::AppShell() {
  // Loaded this early because start_net_service reads the network key from these settings during
  // launch.
  client_settings::instance().load(engine::FileUtils::instance()->getAssetsRoot() + "settings.ini");
}

AppShell::~AppShell() {
  if (!end_workers()) {
    // A worker still uses these rings: keep them rather than free them under it.
    if (net_service_running()) net_rings_.release();
    // Each worker is judged separately: if only one still runs, the other's rings are freed as
    // usual by their unique_ptr.
    if (download_service_running()) download_rings_.release();
  }
  engine::AudioEngine::end();
}

// Null also when the shared application object is not an AppShell.
AppShell* AppShell::instance() { return dynamic_cast<AppShell*>(ApplicationExt::shared()); }

bool AppShell::applicationDidFinishLaunching() {
  srand48(g_seeded ? g_seed : long(time(nullptr)));
  engine::Director* director = engine::Director::instance();
  // The surface creation attached the GL view already.
  engine::GLView* view = director->getOpenGLView();
  const engine::Size frame = view->getFrameSize();
  const float scale = director->getContentScaleFactor();
  float h = kDesignHeight / scale;
  if (getTargetPlatform() == engine::TargetPlatform::IPad) h = kTabletDesignHeight / scale;
  // The height is fixed and the width follows the screen's shape, cut to a whole number. With
  // scale 1, a 1920 x 1080 frame gives 640 * 1920 / 1080 = 1137.8, so the design size is 1137 x
  // 640.
  const float w = float(int(h * frame.width / frame.height));
  view->setDesignResolutionSize(w, h, engine::ResolutionPolicy::NoBorder);

  CProcessorSettings* settings = CProcessorSettings::shareSettings();
  const std::string log_path = engine::FileUtils::instance()->getWritablePath() + "log/";
  settings->set(log_path.c_str(), "HEX", CProcessorSettings::kLogToFile);
  const std::string main_log = std::string(settings->log_path) + "main";
  init_log(main_log.c_str(), settings->flags & CProcessorSettings::kLogToFile,
           settings->flags & CProcessorSettings::kLogToScreen, settings->level_name);
  engine::log("log path %s", main_log.c_str());

  CEnvHelper().check_download_path();
  InstallInnerMessageQueue();
  get_cache_rawtime();  // the frame clock exists before any worker reads it
  start_net_service();
  // Only a bad network key stops the launch, before any scene runs. A network thread that fails to
  // start leaves startup_error_ empty, and the next request tries to start it again.
  if (!startup_error_.empty()) return false;

  director->setDisplayStats(false);
  // Matches kDocumentStep, which the pump applies once per frame. Changing only this rate would
  // skew the document's time: at 60 frames a second it would advance about 2 seconds per second.
  setAnimationInterval(1.0 / 30);
  Utils::WINSIZE = director->getWinSize();
  director->initKeyboardState();

  CCNotificationLayer* overlay = CCNotificationLayer::instance();
  overlay->setTouchEnabled(false);
  director->setNotificationNode(overlay);
  overlay->onEnter();  // the director never enters the notification node

  director->runWithScene(SplashLayer::scene());
  return true;
}

void AppShell::applicationDidEnterBackground() {
  engine::Director::instance()->stopAnimation();
  engine::AudioEngine* audio = engine::AudioEngine::instance();
  audio->pauseBackgroundMusic();
  audio->pauseAllEffects();
  CCNotifyAllMessageWnd(WM_ENTER_BACKGROUND, 0, 1);
  // Goes through the watch and not straight to net_, which may point to a worker that has already
  // ended and deleted itself.
  net_watch_.call(net_, [](net_manager* net) { net->stop(); });
}

void AppShell::applicationWillEnterForeground() {
  engine::Director::instance()->startAnimation();
  engine::AudioEngine* audio = engine::AudioEngine::instance();
  audio->resumeBackgroundMusic();
  audio->resumeAllEffects();
  net_watch_.call(net_, [](net_manager* net) { net->resume(); });
}

void AppShell::applicationOnSizeChanged(int, int) {}

int AppShell::pump_message() {
  // Work handed over by other threads first: what it posts is pumped below.
  rendering_handoff::instance().drain();
  // Up to 16 while messages come, then one more round regardless.
  for (int i = 0; i < kInnerMessagesPerFrame - 1 && ApplicationExt::pump_message(); ++i) {
  }
  // The loop above stops at the first empty round, so an empty queue is asked twice and a busy one
  // yields at most 16 + 1 = 17 messages.
  ApplicationExt::pump_message();
  // Runs before the server packages are read, so what they change is first seen by the next
  // frame's update.
  document_update(kDocumentStep);
  for (int i = 0; i < kPackagesPerFrame - 1 && pump_server_package(); ++i) {
  }
  pump_server_package();
  // Tests the rings and not the worker, so that packages left by a download thread that has ended
  // are still delivered.
  if (download_rings_) {
    tagPackage package{nullptr, 0};
    if (download_rings_->peek(package) == QUEUE_OK) {
      document_download(package);
      download_rings_->remove();
    }
  }
  return 0;
}

bool AppShell::pump_server_package() {
  tagPackage package{nullptr, 0};
  if (processor()->PeekMessageN(CMessageQueue::INPUT, &package, 0, 0) != QUEUE_OK) return false;
  document_receive(package);
  // Removed only after the document has returned, so the package stays queued while it is being
  // read. A nested pump during document_receive would meet the same package again.
  processor()->PeekMessageN(CMessageQueue::INPUT, &package, 0, CMessageQueue::kPeekRemove);
  return true;
}

int AppShell::dispatch_inner_message(__INNER_MSG* msg) {
  // The document gets the first look; the base class dispatches the message only on -1, and any
  // other value is returned as the result.
  const int taken = document_inner_message(*msg);
  if (taken != -1) return taken;
  return ApplicationExt::dispatch_inner_message(msg);
}

int AppShell::pre_quit() {
  end_workers();
  SPArmature::Armature::shutdown();
  // The workers read the frame clock: it goes only once none runs.
  if (net_service_running() || download_service_running()) {
    LOG_WARN("pre_quit: a worker still runs; engine extensions left up");
    return 0;
  }
  ext_shutdown();
  return 0;
}

// Both quit messages are posted before the first wait, so the workers wind down side by side. Each
// wait has its own limit of 2000 ms, so the two together can hold the caller for about 4 seconds.
bool AppShell::end_workers() {
  CNullMessageBody quit;
  // Uses queue_request because PostServerQueueMessage would start a new network worker if the old
  // one ended in the meantime.
  if (net_service_running()) queue_request(MSGID_NULL_MESSAGE, quit, CHANNEL_GAME);
  if (download_service_running()) queue_request(MSGID_NULL_MESSAGE, quit, CHANNEL_DOWNLOAD);
  bool ended = true;
  if (net_) ended = net_watch_.wait_ended(kWorkerEndWait) && ended;
  // The wait stands left of && so that it happens even when the network worker has already timed
  // out.
  if (download_) ended = download_watch_.wait_ended(kWorkerEndWait) && ended;
  return ended;
}

int AppShell::InstallInnerMessageQueue() {
  // Allocates only once, so repeated calls are cheap; queue_request relies on this and works even
  // before launch has run.
  if (send_buffer_.empty()) send_buffer_.resize(kSendBufferSize);
  return 0;
}

int AppShell::PostServerQueueMessage(unsigned id, CMessageBody* body, int channel) {
  if (!body) return QUEUE_BAD_ARGUMENT;
  // Done for every channel, 5 included. The download thread is not started here:
  // start_download_service must have run first, or a channel 5 request returns QUEUE_NO_QUEUE.
  if (!net_service_running()) start_net_service();
  return queue_request(id, *body, channel);
}

int AppShell::queue_request(unsigned id, CMessageBody& body, int channel) {
  InstallInnerMessageQueue();
  // Goes in as the buffer's capacity and comes back as the length of the finished record, which is
  // what gets posted.
  unsigned length = kSendBufferSize;
  if (protocol::encode_queue_record(send_buffer_.data(), length, unsigned(channel), id, body) != 0) {
    LOG_ERROR("request 0x%x on channel %d does not fit the send buffer; not sent", id, channel);
    return QUEUE_BAD_ARGUMENT;
  }
  if (channel == int(CHANNEL_DOWNLOAD)) {
    if (!download_rings_ || !download_service_running()) {
      LOG_ERROR("request 0x%x on channel 5 while the download thread does not run; not sent", id);
      return QUEUE_NO_QUEUE;
    }
    return download_rings_->post(send_buffer_.data(), length);
  }
  return PostServerQueueMessage(send_buffer_.data(), length);
}

int AppShell::PostServerQueueMessage(const char* data, unsigned length) {
  const int rc = processor()->PostMessageN(CMessageQueue::SERVER, data, length);
  // Signalled only after the record is queued, so that the woken network thread finds it.
  if (rc == QUEUE_OK && net_rings_) net_rings_->wake().signal();
  return rc;
}

void AppShell::start_net_service() {
  if (net_service_running()) return;
  const std::string fault = net_manager::key_fault(client_settings::instance().text("network_key"));
  if (!fault.empty()) {
    // Every connection would fail on the wrong key: nothing is started.
    startup_error_ = fault + "; the client cannot connect";
    LOG_ERROR("%s", startup_error_.c_str());
    engine::log("%s", startup_error_.c_str());
    return;
  }
  worker_watch watch;
  // Frees the rings of an earlier worker, which is allowed only because the check above found none
  // running. The processor must be given the new rings next, before anything posts or pumps.
  net_rings_.reset(new worker_rings(kNetInSize, kNetOutSize));
  net_rings_->install_crosswise(*processor());
  net_manager* net = create_net_manager(watch);
  // Set before start_worker, since the thread may run as soon as it is started.
  if (net) net->set_wake_event(&net_rings_->wake());
  net_ = start_worker(net, *net_rings_, watch, "network");
  // The watch given to the worker is also kept here, so net_service_running can tell when the
  // thread has ended. After a failed start net_ is null and the service counts as not running.
  net_watch_ = watch;
}

void AppShell::start_download_service() {
  if (download_service_running()) return;
  worker_watch watch;
  // Unlike the network rings these are not attached to the processor; the shell posts to them and
  // peeks them directly. Replacing them drops any package the pump has not yet read from an
  // earlier worker.
  download_rings_.reset(new worker_rings(kDownloadInSize, kDownloadOutSize));
  download_ = start_worker(create_download_manager(watch, CEnvHelper().get_download_path()), *download_rings_, watch,
                           "download");
  download_watch_ = watch;
}

// The watched wrapper ties the worker to the watch; an override must do the same, or the shell
// cannot tell when its worker ends.
net_manager* AppShell::create_net_manager(const worker_watch& watch) { return new watched<net_manager>(watch); }

download_manager* AppShell::create_download_manager(const worker_watch& watch, const std::string& update_root) {
  return new watched<download_manager>(watch, update_root);
}

void AppShell::document_update(float dt) { singleton_t<player_doc>::instance()->update(dt); }

void AppShell::document_receive(tagPackage& package) { singleton_t<player_doc>::instance()->on_receive(package); }

void AppShell::document_download(tagPackage& package) { singleton_t<player_doc>::instance()->on_download(package); }

int AppShell::document_inner_message(const __INNER_MSG& msg) {
  // The document receives the message as a plain byte pointer with no length.
  return singleton_t<player_doc>::instance()->on_inner_message(reinterpret_cast<const char*>(&msg));
}

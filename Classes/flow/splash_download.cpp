// The start-up scene's downloads: one data file at a time to the download
// thread, its MD5 checked when the transfer ends, the local version table
// raised and saved as files arrive, and the configuration reloaded at the end.
#include <cstdio>
#include <cstring>
#include <vector>

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "Classes/flow/splashlayer.h"
#include "Classes/protocol/internal_messages.h"
#include "Classes/runtime/AppShell.h"
#include "Classes/runtime/CEnvHelper.h"
#include "Classes/ui/armature/ArmatureDataManager.h"
#include "message_queue/md5.h"
#include "message_queue/singleton.h"
#include "message_queue/thread_log.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/label_ttf.h"
#include "platform/engine/progress_timer.h"
#include "platform/engine/sprite.h"

namespace {

// The entry of the server's version table whose d part is put in front of every download address.
constexpr int kUrlPrefixEntry = 8;
constexpr const char* kVersionTableFile = "etc/version_table.xml";

global_config_t* config() { return singleton_t<global_config_t>::instance(); }

// The whole file, created empty when absent; false when it cannot be opened.
bool read_created(const std::string& path, std::vector<unsigned char>& bytes) {
  FILE* f = std::fopen(path.c_str(), "ab+");
  if (!f) return false;
  std::fseek(f, 0, SEEK_SET);  // "ab+" may start at the end
  unsigned char chunk[4096];
  std::size_t n = 0;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
  std::fclose(f);
  return true;
}

}  // namespace

std::string SplashLayer::local_file(const char* d, const char* f) const {
  char path[512];
  // No slash is added after the download path, so that path has to end with one itself.
  std::snprintf(path, sizeof path, "%s%s/%s", CEnvHelper().get_download_path().c_str(), d, f);
  return path;
}

// Works on the first entry of downloads_ only, which is what keeps the transfers one at a time: an
// entry stays in front until refresh_download_progress accepts the file or the entry is dropped
// here. The entry's value is its state, either a request stage or a countdown to the next attempt.
void SplashLayer::check_update() {
  if (downloads_.empty()) {
    // Stopped first, so the completion steps are not run again by a later tick.
    KillTimer(kTimerDownload);
    on_update_complete();
    file_line_->setVisible(false);
    return;
  }
  auto first = downloads_.begin();
  const int id = first->first;
  int& state = first->second;
  if (state == kRequested) return;
  if (state == kNextTick) {
    state = kToRequest;
    return;
  }
  // Waits before a retry, one count per call. An entry at kNextTick + 2 is lowered twice, turns to
  // kToRequest on the third call and is requested on the fourth.
  if (state > kNextTick) {
    --state;
    return;
  }
  state = kRequested;
  // The retry count belongs to one file: asking for the same id again keeps it, and only a
  // different id resets it.
  if (id != last_requested_) {
    last_requested_ = id;
    md5_retries_ = 0;
  }
  const auto& server = config()->version_check;
  const auto entry = server.find(id);
  if (entry == server.end()) {
    // Without a server entry there is neither an address nor a checksum, so the file is dropped.
    // The reference state points into the erased entry and must not be used after this.
    downloads_.erase(first);
  } else {
    const auto prefix = server.find(kUrlPrefixEntry);
    CDownloadItemRequest request;
    request.transfer_id = unsigned(id);
    std::snprintf(request.url, sizeof request.url, "%s%s/%s", prefix == server.end() ? "" : prefix->second.d,
                  entry->second.d, entry->second.f);
    std::snprintf(request.local_path, sizeof request.local_path, "%s",
                  local_file(entry->second.d, entry->second.f).c_str());
    AppShell* shell = AppShell::instance();
    if (!shell || shell->PostServerQueueMessage(MSGID_DOWNLOAD_ITEM, &request, CHANNEL_DOWNLOAD) != 0) {
      LOG_ERROR("download request of file %d not queued; asked again later", id);
      // Replaces kRequested, which would otherwise hold this entry in front for good, as no
      // transfer was started to report back.
      state = kRetryTicks;
    }
  }
  refresh_download_num();
}

void SplashLayer::refresh_download_num() {
  char line[256];
  // The number is that of the file in progress: with 5 queued and 3 still in the map, 5 - 3 + 1
  // gives 3/5.
  std::snprintf(line, sizeof line, "%s %d/%d", text(kTextFileLine), queued_ - int(downloads_.size()) + 1, queued_);
  file_line_->setString(line);
}

void SplashLayer::refresh_download_progress(const CDownloadProgressNotify& notice) {
  // An unknown total shows 0 percent. The 100.0 makes the sum a floating-point one, so large sizes
  // do not overflow; 1500 of 6000 bytes gives 25.
  const int percent = notice.total > 0 ? int(notice.received * 100.0 / notice.total) : 0;
  refresh_progress(kTextDownloading, percent);
  if (notice.finished != 1) return;

  const int id = int(notice.transfer_id);
  bool accepted = false;
  const auto& server = config()->version_check;
  const auto entry = server.find(id);
  if (entry != server.end()) {
    const version_item& item = entry->second;
    const std::string path = local_file(item.d, item.f);
    std::vector<unsigned char> bytes;
    // Room for the 32 hex digits of an MD5 and the terminator; zeroed so that it is still a valid
    // string when the file cannot be read.
    char digest[33] = {};
    if (read_created(path, bytes)) md5_string(bytes.data(), digest, bytes.size());
    char line[256];
    if (std::strcmp(digest, item.c) == 0) {
      // Leaving the map lets check_update move on to the next file and lowers the remaining count
      // used below.
      downloads_.erase(id);
      accepted = true;
    } else if (md5_retries_ > kMd5Retries) {
      CEnvHelper::delete_file(path);
      set_status(text(kTextDownloadFailed));
      std::snprintf(line, sizeof line, "%s/%s", item.d, item.f);
      file_line_->setString(line);
      // Gives up on the whole update, not just this file: with the timer stopped nothing more is
      // requested.
      KillTimer(kTimerDownload);
      guide_channel_update(kBoxDownloadFailed);
    } else {
      // Raised after the test above, so a file is asked for again kMd5Retries + 1 times before the
      // update gives up.
      ++md5_retries_;
      auto pending = downloads_.find(id);
      // Starts the countdown in check_update; the entry stays in the map and so keeps its place.
      if (pending != downloads_.end()) pending->second = kRetryTicks;
      CEnvHelper::delete_file(path);
      std::snprintf(line, sizeof line, "%s/%s %s", item.d, item.f, text(kTextRetrying));
      set_status(line);
    }
  }
  // A file that failed its check keeps its old version, so it is fetched again.
  if (accepted && notice.received == notice.total) on_update_resource(id);

  const int remaining = int(downloads_.size());
  // Saving is spread out: the table is written when 2, 5, 8 and so on files are done, and once
  // more when none remain.
  const int done = queued_ - remaining;
  if (remaining == 0) {
    // The shown version rises only after the last file, so an interrupted update still reports the
    // old one.
    on_update_resource(kVersionShown);
  } else if (done % 3 != 2) {
    return;
  }
  const std::string table = CEnvHelper().get_download_path() + kVersionTableFile;
  config()->write_version_table(table.c_str());
}

// Changes the table in memory only; refresh_download_progress writes it to disk.
void SplashLayer::on_update_resource(int id) {
  global_config_t* c = config();
  auto local = c->version_table.find(id);
  auto server = c->version_check.find(id);
  if (local != c->version_table.end() && server != c->version_check.end()) local->second.v = server->second.v;
}

// The order matters: cached file lookups are dropped and the configuration reloaded before
// bulid_preload reads its plan, so the plan comes from the files as they are after the downloads.
void SplashLayer::on_update_complete() {
  engine::FileUtils::instance()->purgeCachedEntries();
  reload_config();
  bulid_preload();
  on_version_success();
  if (bar_bg_) bar_bg_->setVisible(true);
  singleton_t<player_doc>::instance()->check_me_state(true);
  refresh_progress(kTextPreload, 0);
}

// Sets the phase apart from the reload itself, so addtestlayer can call reload_tables without
// starting the preload.
void SplashLayer::reload_config() {
  reload_tables();
  phase_ = kLoadSingleton;
  step_ = 0;
}

void SplashLayer::reload_tables() {
  engine::FileUtils::instance()->purgeCachedEntries();
  config()->reload();
  SPArmature::ArmatureDataManager::sharedArmatureDataManager()->loadExtEffectData("etc/armature_table.xml");
}

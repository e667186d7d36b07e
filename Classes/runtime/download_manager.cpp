/*
 * Fetches files over HTTP into the update tree on a single thread. Run passes queue messages to
 * process_package, which checks and queues requests; on idle steps OnIdle starts the first pending
 * request, drives libcurl and posts reports. libcurl hands the bytes to WriteDataCallback, which
 * collects them in the transfer's buffer and appends full buffers to the file; onTransComplete
 * then reports success, queues the request again or gives up. A download_one is owned by pending_
 * until start_transfer turns it into a curl_one, which transfers_ holds until curl_restore frees
 * it.
 */
#include "Classes/runtime/download_manager.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Classes/protocol/queue_record.h"
#include "Classes/runtime/curl_global.h"
#include "Classes/runtime/update_tree_file.h"
#include "Classes/runtime/worker_input.h"
#include "engine_ext/window_functions.h"
#include "message_queue/thread_log.h"

namespace {

// Sizes report_buffer_, into which each outgoing report is encoded.
constexpr unsigned kRequestBufferSize = 8192;
constexpr unsigned kIdleSleepUs = 1000;
constexpr unsigned kPerformSleepUs = 100;
constexpr long kMaxWaitMs = 1000;

// Brings libcurl's 64-bit counts into the 32-bit report fields: zero or less gives 0, and
// 5,000,000,000 gives 4,294,967,295 instead of wrapping to 705,032,704.
unsigned clamp_u32(curl_off_t v) { return v <= 0 ? 0u : v >= curl_off_t(UINT32_MAX) ? UINT32_MAX : unsigned(v); }

// Longer text is cut to 255 characters plus the terminating zero, and null becomes an empty
// string.
void copy_text(char (&dst)[256], const char* src) { std::snprintf(dst, sizeof dst, "%s", src ? src : ""); }

// What a pending request and a running transfer have in common.
template <class To, class From>
void copy_request(To& to, const From& from) {
  // The attempts field is not copied: a pending request counts the transfers already made, a
  // running one also counts itself, so the callers set it.
  to.id = from.id;
  copy_text(to.file, from.file);
  copy_text(to.url, from.url);
  copy_text(to.post_data, from.post_data);
  to.extra1 = from.extra1;
  to.extra2 = from.extra2;
}

}  // namespace

// The file is opened and closed for each flush, so no handle stays open between buffers. The
// result of the close counts too, because stdio may write its own buffered bytes only then.
bool curl_one::flush() {
  FILE* f = open_in_update_tree(*update_root, file, true);
  if (!f) return false;
  const bool ok = buffered == 0 || std::fwrite(write_buffer, 1, buffered, f) == buffered;
  const bool closed = std::fclose(f) == 0;
  buffered = 0;
  return ok && closed;
}

// The buffer is dropped first, so bytes of an abandoned attempt cannot be appended to the emptied
// file later.
bool curl_one::clear_file() {
  buffered = 0;
  FILE* f = open_in_update_tree(*update_root, file, false);
  if (!f) return false;
  return std::fclose(f) == 0;
}

download_manager::download_manager(std::string update_root)
    : update_root_(std::move(update_root)), report_buffer_(kRequestBufferSize) {}

// Transfers go first, because each easy handle must leave multi_ before multi_ is cleaned up.
// Requests still pending are freed without a report.
download_manager::~download_manager() {
  clear_libcurl();
  for (download_one* request : pending_) delete request;
  pending_.clear();
}

int download_manager::InitInstance() {
  CThreadBase::InitInstance();
  const CProcessorSettings* settings = CProcessorSettings::shareSettings();
  char name[300];
  std::snprintf(name, sizeof name, "%sdownload", settings->log_path);
  init_log(name, settings->flags & CProcessorSettings::kLogToFile, settings->flags & CProcessorSettings::kLogToScreen,
           settings->level_name);
  // The report clock starts at the present time, so the first check_timers does not take the
  // difference from zero for a new second.
  const timeval now = get_cache_rawtime();
  report_seconds_ = now.tv_sec;
  report_microseconds_ = now.tv_usec;
  // libcurl's global set-up must precede curl_multi_init, and the || keeps that order. If either
  // fails, multi_ stays null, which clear_libcurl allows for.
  if (curl_global_once() != CURLE_OK || init_libcurl() != 0) {
    LOG_ERROR("download_manager: libcurl cannot be initialised");
    return 1;
  }
  LOG_NOTICE("download_manager::Run, update tree %s", update_root_.c_str());
  return 0;
}

int download_manager::Run() {
  for (;;) {
    const worker_input step = take_worker_input(
        *this, [this](unsigned channel, unsigned id, const char* body, unsigned n) { process_package(channel, id, body, n); });
    if (step == worker_input::quit) {
      LOG_NOTICE("recv quit message, so exit! resource will be clean.");
      return 0;
    }
    if (step == worker_input::idle) OnIdle(0);
  }
}

// Held final reports go out first, so they precede newer ones. A transfer is started before
// libcurl is driven, so it gets its first work in the same pass, and the timers run last, on the
// fresh counts.
int download_manager::OnIdle(long) {
  post_held_reports();
  if (transfers_.size() < kMaxTransfers) download_once();
  if (!transfers_.empty()) curl_do_once();
  usleep(kIdleSleepUs);
  check_timers();
  return 0;
}

// Deletes the object, so it must have been created with new and must not be touched after this
// call.
int download_manager::ExitInstance() {
  CThreadBase::ExitInstance();
  delete this;
  return 0;
}

int download_manager::process_package(unsigned, unsigned id, const char* body, unsigned length) {
  if (id != MSGID_DOWNLOAD_ITEM) return 0;
  // The member is reused for each request; the reset keeps fields of the previous one from
  // lingering.
  request_ = CDownloadItemRequest();
  if (request_.decode(body, length) != 0) {
    LOG_WARN("download request of %u bytes does not decode; dropped", length);
    return 0;
  }
  PHDR header;
  header.length = PHDR::kSize + length;
  header.id = id;
  return on_download_item(header, &request_);
}

// Compares text, part by part. With the root /w/update/, the path /w/update/a/b.zip passes,
// /w/other/b.zip fails at the prefix and /w/update/../b.zip fails at its ".." part. An empty root
// refuses every path.
bool download_manager::inside_update_tree(const char* path) const {
  if (update_root_.empty() || std::strncmp(path, update_root_.c_str(), update_root_.size()) != 0) return false;
  // No ".." part anywhere: the path cannot climb out of the tree.
  const char* part = path;
  while (*part) {
    const char* end = std::strchr(part, '/');
    const std::size_t n = end ? std::size_t(end - part) : std::strlen(part);
    // Only a whole part of two dots counts; a name such as a..b passes.
    if (n == 2 && part[0] == '.' && part[1] == '.') return false;
    if (!end) break;
    part = end + 1;
  }
  // The root itself names no file and is refused.
  return path[update_root_.size()] != '\0';
}

download_one* download_manager::make_request(const CDownloadItemRequest& request) {
  auto* one = new download_one();
  one->id = request.transfer_id;
  copy_text(one->file, request.local_path);
  copy_text(one->url, request.url);
  copy_text(one->post_data, request.post_data);
  one->extra1 = request.kept1;
  one->extra2 = request.kept2;
  // The copied path is tested, already cut to 255 characters, so the check sees the same text that
  // is opened later.
  if (!inside_update_tree(one->file)) {
    refuse(*one, "the local path is outside the update tree");
    delete one;
    return nullptr;
  }
  return one;
}

int download_manager::on_download_item(PHDR&, CMessageBody* body) {
  if (download_one* one = make_request(*static_cast<const CDownloadItemRequest*>(body))) pending_.push_back(one);
  return 0;
}

int download_manager::curl_request(MSG_HDR&, CMessageBody* body) {
  if (!body) return -1;
  // kMaxTransfers is tested in OnIdle alone, so a start from here can exceed it; OnIdle then
  // starts nothing more until transfers_ is empty again.
  if (download_one* one = make_request(*static_cast<const CDownloadItemRequest*>(body))) start_transfer(one);
  return 0;
}

// Sets the options that do not depend on the request; start_transfer adds the URL, progress and
// post data. The caller owns the result, which is not yet in multi_ or transfers_, and gets null
// when libcurl has no handle to give.
curl_one* download_manager::curl_new_instance() {
  CURL* easy = curl_easy_init();
  if (!easy) return nullptr;
  auto* transfer = new curl_one();
  transfer->easy = easy;
  transfer->update_root = &update_root_;
  // In a program with several threads libcurl must not use signals for its timeouts.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_HEADER, 0L);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &download_manager::WriteDataCallback);
  // The callback gets the transfer itself, so the object must stay at its address until the handle
  // is cleaned up.
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
  // A transfer that keeps moving may take as long as it needs; a stall ends it.
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, kLowSpeedBytes);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, kLowSpeedSeconds);
  // An error status is a failed transfer, not a file.
  curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
  // The URL comes from the server's version table: HTTP and HTTPS only.
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  return transfer;
}

// Returns 0 whenever a request was taken, even if start_transfer refused it or put it back.
int download_manager::download_once() {
  if (pending_.empty()) return 1;
  download_one* request = pending_.front();
  pending_.pop_front();
  start_transfer(request);
  return 0;
}

void download_manager::start_transfer(download_one* request) {
  curl_one* transfer = curl_new_instance();
  if (!transfer) {
    LOG_ERROR("download %u: no transfer handle; tried again later", request->id);
    // The request returns to the front, so the order is kept and a later idle pass tries it again.
    pending_.push_front(request);
    return;
  }
  copy_request(*transfer, *request);
  transfer->attempts = request->attempts + 1;
  // The file is emptied before any byte arrives because flush appends: leftovers of an earlier
  // attempt would otherwise stand before the new data.
  if (!transfer->clear_file()) {
    refuse(*request, "the local file cannot be created");
    delete request;
    // The handle is not in multi_ or transfers_ yet, so it is freed directly and not through
    // curl_restore.
    curl_easy_cleanup(transfer->easy);
    delete transfer;
    return;
  }
  delete request;
  CURL* easy = transfer->easy;
  curl_easy_setopt(easy, CURLOPT_URL, transfer->url);
  // libcurl calls the progress function only while NOPROGRESS is 0.
  curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &download_manager::download_progress);
  curl_easy_setopt(easy, CURLOPT_XFERINFODATA, transfer);
  // Setting the post fields makes the request a POST; without post data it stays a GET.
  if (transfer->post_data[0]) {
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, long(std::strlen(transfer->post_data)));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->post_data);
  }
  const timeval now = get_cache_rawtime();
  transfer->start_seconds = now.tv_sec;
  transfer->start_microseconds = now.tv_usec;
  transfers_.push_back(transfer);
  curl_multi_add_handle(multi_, easy);
}

// Copies in pieces that fill the buffer to 65279 bytes. With 65000 buffered and 1000 arriving, 279
// are added and flushed, then 721 stay for the next call. A full buffer is flushed at once, so
// there is room at the start of each turn and the loop advances.
size_t download_manager::WriteDataCallback(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<curl_one*>(user);
  const size_t n = size * count;
  size_t done = 0;
  while (done < n) {
    const size_t room = curl_one::kWriteBufferSize - 1 - transfer->buffered;
    const size_t chunk = std::min(room, n - done);
    std::memcpy(transfer->write_buffer + transfer->buffered, data + done, chunk);
    transfer->buffered += unsigned(chunk);
    done += chunk;
    if (transfer->buffered == curl_one::kWriteBufferSize - 1 && !transfer->flush()) {
      transfer->write_failed = true;
      return 0;  // libcurl ends the transfer with a write error
    }
  }
  transfer->received += unsigned(n);
  return n;
}

// Only stores the counts for the next report. A non-zero return would make libcurl abort the
// transfer.
int download_manager::download_progress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
  auto* transfer = static_cast<curl_one*>(user);
  transfer->total = clamp_u32(total);
  transfer->now = clamp_u32(now);
  return 0;
}

void download_manager::curl_do_once() {
  int running = 0;
  while (curl_multi_perform(multi_, &running) == CURLM_CALL_MULTI_PERFORM) usleep(kPerformSleepUs);
  long timeout_ms = -1;
  curl_multi_timeout(multi_, &timeout_ms);
  // A negative value means that libcurl has no timeout to suggest. It and values from 2000 ms up
  // become 1000 ms; 0 to 1999 are used as given. The queue is not read during the wait.
  if (timeout_ms < 0 || timeout_ms >= 2 * kMaxWaitMs) timeout_ms = kMaxWaitMs;
  // Only each tenth failed wait is logged, so a lasting error does not flood the log.
  if (curl_multi_wait(multi_, nullptr, 0, int(timeout_ms), nullptr) != CURLM_OK && ++wait_errors_ % 10 == 0) {
    LOG_ERROR("curl_multi_wait returns error, this is badness, amount %u", wait_errors_);
  }
  while (curl_multi_perform(multi_, &running) == CURLM_CALL_MULTI_PERFORM) usleep(kPerformSleepUs);
  int left = 0;
  // Handle and result are read from the message before the call, because onTransComplete cleans up
  // the handle and the message does not outlive that.
  while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
    if (message->msg == CURLMSG_DONE) onTransComplete(message->easy_handle, message->data.result);
  }
}

void download_manager::onTransComplete(CURL* easy, CURLcode code) {
  auto it = std::find_if(transfers_.begin(), transfers_.end(), [easy](curl_one* t) { return t->easy == easy; });
  if (it == transfers_.end()) return;
  curl_one* transfer = *it;
  long status = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  // Only a 2xx answer carries the file; a redirect (not followed) carries its own page.
  const bool answered = status >= 200 && status < 300;
  // The flush stands last: the rest of the buffer is written only for a good answer, and success
  // is reported only once it has reached the file.
  if (code == CURLE_OK && answered && !transfer->write_failed && transfer->flush()) {
    process_curl_response(transfer);
    curl_restore(transfer);
    return;
  }
  const timeval now = get_cache_rawtime();
  long dt_s = now.tv_sec - transfer->start_seconds;
  long dt_us = now.tv_usec - transfer->start_microseconds;
  // Borrows a second when the microseconds go below zero: from 10 s 900000 to 12 s 100000 gives 2
  // s and -800000, which becomes 1 s 200000.
  if (dt_us < 0) {
    dt_us += 1000000;
    --dt_s;
  }
  if (transfer->write_failed) {
    give_up(transfer, "the local file cannot be written");
    return;
  }
  // The count includes this transfer, so with kMaxAttempts at 3 the first two failures are queued
  // again and the third ends here.
  if (transfer->attempts >= kMaxAttempts) {
    LOG_ERROR("download %u failed %d times (code %d, status %ld), url[%s]; given up", transfer->id,
              transfer->attempts, int(code), status, transfer->url);
    give_up(transfer, "too many failed transfers");
    return;
  }
  LOG_WARN("onTransComplete but faild, redo it, code %d. dt %ld:%ld. url[%s], byte %u.", int(code), dt_s, dt_us,
           transfer->url, transfer->received);
  // The request is copied before curl_restore frees the transfer. Bytes that curl_restore still
  // flushes do no harm, since start_transfer empties the file again.
  auto* again = new download_one();
  copy_request(*again, *transfer);
  again->attempts = transfer->attempts;
  pending_.push_front(again);
  curl_restore(transfer);
}

int download_manager::process_curl_response(curl_one* transfer) {
  // The report below walks transfers_, so the transfer must still be listed; its caller runs
  // curl_restore only afterwards. The flag also makes the report a final one.
  transfer->finished = 1;
  // The finished report carries what reached the file.
  transfer->now = transfer->received;
  // Without an announced length the total is 0; after 5000 received bytes the report then says
  // 5000 of 5000.
  if (transfer->total < transfer->received) transfer->total = transfer->received;
  report_download_state();
  return 0;
}

void download_manager::give_up(curl_one* transfer, const char* why) {
  LOG_ERROR("download %u into %s: %s", transfer->id, transfer->file, why);
  // Also drops buffered bytes, which curl_restore would otherwise append to the emptied file.
  transfer->clear_file();
  transfer->finished = 1;
  transfer->total = transfer->now = transfer->reported = 0;
  CDownloadProgressNotify ended;
  ended.transfer_id = transfer->id;
  ended.finished = 1;
  report_download_state(&ended, true);
  curl_restore(transfer);
}

void download_manager::refuse(const download_one& request, const char* why) {
  LOG_ERROR("download %u into %s refused: %s", request.id, request.file, why);
  CDownloadProgressNotify ended;
  ended.transfer_id = request.id;
  ended.finished = 1;
  report_download_state(&ended, true);
}

// Ends a running transfer. The easy handle must leave multi_ before it is cleaned up, and the
// pointer must leave transfers_ before the delete; the caller must not use the transfer
// afterwards.
int download_manager::curl_restore(curl_one* transfer) {
  if (transfer->buffered) transfer->flush();
  curl_multi_remove_handle(multi_, transfer->easy);
  curl_easy_cleanup(transfer->easy);
  transfers_.remove(transfer);
  delete transfer;
  return 0;
}

void download_manager::report_download_state() {
  for (curl_one* transfer : transfers_) {
    CDownloadProgressNotify notify;
    notify.transfer_id = transfer->id;
    notify.finished = transfer->finished;
    notify.total = transfer->total;
    notify.received = transfer->now;
    // With 3000 bytes now and 1000 at the last report this gives 2000; a count that fell back
    // gives 0 instead of wrapping.
    notify.received_since_last = transfer->now >= transfer->reported ? transfer->now - transfer->reported : 0;
    transfer->reported = transfer->now;
    report_download_state(&notify, transfer->finished != 0);
  }
}

void download_manager::report_download_state(CMessageBody* body, bool final_report) {
  // Progress waits while a final report is held, so nothing overtakes it.
  if (!final_report && !held_reports_.empty()) return;
  unsigned length = unsigned(report_buffer_.size());
  if (protocol::encode_report_package(report_buffer_.data(), length, MSGID_DOWNLOAD_PROGRESS, *body) != 0) return;
  // While reports are held, a new final report joins the end of the list even if the ring has room
  // again, which keeps them in order.
  if (held_reports_.empty() && PostMessageN(CMessageQueue::SERVER, report_buffer_.data(), length) == QUEUE_OK) return;
  if (final_report) held_reports_.emplace_back(report_buffer_.begin(), report_buffer_.begin() + length);
}

// A report leaves the list only after it was posted, and the first failed post ends the pass, so
// none is lost or overtaken.
void download_manager::post_held_reports() {
  while (!held_reports_.empty()) {
    const std::vector<char>& report = held_reports_.front();
    if (PostMessageN(CMessageQueue::SERVER, report.data(), unsigned(report.size())) != QUEUE_OK) return;
    held_reports_.pop_front();
  }
}

void download_manager::on_second_change() { report_download_state(); }

// The second is compared first, so the microseconds are subtracted only within one second and need
// no borrow. Either kind of report restarts the interval.
void download_manager::check_timers() {
  const timeval now = get_cache_rawtime();
  if (now.tv_sec != report_seconds_) {
    on_second_change();
  } else if (now.tv_usec - report_microseconds_ >= kReportIntervalUs) {
    report_download_state();
  } else {
    return;
  }
  report_seconds_ = now.tv_sec;
  report_microseconds_ = now.tv_usec;
}

int download_manager::init_libcurl() {
  multi_ = curl_multi_init();
  return multi_ ? 0 : 1;
}

// Each curl_restore removes the front entry, which ends the loop, and only then is multi_ free of
// handles and ready for clean-up.
void download_manager::clear_libcurl() {
  while (!transfers_.empty()) curl_restore(transfers_.front());
  if (multi_) curl_multi_cleanup(multi_);
  multi_ = nullptr;
}

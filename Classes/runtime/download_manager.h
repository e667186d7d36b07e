#pragma once
// The download thread: fetches files over HTTP into the writable update tree.
// The rendering thread posts one request (0x1003 CDownloadItemRequest) per file
// into the thread's queue 4; the thread keeps them in order, runs one transfer
// at a time on libcurl's multi interface (a transfer started straight from a
// request, curl_request, runs beside it), writes the received bytes to the
// request's local file and reports progress and completion as packages
// (0xF0F0FE15 CDownloadProgressNotify) on its queue 5. Checking the file (MD5)
// is the requester's business.
//
// A transfer fails on a network error, an HTTP status outside 2xx (a redirect
// is not followed), a stall
// (less than 1 byte/s for 20 s) or a file that cannot be written; it is
// fetched again (first in line, the file emptied) up to kMaxAttempts times in
// all. A transfer that gives up, and a request whose local path lies outside
// the update tree, are reported as ended (finished 1) with nothing received
// and an empty or absent file, so the requester's own check and retries apply.
#include <curl/curl.h>

#include <deque>
#include <list>
#include <string>
#include <vector>

#include "Classes/protocol/internal_messages.h"
#include "message_queue/package_header.h"
#include "message_queue/processor.h"

// A request not yet started.
struct download_one {
  unsigned id = 0;
  char file[256] = {};
  char url[256] = {};
  char post_data[256] = {};
  unsigned extra1 = 0, extra2 = 0;  // the request's last two words, kept
  int attempts = 0;                 // transfers already made for it
};

// A running transfer.
struct curl_one {
  static constexpr unsigned kWriteBufferSize = 65280;  // flushed at 65279 bytes

  CURL* easy = nullptr;
  const std::string* update_root = nullptr;  // the manager's; the file lies below it
  long start_seconds = 0, start_microseconds = 0;  // frame clock
  char file[256] = {};
  char url[256] = {};
  char post_data[256] = {};  // libcurl reads the posted data from here
  unsigned buffered = 0;
  char write_buffer[kWriteBufferSize];
  unsigned received = 0;
  unsigned id = 0;
  unsigned total = 0;  // as announced; 0 while unknown
  unsigned now = 0;    // as libcurl's progress reports it
  unsigned reported = 0;
  unsigned finished = 0;
  unsigned extra1 = 0, extra2 = 0;
  int attempts = 0;         // this one included
  bool write_failed = false;

  // Appends the buffer to the file ("ab+") and empties it; false when the
  // file cannot be written. Both open the file without following a symbolic
  // link below the update root.
  bool flush();
  // Truncates the file ("wb+") and empties the buffer; false when it cannot be created.
  bool clear_file();
};

class download_manager : public CProcessorBase {
 public:
  static constexpr int kMaxAttempts = 3;
  static constexpr unsigned kMaxTransfers = 1;
  static constexpr long kConnectTimeoutSeconds = 10;
  // A transfer below kLowSpeedBytes per second for kLowSpeedSeconds has stalled.
  static constexpr long kLowSpeedBytes = 1;
  static constexpr long kLowSpeedSeconds = 20;
  // Progress reports go out at most this often (frame clock): the rendering
  // thread takes one download package per frame.
  static constexpr long kReportIntervalUs = 100000;

  // update_root: the update tree ("<writable>/update/"); local paths must lie inside it.
  explicit download_manager(std::string update_root);
  ~download_manager() override;

  // Registers the thread, opens the "download" log, starts libcurl; non-zero
  // when libcurl cannot be initialised.
  int InitInstance() override;
  // Takes requests from queue 4 until the quit message 0xF0F0FEFE.
  int Run() override;
  int OnIdle(long count) override;
  // Leaves the thread table and deletes the object.
  int ExitInstance() override;
  // Reports every transfer.
  virtual void on_second_change();

  // 0x1003: decodes the request and queues it; a body that does not decode is
  // dropped with a warning. Other ids are ignored.
  int process_package(unsigned channel, unsigned id, const char* body, unsigned length);
  // Queues the request, or refuses a local path outside the update tree.
  int on_download_item(PHDR& header, CMessageBody* body);
  // Starts the first pending request: 1 when none is pending, else 0.
  int download_once();
  // Starts the request (a CDownloadItemRequest) at once, past the pending
  // list and beside a running transfer; a local path outside the update tree
  // is refused as on_download_item refuses it. A failed attempt is fetched
  // again from the front of the pending list. 0, or -1 for a null body.
  int curl_request(MSG_HDR& header, CMessageBody* body);

  // The pending requests and running transfers (this thread only).
  std::size_t pending_count() const { return pending_.size(); }
  std::size_t transfer_count() const { return transfers_.size(); }

 private:
  static size_t WriteDataCallback(char* data, size_t size, size_t count, void* transfer);
  static int download_progress(void* transfer, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t);

  // The request as a pending entry; null, reported ended, when its local
  // path lies outside the update tree.
  download_one* make_request(const CDownloadItemRequest& request);
  // Starts a transfer of the request, which it takes over.
  void start_transfer(download_one* request);
  curl_one* curl_new_instance();
  void curl_do_once();
  void onTransComplete(CURL* easy, CURLcode code);
  int process_curl_response(curl_one* transfer);
  int curl_restore(curl_one* transfer);
  // A transfer that will not be fetched again: its file emptied, reported ended.
  void give_up(curl_one* transfer, const char* why);
  // The report of a request that is not fetched at all.
  void refuse(const download_one& request, const char* why);
  // One CDownloadProgressNotify per running transfer.
  void report_download_state();
  // Posts one report package; a final report that finds the ring full is kept
  // and posted first when there is room again, a progress report is dropped.
  void report_download_state(CMessageBody* body, bool final_report);
  void post_held_reports();
  void check_timers();
  int init_libcurl();
  void clear_libcurl();
  bool inside_update_tree(const char* path) const;

  std::string update_root_;
  CURLM* multi_ = nullptr;
  std::list<curl_one*> transfers_;
  std::list<download_one*> pending_;
  long report_seconds_ = 0, report_microseconds_ = 0;
  CDownloadItemRequest request_;
  std::vector<char> report_buffer_;
  std::deque<std::vector<char>> held_reports_;
  unsigned wait_errors_ = 0;
};

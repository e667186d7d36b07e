#pragma once
// The player document's purchase records: the in-app purchase receipts kept
// in "iapcache.dat" until the game server confirms them, and the payment ids
// the server has reported.
#include <deque>
#include <list>
#include <memory>
#include <string>
#include <utility>

// One store receipt.
struct iap_cache {
  char receipt_id[36] = {};
  char product_id[36] = {};  // not kept in the file: empty for receipts read back
  std::unique_ptr<char[]> data;  // length bytes and a NUL
  unsigned length = 0;
  bool oversize_logged = false;  // its check request does not fit a send record
};

struct payment_state {
  // Seconds between re-sends of the unconfirmed receipts.
  static constexpr int kRecheckInterval = 60;
  // The payment ids remembered, newest last.
  static constexpr std::size_t kRememberedPayments = 64;

  std::list<iap_cache> receipts;
  int next_check = 0;  // frame-clock seconds; 0 while the list is empty
  // Payment id and the frame-clock seconds it was credited, oldest first.
  std::deque<std::pair<unsigned, int>> payments;
  // The last inner payment's time text and how many shared it.
  std::string last_inner_time;
  int inner_in_second = 0;
};

// The receipt file's text: "%d\n" the count, then per receipt "%s\n%d\n" with
// its id and data length, the data bytes and "\n".
std::string iap_file_text(const std::list<iap_cache>& receipts);
// The receipts of such a text, or false for a malformed one (nothing taken).
bool parse_iap_file(const std::string& text, std::list<iap_cache>* out);

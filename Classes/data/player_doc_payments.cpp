// The payment road: a purchase handed to the channel SDK, the store's inner
// payments, the receipts kept in "iapcache.dat" until the game server has
// checked them, and the server's payment notices with their confirmation.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "Classes/protocol/messages_payment.h"
#include "Classes/protocol/queue_record.h"
#include "Classes/runtime/PluginChannel.h"
#include "engine_ext/window_functions.h"
#include "message_queue/text_helpers.h"
#include "message_queue/thread_log.h"
#include "platform/engine/file_utils.h"

namespace {

constexpr unsigned MSGID_RECHARGE = 0x20A6;
constexpr unsigned MSGID_PLATFORM_RECHARGE = 0x20D2;
constexpr unsigned MSGID_PAY_CONFIRM = 0x210A;
constexpr unsigned MSGID_CHECK_IAP_RECEIPT = 0x220E;
constexpr int kMoneyIcon = 12902;

// Channels with rules of their own, and their words (UTF-8).
constexpr const char* kCurrencyChannel = "000020";
// Purchases on this channel also carry the pay server's number in the item's group field.
constexpr const char* kGroupChannel = "110004";
constexpr const char* kCurrencyWord = "\xE5\x85\x83\xE5\xAE\x9D";
constexpr const char* kMonthCardWord = "\xE5\xBC\xA0\xE6\x9C\x88\xE5\x8D\xA1";

// The bytes of a string field as the codec writes it: a 16-bit count, then
// the text and its NUL (the count alone for an empty text).
unsigned string_field_size(const char* text) {
  // "abc" takes 2 + 3 + 1 = 6 bytes, an empty text just 2.
  const std::size_t n = std::strlen(text);
  return unsigned(2 + (n ? n + 1 : 0));
}

}  // namespace

// ---- the receipt file ---------------------------------------------------------

std::string iap_file_text(const std::list<iap_cache>& receipts) {
  // One receipt "77" with the data "ab" gives "1\n77\n2\nab\n". The data is written by its length,
  // so it may itself contain newlines or NULs.
  std::string out = std::to_string(receipts.size()) + "\n";
  for (const iap_cache& r : receipts) {
    out += std::string(r.receipt_id) + "\n" + std::to_string(r.length) + "\n";
    out.append(r.data.get(), r.length);
    out += "\n";
  }
  return out;
}

namespace {

// The next line of text from *at on (without its "\n"); false when none is left.
bool next_line(const std::string& text, std::size_t* at, std::string* line) {
  // A last piece without a newline does not count as a line, and *at stays where it was, so a text
  // cut short is noticed.
  const std::size_t end = text.find('\n', *at);
  if (end == std::string::npos) return false;
  *line = text.substr(*at, end - *at);
  *at = end + 1;
  return true;
}

// A decimal number that fills the whole line.
bool whole_number(const std::string& line, unsigned long* out) {
  // Nine digits at most keep the value within 999999999, so stoul cannot overflow and the later
  // length + 1 cannot wrap.
  if (line.empty() || line.size() > 9 || line.find_first_not_of("0123456789") != std::string::npos) return false;
  *out = std::stoul(line);
  return true;
}

}  // namespace

bool parse_iap_file(const std::string& text, std::list<iap_cache>* out) {
  // Receipts gather in a local list and reach *out only at the end, so a failure halfway leaves
  // the caller's list unchanged.
  std::list<iap_cache> receipts;
  std::size_t at = 0;
  std::string line;
  unsigned long count = 0;
  if (!next_line(text, &at, &line) || !whole_number(line, &count)) return false;
  for (unsigned long i = 0; i < count; ++i) {
    unsigned long length = 0;
    std::string id;
    // 35 characters and the NUL just fill receipt_id; a longer id would be cut and no longer match
    // the server's answer.
    if (!next_line(text, &at, &id) || id.empty() || id.size() > 35) return false;
    if (!next_line(text, &at, &line) || !whole_number(line, &length)) return false;
    // Checks the claimed length against the bytes left before anything is allocated or copied. For
    // "1\n77\n2\nab\n" the data starts at 7 of 10 bytes: 3 are left, 3 are needed, and byte 9 is
    // the newline.
    if (text.size() - at < length + 1 || text[at + length] != '\n') return false;
    iap_cache& r = receipts.emplace_back();
    copy_field(r.receipt_id, id.c_str());
    r.length = unsigned(length);
    r.data.reset(new char[length + 1]);
    std::memcpy(r.data.get(), text.data() + at, length);
    r.data[length] = '\0';
    at += length + 1;
  }
  // Bytes left after the last receipt mean the count and the content disagree, so the whole text
  // is refused.
  if (at != text.size()) return false;
  *out = std::move(receipts);
  return true;
}

std::string player_doc::iap_file_path() { return engine::FileUtils::instance()->getWritablePath() + "iapcache.dat"; }

void player_doc::save_iap_data() {
  const std::string path = iap_file_path();
  // Binary mode keeps newlines as single bytes, which the stored lengths rely on. The file is
  // rewritten in full on each save.
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    LOG_ERROR("cannot write %s", path.c_str());
    return;
  }
  const std::string text = iap_file_text(pay.receipts);
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // fclose comes first in the test so that the file is closed even after a short write. Its result
  // counts too, since buffered bytes may fail only then.
  if (std::fclose(file) != 0 || !written) LOG_ERROR("writing %s failed", path.c_str());
}

void player_doc::load_iap_data() {
  const std::string path = iap_file_path();
  FILE* file = std::fopen(path.c_str(), "rb");
  // A file that cannot be opened is passed over quietly, as on a first run when none has been
  // saved.
  if (!file) return;
  std::string text;
  char block[4096];
  for (std::size_t n; (n = std::fread(block, 1, sizeof block, file)) > 0;) text.append(block, n);
  std::fclose(file);
  if (!parse_iap_file(text, &pay.receipts)) {
    LOG_WARN("%s is malformed (%u bytes); its receipts are not taken", path.c_str(), unsigned(text.size()));
    return;
  }
  // Sent again at the first re-check.
  if (!pay.receipts.empty()) pay.next_check = 1;
}

// ---- purchases -------------------------------------------------------------------

bool player_doc::fill_product_item(int recharge_id, const std::string& channel, product_item* item) const {
  const global_config_t& config = *singleton_t<global_config_t>::instance();
  // The recharge id is used directly as a row index. When it is out of range, the item is left
  // untouched.
  if (recharge_id < 0 || recharge_id >= int(config.recharge_count)) return false;
  const recharge_item& row = config.recharge_rows[recharge_id];
  *item = product_item();
  item->recharge_id = recharge_id;
  copy_field(item->product_name, row.name);
  copy_field(item->product_id, row.iap_key);
  item->price = row.rmb;
  item->amount = 1;
  item->level = item->level_copy = quick.m_level;
  copy_field(item->role_name, data.own.kernel.name[0] ? data.own.kernel.name : "none");
  item->uid = int(data.own.kernel.uid);
  item->pay_server = data.login.pay_server;
  item->pay_flag = data.login.pay_flag;
  std::snprintf(item->group_text, sizeof item->group_text, "group=%d", data.login.pay_server);
  copy_field(item->server_name, data.login.game_server_name);
  if (channel == kCurrencyChannel) {
    if (row.sp == 0) {
      // The price moves into the amount before it is set to 1: a row priced 30 becomes 30 units at
      // 1 each.
      item->amount = item->price;
      item->price = 1;
      copy_field(item->product_name, (std::string("0") + kCurrencyWord).c_str());
    } else if (row.sp == 1) {
      copy_field(item->product_name, kMonthCardWord);
    }
  } else if (channel == kGroupChannel) {
    item->group = data.login.pay_server;
  }
  if (const iap_channel_t* rewrite = config.get_current_iap_channel()) {
    // Done last, on the product id already copied from the row, so the channel's prefix change
    // affects only this purchase and not the shared table.
    replace_string(item->product_id, sizeof item->product_id, item->product_id, rewrite->prefix, rewrite->r);
  }
  return true;
}

void player_doc::recharge(int, int recharge_id) {
  PluginChannel* channel = PluginChannel::getInstance();
  product_item item;
  if (!fill_product_item(recharge_id, channel->getChannelId(), &item)) return;
  // A payment method set in pending_payment takes the place of the plain pay_product call. Either
  // way the item is local, so the pointer is valid only until this method returns.
  if (pending_payment) {
    (channel->*pending_payment)(&item);
  } else {
    channel->pay_product(&item);
  }
}

void player_doc::pay_inner(int a, int recharge_id) {
  LOG_INFO("pay_inner %d %d", a, recharge_id);
  const global_config_t& config = *singleton_t<global_config_t>::instance();
  const recharge_item* row =
      recharge_id >= 0 && recharge_id < int(config.recharge_count) ? &config.recharge_rows[recharge_id] : nullptr;
  // Rows without a store key, and ids outside the table, are left to the server as a plain
  // recharge request. Only rows with a key go on to make a receipt here.
  if (!row || !row->iap_key[0]) {
    CRechargeRequest request;
    request.arg1 = unsigned(a);
    request.arg2 = unsigned(recharge_id);
    PostServerMessage(int(MSGID_RECHARGE), &request, 1);
    return;
  }
  // Purchases of one second share the time text; their receipt ids differ.
  const std::string time_text = std::to_string(now());
  // The suffix is needed because on_iap_complete drops a receipt whose id is already listed. Two
  // purchases at second 500 get the ids "500" and "500-2"; the count starts again at 1 when the
  // second changes.
  pay.inner_in_second = time_text == pay.last_inner_time ? pay.inner_in_second + 1 : 1;
  pay.last_inner_time = time_text;
  const std::string id =
      pay.inner_in_second == 1 ? time_text : time_text + "-" + std::to_string(pay.inner_in_second);
  on_iap_complete(0, id.c_str(), row->iap_key, time_text.c_str(), unsigned(time_text.size()));
}

void player_doc::platform_recharge(const char* text) {
  CPlatformRechargeRequest request;
  copy_field(request.order, text ? text : "");
  PostServerMessage(int(MSGID_PLATFORM_RECHARGE), &request, 1);
}

// ---- receipts ---------------------------------------------------------------------

void player_doc::on_iap_complete(int failed, const char* receipt_id, const char* product_id, const char* bytes,
                                 unsigned size) {
  // Failed purchases, and those without an id or data, leave no trace in the list or the file.
  if (failed != 0 || !receipt_id || !bytes) return;
  char id[36];
  // The id passes through the same field copy as the stored ones, so an overlong id is compared in
  // the form in which it was kept.
  copy_field(id, receipt_id);
  for (const iap_cache& r : pay.receipts) {
    if (std::strcmp(r.receipt_id, id) == 0) return;
  }
  iap_cache& r = pay.receipts.emplace_back();
  copy_field(r.receipt_id, id);
  copy_field(r.product_id, product_id ? product_id : "");
  r.length = size;
  r.data.reset(new char[std::size_t(size) + 1]);
  std::memcpy(r.data.get(), bytes, size);
  r.data[size] = '\0';
  // One timer serves the whole list, so a new receipt also puts off the re-check of older ones:
  // added at 1000, the next is due at 1060.
  pay.next_check = now() + payment_state::kRecheckInterval;
  // Saved before sending, so the receipt is still in the file if the game ends before the answer
  // arrives.
  save_iap_data();
  check_iap_receipt(&r);
}

void player_doc::check_iap_receipt(iap_cache* receipt) {
  const unsigned body = string_field_size(receipt->receipt_id) + string_field_size(receipt->product_id) + 4;
  // The room is compared by subtraction because adding a very large length to body could wrap and
  // pass. For the id "77" and an empty product id, body is 5 + 2 + 4 = 11.
  if (receipt->length > protocol::kSendRecordBodyRoom - body) {
    if (!receipt->oversize_logged) {
      LOG_ERROR("receipt %s of %u bytes does not fit a request; it stays in the file", receipt->receipt_id,
                receipt->length);
    }
    // The receipt stays listed and comes back at each re-check, so the flag limits the log to one
    // entry per receipt and run.
    receipt->oversize_logged = true;
    return;
  }
  auto request = std::make_unique<CCheckIAPReceiptRequest>();
  copy_field(request->receipt_id, receipt->receipt_id);
  copy_field(request->product_id, receipt->product_id);
  request->length = receipt->length;
  std::memcpy(request->receipt, receipt->data.get(), receipt->length);
  PostServerMessage(int(MSGID_CHECK_IAP_RECEIPT), request.get(), 1);
}

void player_doc::check_uncomplete_iap_receipt() {
  // Zero means that nothing is waiting. Otherwise the whole list is sent again once the time is
  // reached, and the timer restarts before sending.
  if (pay.next_check == 0 || now() < pay.next_check) return;
  pay.next_check = now() + payment_state::kRecheckInterval;
  for (iap_cache& r : pay.receipts) check_iap_receipt(&r);
}

void player_doc::remove_iap_cache_item(const char* receipt_id) {
  for (auto it = pay.receipts.begin(); it != pay.receipts.end(); ++it) {
    if (std::strcmp(it->receipt_id, receipt_id) == 0) {
      pay.receipts.erase(it);
      // The erased iterator must not be advanced, so the loop has to end here. Ids are unique in
      // receipts added by on_iap_complete.
      break;
    }
  }
  if (pay.receipts.empty()) pay.next_check = 0;
  save_iap_data();
}

int player_doc::on_check_iap_receipt(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CCheckIAPReceiptResponse*>(body);
  // Any other result keeps the receipt, which is then sent again at the next re-check.
  if (msg->result == 0) remove_iap_cache_item(msg->receipt_id);
  return 0;
}

// ---- the server's payments ----------------------------------------------------------

int player_doc::on_recharge(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CRechargeResponse*>(body);
  // This answer is only logged. The totals change in on_pay_notify.
  if (msg->result == 0) LOG_INFO("on_recharge. money %d", int(msg->money));
  return 0;
}

int player_doc::on_pay_notify(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CPayNotify*>(body);
  for (const auto& p : pay.payments) {
    // A payment id still remembered is not credited again. The memory holds 64 ids, so the 65th
    // pushes out the oldest.
    if (p.first == msg->payment_id) return 0;
  }
  // Tested before the id is remembered, so a notice for another player leaves no entry behind.
  if (msg->uid != data.own.kernel.uid) return 0;
  pay.payments.emplace_back(msg->payment_id, now());
  if (pay.payments.size() > payment_state::kRememberedPayments) pay.payments.pop_front();
  LOG_INFO("on_recharge. money %d", int(msg->amount));
  data.own.kernel.recharge_total += msg->amount;
  economy_misc_word += msg->amount;
  // The icon shows amount and bonus together while the totals grow by the amount alone: 60 with a
  // bonus of 6 shows 66 and adds 60.
  show_image_message2(kMoneyIcon, int(msg->amount + msg->bonus), 0);
  CCNotifyAllMessageWnd(WM_PLAYER_DATA_CHANGED, long(data.own.kernel.uid), kCurrencies);
  // The confirmation goes out last, when the payment is already remembered and credited.
  CPayConfirmRequest confirm;
  confirm.payment_id = msg->payment_id;
  PostServerMessage(int(MSGID_PAY_CONFIRM), &confirm, 1);
  return 0;
}

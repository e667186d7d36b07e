#pragma once
// The game-server messages of currency recharges (after a channel payment, the
// platform recharge with an order text, the server's payment notice and its
// confirmation, the check of a store receipt) and of the hot update of
// configuration files (the list of changed files, the server's push of such a
// list, the contents of a file in chunks). A non-zero result of these is not
// shown to the player.
//
// The two hot-configuration requests use CGetDailyRewardStateRequest of the
// shop messages: 0x211a with 0 asks for the list, 0x211c with a file's index
// for that file.
#include "Classes/protocol/field_list.h"
#include "Classes/protocol/message_body.h"
#include "Classes/protocol/queue_record.h"
#include "Classes/protocol/records_items.h"

// 0x20a6: the two arguments of the inner payment in call order.
struct CRechargeRequest : CMessageBody {
  unsigned arg1 = 0, arg2 = 0;

  template <class F> void fields(F& f) {
    f.u32(arg1);
    f.u32(arg2);
  }
  DECLARE_MESSAGE(CRechargeRequest);
};

// 0x20a7.
struct CRechargeResponse : CMessageBody {
  unsigned result = 0;
  unsigned word1 = 0, word2 = 0;
  unsigned money = 0;  // logged as "on_recharge. money %d"
  unsigned word3 = 0;

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(word1);
    f.u32(word2);
    f.u32(money);
    f.u32(word3);
  }
  DECLARE_MESSAGE(CRechargeResponse);
};

// 0x20d2.
struct CPlatformRechargeRequest : CMessageBody {
  char order[36] = {};

  template <class F> void fields(F& f) { f.str(order); }
  DECLARE_MESSAGE(CPlatformRechargeRequest);
};

// 0x20d3.
struct CPlatformRechargeResponse : CMessageBody {
  unsigned result = 0;
  char text[36] = {};
  unsigned money = 0;  // added to the player's money counters
  unsigned bonus = 0;  // added to the amount shown to the player

  template <class F> void fields(F& f) {
    f.u32(result);
    f.str(text);
    f.u32(money);
    f.u32(bonus);
  }
  DECLARE_MESSAGE(CPlatformRechargeResponse);
};

// 0x2109: the server registered a payment; its id is echoed at once in
// CPayConfirmRequest.
struct CPayNotify : CMessageBody {
  unsigned payment_id = 0;
  unsigned uid = 0;
  unsigned amount = 0;
  unsigned bonus = 0;

  template <class F> void fields(F& f) {
    f.u32(payment_id);
    f.u32(uid);
    f.u32(amount);
    f.u32(bonus);
  }
  DECLARE_MESSAGE(CPayNotify);
};

// 0x210a.
struct CPayConfirmRequest : CMessageBody {
  unsigned payment_id = 0;

  template <class F> void fields(F& f) { f.u32(payment_id); }
  DECLARE_MESSAGE(CPayConfirmRequest);
};

// 0x210b.
struct CPayConfirmResponse : CMessageBody {
  unsigned result = 0;
  unsigned payment_id = 0;  // removed from the pending payments

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(payment_id);
  }
  DECLARE_MESSAGE(CPayConfirmResponse);
};

// 0x220e. The body holds up to 65280 receipt bytes, but it is sent in the
// application shell's send record, whose room for a body is
// protocol::kSendRecordBodyRoom: with both texts at 35 characters a receipt of
// kLongestReceiptInRecord bytes fits, one byte more is refused by the encoder
// (nothing is written past the room it is given).
struct CCheckIAPReceiptRequest : CMessageBody {
  static constexpr unsigned kReceiptCapacity = 65280;
  static constexpr unsigned kLongestReceiptInRecord = protocol::kSendRecordBodyRoom - 2 * (2 + 36) - 4;

  char receipt_id[36] = {};
  char product_id[36] = {};
  unsigned length = 0;
  char receipt[kReceiptCapacity] = {};

  template <class F> void fields(F& f) {
    f.str(receipt_id);
    f.str(product_id);
    f.u32(length);
    f.bytes(receipt, length);
  }
  DECLARE_MESSAGE(CCheckIAPReceiptRequest);
};

// 0x220f.
struct CCheckIAPReceiptResponse : CMessageBody {
  unsigned result = 0;
  char receipt_id[36] = {};  // on success the cached receipt with this id is removed
  char text[36] = {};

  template <class F> void fields(F& f) {
    f.u32(result);
    f.str(receipt_id);
    f.str(text);
  }
  DECLARE_MESSAGE(CCheckIAPReceiptResponse);
};

// 0x211b (the answer to 0x211a): per entry a file index (0 to 37; larger ones
// are ignored) and the signature of that file on the server.
struct CGetHotConfigFeatureResponse : CMessageBody {
  static constexpr unsigned kFileCapacity = 64;

  unsigned result = 0;
  char base[512] = {};  // kept for the following downloads
  unsigned short count = 0;
  simple_id_and_name files[kFileCapacity] = {};

  template <class F> void fields(F& f) {
    f.u32(result);
    f.str(base);
    f.array16(count, files);
  }
  DECLARE_MESSAGE(CGetHotConfigFeatureResponse);
};

// 0x211e: the server pushes a list of changed files.
struct CHotConfigFeatureNotify : CMessageBody {
  static constexpr unsigned kFileCapacity = 64;

  char base[512] = {};
  unsigned short count = 0;
  simple_id_and_name files[kFileCapacity] = {};
  unsigned delay = 0;  // seconds before the first file is asked for

  template <class F> void fields(F& f) {
    f.str(base);
    f.array16(count, files);
    f.u32(delay);
  }
  DECLARE_MESSAGE(CHotConfigFeatureNotify);
};

// 0x211d (the answer to 0x211c): one chunk of a file. The chunk length is
// refused when it runs past the body or beyond kChunkCapacity, the most that
// one package through the network thread's 65537-byte receive buffer can
// carry (65528 cipher bytes, less the cipher's 8, the 20-byte header and the
// five words).
struct CGetHotConfigContextResponse : CMessageBody {
  static constexpr unsigned kChunkCapacity = 65480;

  unsigned result = 0;
  unsigned file = 0;
  unsigned total = 0;   // size of the whole file
  unsigned offset = 0;  // of this chunk
  unsigned length = 0;
  char chunk[kChunkCapacity] = {};

  template <class F> void fields(F& f) {
    f.u32(result);
    f.u32(file);
    f.u32(total);
    f.u32(offset);
    f.u32(length);
    f.bytes(chunk, length);
  }
  DECLARE_MESSAGE(CGetHotConfigContextResponse);
};

#pragma once
// The bodies the client's own threads pass to each other: the rendering thread
// tells the network thread which server to connect and which user to stamp on
// packages, asks the download thread for files and the sound processor for
// sounds; the workers report connection state and progress back. They use the
// encoding of every server message. Of their ids only the heartbeat leaves the
// client.
#include <string>

#include "Classes/protocol/field_list.h"
#include "Classes/protocol/message_body.h"

enum : unsigned {
  MSGID_INTERNAL_SET_SERVER = 0xF0F0FE00,
  MSGID_INTERNAL_SET_USER = 0xF0F0FE01,
  MSGID_INTERNAL_RESET_SEQUENCE = 0xF0F0FE02,  // no body; the client never sends it
  MSGID_HEART_BEAT = 0xF0F0FE10,
  MSGID_INTERNAL_REPORT_STEP = 0xF0F0FE13,
  MSGID_INTERNAL_NET_STATE = 0xF0F0FE14,
  MSGID_DOWNLOAD_PROGRESS = 0xF0F0FE15,
  MSGID_NULL_MESSAGE = 0xF0F0FEFE,
  MSGID_DOWNLOAD_ITEM = 0x1003,  // on channel 5
  MSGID_SOUND_COMMAND = 0x111,   // on channel 0
};

// 0xF0F0FE00, rendering thread to network thread; the record's channel is the
// server kind.
struct CInternalSetServer : CMessageBody {
  unsigned server_kind = 0;  // 1 game server, 2 account server, 3 third server
  unsigned close_flag = 0;   // 0: connect the slot to the address; otherwise drop it
  char host[36] = {};        // dotted IPv4
  unsigned short port = 0;

  template <class F> void fields(F& f) {
    f.u32(server_kind);
    f.u32(close_flag);
    f.str(host);
    f.u16(port);
  }
  DECLARE_MESSAGE(CInternalSetServer);
};

// 0xF0F0FE01, rendering thread to network thread on channel 1, after a login
// or a role creation.
struct CInternalSetUser : CMessageBody {
  unsigned reserved = 0;  // 0, not read
  unsigned uid = 0;
  unsigned login_word1 = 0;  // the two further words of the login record
  unsigned login_word2 = 0;
  unsigned login_value = 0;  // the login value of the login answer

  template <class F> void fields(F& f) {
    f.u32(reserved);
    f.u32(uid);
    f.u32(login_word1);
    f.u32(login_word2);
    f.u32(login_value);
  }
  DECLARE_MESSAGE(CInternalSetUser);
};

// 0xF0F0FE10 to a server, framed like a request.
struct CRequestHeartBeat : CMessageBody {
  unsigned short zero = 0;

  template <class F> void fields(F& f) { f.u16(zero); }
  DECLARE_MESSAGE(CRequestHeartBeat);
};

// 0xF0F0FE10 from a server: its time, with which the client adjusts its clock.
struct CResponseHeartBeat : CMessageBody {
  unsigned short word1 = 0;
  unsigned short word2 = 0;
  unsigned server_time = 0;

  template <class F> void fields(F& f) {
    f.u16(word1);
    f.u16(word2);
    f.u32(server_time);
  }
  DECLARE_MESSAGE(CResponseHeartBeat);
};

// 0xF0F0FE13, network thread to rendering thread: receive progress of a slot.
struct CInternalReportStep : CMessageBody {
  unsigned reserved = 0;         // 0, not read
  unsigned declared_length = 0;  // of the package being received
  unsigned received = 0;         // bytes of it received so far
  unsigned rate = 0;             // read by no part of the client

  template <class F> void fields(F& f) {
    f.u32(reserved);
    f.u32(declared_length);
    f.u32(received);
    f.u32(rate);
  }
  DECLARE_MESSAGE(CInternalReportStep);
};

// 0xF0F0FE14, network thread to rendering thread: a slot's connection state.
struct CInternalNetState : CMessageBody {
  enum : unsigned { CONNECTED = 1, CONNECT_FAILED = 2, CLOSED = 3 };

  unsigned server_kind = 0;  // 1, 2, 3
  unsigned event = 0;        // CONNECTED, CONNECT_FAILED or CLOSED
  unsigned reserved = 0;     // 0

  template <class F> void fields(F& f) {
    f.u32(server_kind);
    f.u32(event);
    f.u32(reserved);
  }
  DECLARE_MESSAGE(CInternalNetState);
};

// 0xF0F0FE15, download thread to rendering thread, once per transfer and report.
struct CDownloadProgressNotify : CMessageBody {
  unsigned transfer_id = 0;  // the first word of its request
  unsigned finished = 0;     // 1 once the transfer's answer was processed
  unsigned total = 0;
  unsigned received = 0;
  unsigned received_since_last = 0;  // since the previous report of this transfer

  template <class F> void fields(F& f) {
    f.u32(transfer_id);
    f.u32(finished);
    f.u32(total);
    f.u32(received);
    f.u32(received_since_last);
  }
  DECLARE_MESSAGE(CDownloadProgressNotify);
};

// 0xF0F0FEFE: no fields. The rendering thread sends it to the network thread
// before quitting (channel 1), the sound front end to the sound processor when
// it stops (channel 0). It encodes to nothing, whatever the buffer.
struct CNullMessageBody : CMessageBody {
  static constexpr const char* kName = "CNullMessageBody";

  int encode(char* buf, unsigned int& len) override;
  int decode(const char* buf, unsigned int len) override;
  unsigned encoded_size() const { return 0; }
  std::string describe() const { return "CNullMessageBody{}"; }
};

// 0x1003 on channel 5, rendering thread to download thread.
struct CDownloadItemRequest : CMessageBody {
  unsigned transfer_id = 0;
  char url[256] = {};
  char post_data[256] = {};   // empty: a plain fetch
  char local_path[256] = {};
  char note[36] = {};         // not read by the download thread
  unsigned kept1 = 0;         // both kept with the transfer
  unsigned kept2 = 0;

  template <class F> void fields(F& f) {
    f.u32(transfer_id);
    f.str(url);
    f.str(post_data);
    f.str(local_path);
    f.str(note);
    f.u32(kept1);
    f.u32(kept2);
  }
  DECLARE_MESSAGE(CDownloadItemRequest);
};

enum : unsigned {
  SOUND_PLAY_MUSIC = 1,
  SOUND_STOP_MUSIC = 2,
  SOUND_PLAY_EFFECT = 3,
  SOUND_STOP_EFFECT = 4,
  SOUND_STOP_ALL_EFFECT = 5,
  SOUND_PRELOAD_EFFECT = 8,
  SOUND_RELEASE_EFFECT = 9,
  SOUND_RELEASE_ALL = 10,
  SOUND_PLAY_EFFECT2 = 11,
};

// The file extension of a sound file-format index: "wav", "mp3", "ogg"; null
// for any other index.
const char* sound_format_extension(unsigned format);

// 0x111 on channel 0, sound front end to sound processor. The named makers are
// the commands as the front end sends them.
struct CSoundCmd : CMessageBody {
  unsigned command = 0;
  int sound_id = 0;     // -1: the processor ignores the command
  unsigned format = 0;  // file-format index
  unsigned flag = 0;

  static CSoundCmd play_music(int id, bool loop);
  static CSoundCmd stop_music(unsigned release);
  static CSoundCmd play_effect(int id, bool loop);
  static CSoundCmd stop_effect(int id);
  static CSoundCmd stop_all_effect();
  static CSoundCmd preload_effect(int id);
  static CSoundCmd release_effect(int id);
  static CSoundCmd release_all();
  static CSoundCmd play_effect2(int id);

  template <class F> void fields(F& f) {
    f.u32(command);
    f.u32(sound_id);
    f.u32(format);
    f.u32(flag);
  }
  DECLARE_MESSAGE(CSoundCmd);
};

// Defined for internal use; the client never sends or receives them.
struct CInternalLoginRequest : CMessageBody {
  char text1[36] = {};
  char text2[36] = {};

  template <class F> void fields(F& f) {
    f.str(text1);
    f.str(text2);
  }
  DECLARE_MESSAGE(CInternalLoginRequest);
};

struct CInternalLoginResponse : CMessageBody {
  unsigned words[5] = {};

  template <class F> void fields(F& f) { f.fixed(words); }
  DECLARE_MESSAGE(CInternalLoginResponse);
};

struct CInternalLoginUseSignature : CMessageBody {
  unsigned word1 = 0;
  unsigned word2 = 0;

  template <class F> void fields(F& f) {
    f.u32(word1);
    f.u32(word2);
  }
  DECLARE_MESSAGE(CInternalLoginUseSignature);
};

// The server report has one layout both ways: u32; str[36]; u32; u32.
struct CSSServerReportRequest : CMessageBody {
  unsigned word1 = 0;
  char text[36] = {};
  unsigned word2 = 0, word3 = 0;

  template <class F> void fields(F& f) { f.u32(word1); f.str(text); f.u32(word2); f.u32(word3); }
  DECLARE_MESSAGE(CSSServerReportRequest);
};

struct CSSServerReportResponse : CMessageBody {
  unsigned word1 = 0;
  char text[36] = {};
  unsigned word2 = 0, word3 = 0;

  template <class F> void fields(F& f) { f.u32(word1); f.str(text); f.u32(word2); f.u32(word3); }
  DECLARE_MESSAGE(CSSServerReportResponse);
};

#pragma once
// The login record: who logs in where. The player document holds two, the
// pending record that the login operations fill and whose state word drives
// the connection machine, and the active record, a copy taken at a successful
// login or registration and completed from the answer (screens read the uid,
// the account name and the server name there). Texts are NUL-terminated within
// their fields.
#include <cstddef>
#include <cstring>

struct login_info {
  // The reset values of the words that are not 0.
  static constexpr int kNoLoginValue = 0x7FFFFFFF;

  char account_server_ip[36];
  unsigned short account_server_port;
  short account_server_tries;  // account servers tried so far
  char third_server_ip[36];
  unsigned short third_server_port;
  int server_id;                // the chosen game server, line 1 of the account file
  int pay_server;               // pending record: a copy of the server id; active: the login answer's pay server
  int pay_flag;                 // active: non-zero selects the store's special payment call
  int role_create_time;
  char game_server_ip[36];
  unsigned short game_server_port;
  char game_server_name[36];    // shown to the channel SDK
  char account_name[64];        // user id + "_" + channel id
  char extra_text[36];          // line 4 of the account file
  char user_id[64];             // the channel account's user id
  char pass_text[36];           // sent with a registration
  char second_text[36];
  int guest_flag;
  int role_kind;                // chosen on role creation
  char role_name[36];           // typed on role creation
  char channel_id[36];          // the store channel
  int login_time;               // frame-clock seconds of the successful login
  int data_time;                // the login time, copied when the own player data arrives
  unsigned uid;
  unsigned extra_word1, extra_word2;  // sent to the network thread with the uid; nothing sets them
  int login_value;
  int net_state;                // the connection state (meaningful in the pending record)
  int reconnect_deadline;       // login time + 30 s
  int auto_login;               // log in as soon as the game server connects

  // Zeroes the record; login value 0x7FFFFFFF, guest and auto-login flags 1.
  void reset();
  // account_name := "%s_%s" of user id and channel id, cut to its field.
  // False (and the name cut) when the whole name does not fit.
  bool make_account_name();
};

// Copies at most `length` bytes of text (stopping at a NUL) into a fixed
// field, cut to its size - 1 bytes, and NUL-terminates it; a null text gives
// the empty text. True when nothing was cut.
bool copy_field(char* field, std::size_t size, const char* text, std::size_t length);
template <std::size_t N>
bool copy_field(char (&field)[N], const char* text) {
  return copy_field(field, N, text, text ? std::strlen(text) : 0);
}
template <std::size_t N>
bool copy_field(char (&field)[N], const char* text, std::size_t length) {
  return copy_field(field, N, text, length);
}

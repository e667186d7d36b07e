#pragma once
// The TCP layer of the base library: numbered client connections that connect
// with a time-out, are polled together in one wait, hand what they receive to
// a callback and send by number. One thread owns a manager and everything in
// it. Connection ids are (type << 24) | index. The manager logs through the
// calling thread's log.
#include <poll.h>

#include <cstdint>
#include <map>
#include <vector>

#include "message_queue/socket_functions.h"
#include "message_queue/tcp_socket.h"

class CConnectionManager {
 public:
  // Called for each connection that had something to read in a poll, with
  // all its buffered bytes: sets consumed to the bytes it took (they are then
  // dropped from the buffer). A negative result says the stream is broken
  // beyond repair: the manager closes the connection and names it as the
  // poll's failed connection.
  typedef int (*recv_callback)(void* context, unsigned& id, char* data, unsigned length, unsigned& consumed);
  // Called for each id in order until it returns non-zero.
  typedef int (*enum_callback)(void* context, int id);

  static constexpr int kDefaultTimeOut = 10;         // seconds
  static constexpr int kDefaultConnectTimeOut = 30;  // seconds
  static constexpr int kReconnectTimeOutMs = 100;
  static constexpr long kPollWaitNanoseconds = 100000;

  static unsigned make_id(unsigned char type, unsigned short index) { return (unsigned(type) << 24) | index; }

  CConnectionManager() = default;
  // shut_down()
  ~CConnectionManager();
  CConnectionManager(const CConnectionManager&) = delete;
  CConnectionManager& operator=(const CConnectionManager&) = delete;

  // The connection under id: the existing one, or a new unconnected one.
  CTCPConnection* add_server(unsigned id);
  // Deletes the connection (closing its socket) and its entry; an unknown id
  // changes nothing.
  void remove_server(unsigned id);
  // Stores the server and local addresses in the entry of (type, index) and
  // connects it non-blocking within the connect time-out. 0, or -1 for a
  // failed connect and for an id that was never added (nothing connected).
  // local_address null: any.
  int connect_server(unsigned char type, unsigned short index, uint32_t address, unsigned short port,
                     const char* local_address, unsigned short local_port);

  // One poll: every connected socket is waited on for at most wait_ns
  // nanoseconds (100 us unless the caller waits by itself); each
  // that is ready receives (recv_data) and, with a callback, is offered its
  // buffered bytes, also after a receive error. Connections that are not
  // connected are named as failed (with auto-connect, reconnected first).
  // Returns how many connections were offered bytes; get_last_error_server()
  // names the last failed one in id order.
  int recv(recv_callback callback, void* context, long wait_ns = kPollWaitNanoseconds);
  // Waits until a connected socket or the extra descriptor (-1: none) is
  // readable, for at most timeout_ms; nothing is received. True when the wait
  // ended early.
  bool wait_readable(int extra_fd, int timeout_ms);
  // The socket's send_data result; 0 (nothing sent) for an id without a
  // connection.
  int send(unsigned id, const char* data, unsigned length);
  int send(unsigned char type, unsigned short index, const char* data, unsigned length) {
    return send(make_id(type, index), data, length);
  }

  CTCPConnection* get_connection(unsigned id);
  CTCPConnection* get_connection(unsigned char type, unsigned short index) {
    return get_connection(make_id(type, index));
  }
  // The id that failed in the last recv, or -1.
  int get_last_error_server() const { return last_error_server_; }

  void set_time_out(int seconds) { time_out_ = seconds; }
  void set_connect_time_out(int seconds) { connect_time_out_ = seconds; }
  void enable_auto_connect(bool on) { auto_connect_ = on; }
  // Lets refresh reconnect the entry when it has been silent for the time-out.
  void enable_idle_check(unsigned id, bool on);

  // Reconnects an entry whose socket is not connected, within 100 ms: 0, or
  // -1 for a failed reconnect, an unknown id or a connected socket.
  int ensure_connection(unsigned id);
  // Reconnects, within 100 ms each, every entry whose socket is down or which
  // has been silent for the time-out with its idle check on. Each such id is
  // written into timed_out, and into ok or failed by the outcome, at the
  // entry's position in id order (null arrays are skipped).
  void refresh(unsigned* timed_out, unsigned* ok, unsigned* failed);
  void enum_server(enum_callback fn, void* context);
  // Deletes every connection.
  void shut_down();

 private:
  struct stConnectionDetail {
    CTCPConnection* connection = nullptr;
    uint32_t address = 0;  // network order
    unsigned short port = 0;
    uint32_t local_address = 0;  // network order, 0 for any
    unsigned short local_port = 0;
    bool idle_check = false;
    long last_active = 0;  // monotonic seconds of the last connect or data
  };

  // Reconnects an entry within timeout_ms: the connect's result.
  int reconnect(stConnectionDetail& entry, int timeout_ms);

  std::map<unsigned, stConnectionDetail> servers_;
  int time_out_ = kDefaultTimeOut;
  int connect_time_out_ = kDefaultConnectTimeOut;
  bool auto_connect_ = true;
  int last_error_server_ = -1;
  // The poll's sets, kept so that polling allocates nothing once they grew.
  std::vector<pollfd> poll_set_;
  std::vector<unsigned> poll_ids_;
};

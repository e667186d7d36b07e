#pragma once
// A non-blocking IPv4 TCP socket with a fixed receive buffer and a fixed send
// backlog: a client, a listening socket, or one that took over an accepted
// descriptor; and a connection: a socket with the address it belongs to.
// Socket calls return 0 or one of the negative codes below; after -3 and
// -6 from receiving the socket is closed, after -6 from sending its status is
// "failed". No allocation happens while sending or receiving.
#include <sys/select.h>

#include <cstdint>

enum socket_result : int {
  SOCKET_OK = 0,
  SOCKET_NOT_CONNECTED = -1,  // or the wrong state for the call
  SOCKET_RECV_FULL = -2,      // the receive buffer is full and nothing was consumed
  SOCKET_PEER_CLOSED = -3,
  SOCKET_BACKLOG_FULL = -4,   // the data was dropped; the backlog is unchanged
  SOCKET_BAD_ARGUMENT = -5,
  SOCKET_ERROR = -6,
};

class CTCPSocket {
 public:
  static constexpr unsigned kReceiveBufferSize = 65537;
  static constexpr unsigned kSendBacklogSize = 65536;

  enum socket_status : int { STATUS_CLOSED = 0, STATUS_OPENED = 1, STATUS_CONNECTED = 2, STATUS_SEND_FAILED = 3 };

  CTCPSocket() = default;
  // Wraps a connected descriptor, as accept_fd does; a descriptor it cannot
  // take leaves the socket closed.
  explicit CTCPSocket(int fd);
  // Closes an open descriptor.
  ~CTCPSocket();
  CTCPSocket(const CTCPSocket&) = delete;
  CTCPSocket& operator=(const CTCPSocket&) = delete;

  // Closes any open descriptor and creates a stream socket; with a local
  // address, sets address reuse and binds to it (port 0: any). Client kind,
  // status opened, buffers emptied. 0, or -1 (the socket closed again).
  int open_as_client(const char* local_address, unsigned short local_port);
  // Closes any open descriptor and listens on the dotted local address (null:
  // any) and port (0: one the system picks), with address reuse, a backlog of
  // 15 and the non-blocking flag; status opened. 0, or -1 (the socket closed).
  int open_as_server(unsigned short port, const char* address);
  // Takes over an accepted descriptor (closing any open one first): non-blocking,
  // client kind, status connected, buffers empty. 0, or -1 for a negative
  // descriptor or one that cannot be made non-blocking (it is then closed).
  int accept_fd(int fd);
  // Adds a connected descriptor to a select set: 0. A socket in another state
  // is closed and gives -1. A descriptor that a select set cannot hold
  // (FD_SETSIZE and above) gives -1 and leaves the set and the socket alone.
  int add_fd_set(fd_set* set);
  // Whether the descriptor is in the set that select left.
  bool is_fd_ready(const fd_set* set) const;

  // Connects an opened client socket (connect_nonblock): on success the socket
  // is left non-blocking when asked (blocking otherwise), buffers empty,
  // status connected; 0. Any failure closes the socket once: -1.
  int connect_to(uint32_t address, unsigned short port, bool non_blocking, int timeout_ms);
  // The same with a dotted IPv4 text; -1 for a null or undotted text (which
  // leaves the socket as it was).
  int connect_to(const char* address, unsigned short port, bool non_blocking, int timeout_ms);

  // Reads what the socket has into the free space of the receive buffer: 0
  // (also when it filled the buffer), -1 not connected, -2 when the buffer was
  // already full of unconsumed bytes, -3 the peer closed, -6 a socket error.
  // The bytes buffered before a -3 or -6 stay readable.
  int recv_data();
  // Sends the backlog first, then the data; what the socket does not take
  // waits in the backlog (0). -5 null data or length 0, -1 not connected, -4
  // the data does not fit behind the backlog (dropped, backlog unchanged), -6
  // a socket error or a send that would have to tear the data (status failed).
  int send_data(const char* data, unsigned length);

  char* get_recv_buffer() { return recv_buffer_; }
  unsigned get_recv_length() const { return recv_write_ - recv_read_; }
  // Copies the first n buffered bytes to out (when not null) and drops them;
  // the rest moves to the front. n above the buffered count takes them all.
  void fetch(char* out, unsigned n);
  // Bytes waiting in the send backlog.
  unsigned get_send_backlog() const { return send_write_ - send_read_; }

  // Closes the descriptor (0 is a descriptor too); status closed. Buffered
  // received bytes stay readable until the next open.
  void close_socket();
  int get_fd() const { return fd_; }
  // 1 a client or accepted socket, 0 otherwise.
  int get_kind() const { return kind_; }
  int get_status() const { return status_; }

 private:
  void empty_buffers();
  // Appends to the backlog, moving its unsent bytes to the front when the
  // data does not fit behind them; false (nothing changed) when it cannot fit.
  bool append_backlog(const char* data, unsigned length);
  // Sends what the socket takes: the bytes sent, or -1 with errno set.
  long send_some(const char* data, unsigned length);

  int kind_ = 0;  // 1 a client socket
  int fd_ = -1;
  int status_ = STATUS_CLOSED;
  unsigned recv_read_ = 0;
  unsigned recv_write_ = 0;
  char recv_buffer_[kReceiveBufferSize];
  unsigned send_read_ = 0;
  unsigned send_write_ = 0;
  char send_backlog_[kSendBacklogSize];
};

// A socket and the server it connects to, or the peer it accepted.
class CTCPConnection {
 public:
  CTCPConnection() = default;
  // Wraps an accepted descriptor and reads its peer's address.
  explicit CTCPConnection(int fd);

  // Sets the server address (network order) and port: 0.
  int initialize(uint32_t address, unsigned short port);
  // open_as_client(local address, local port), then connect to the server.
  int connect_to(const char* local_address, unsigned short local_port, bool non_blocking, int timeout_ms);
  int connect_to(const char* local_address, bool non_blocking, int timeout_ms) {
    return connect_to(local_address, 0, non_blocking, timeout_ms);
  }

  // The socket listens on the dotted local address and port (open_as_server).
  int listen_on(unsigned short port, const char* address) { return socket_.open_as_server(port, address); }

  CTCPSocket& get_socket() { return socket_; }
  uint32_t get_ip() const { return address_; }
  unsigned short get_port() const { return port_; }

 private:
  CTCPSocket socket_;
  uint32_t address_ = 0;
  unsigned short port_ = 0;
};

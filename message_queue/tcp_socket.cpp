/*
 * Moves bytes between a stream descriptor and two fixed arrays, without waiting in the send and
 * receive calls. A socket is opened and connected, or taken over by accept_fd, and status_ decides
 * what is then allowed: sending and receiving need STATUS_CONNECTED. Incoming bytes gather in
 * recv_buffer_ until fetch drops them. Outgoing bytes that the kernel does not take wait in
 * send_backlog_, which is retried only by the next send_data. CTCPConnection adds the remote
 * address to such a socket.
 */
#include "message_queue/tcp_socket.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "message_queue/socket_functions.h"

CTCPSocket::CTCPSocket(int fd) { accept_fd(fd); }

void CTCPSocket::empty_buffers() {
  recv_read_ = recv_write_ = 0;
  send_read_ = send_write_ = 0;
}

CTCPSocket::~CTCPSocket() { close_socket(); }

// Can be called repeatedly: fd_ becomes -1, so the same number is not closed twice. The buffer
// positions stay as they are, which keeps received bytes readable.
void CTCPSocket::close_socket() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  status_ = STATUS_CLOSED;
}

namespace {

constexpr int kListenBacklog = 15;

// Address reuse and a bind to the dotted local address and port: 0 or -1.
int bind_local(int fd, const char* local_address, unsigned short local_port) {
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_port = htons(local_port);
  uint32_t address = 0;
  if (ip_string_to_addr(local_address, &address) != 0) return -1;
  local.sin_addr.s_addr = address;
  const int reuse = 1;
  // Address reuse has to be set before bind to have an effect on it. On failure the descriptor
  // stays open, and the caller closes it.
  if (setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse) != 0) return -1;
  return bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0 ? 0 : -1;
}

}  // namespace

int CTCPSocket::open_as_client(const char* local_address, unsigned short local_port) {
  close_socket();
  // Not inherited by programs this process starts: a closed connection closes.
  fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd_ < 0) return -1;
  // Without a local address there is no bind: local_port is ignored and the system picks the port
  // at connect time.
  if (local_address && bind_local(fd_, local_address, local_port) != 0) {
    close_socket();
    return -1;
  }
  kind_ = 1;
  status_ = STATUS_OPENED;
  empty_buffers();
  return 0;
}

int CTCPSocket::open_as_server(unsigned short port, const char* address) {
  close_socket();
  // Kind 0 makes connect_to refuse a listening socket, which shares STATUS_OPENED with a client
  // that is ready to connect.
  kind_ = 0;
  fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd_ < 0) return -1;
  if (bind_local(fd_, address ? address : "0.0.0.0", port) != 0 || listen(fd_, kListenBacklog) != 0 ||
      set_non_block(fd_) != 0) {
    close_socket();
    return -1;
  }
  status_ = STATUS_OPENED;
  empty_buffers();
  return 0;
}

int CTCPSocket::accept_fd(int fd) {
  // Handing in the descriptor already held must not close it, or the code below would adopt a
  // closed number. A different one, even a negative one, ends the current connection.
  if (fd != fd_) close_socket();
  if (fd < 0) return -1;
  fd_ = fd;
  if (set_non_block(fd_) != 0) {
    close_socket();
    return -1;
  }
  kind_ = 1;
  status_ = STATUS_CONNECTED;
  empty_buffers();
  return 0;
}

int CTCPSocket::add_fd_set(fd_set* set) {
  // FD_SET on a descriptor of FD_SETSIZE or more would write outside the set, so the range is
  // tested first.
  if (!set || fd_ < 0 || fd_ >= FD_SETSIZE) return -1;
  // A listening socket is closed here too, because its status stays STATUS_OPENED.
  if (status_ != STATUS_CONNECTED) {
    close_socket();
    return -1;
  }
  FD_SET(fd_, set);
  return 0;
}

bool CTCPSocket::is_fd_ready(const fd_set* set) const {
  return set && fd_ >= 0 && fd_ < FD_SETSIZE && FD_ISSET(fd_, set);
}

int CTCPSocket::connect_to(uint32_t address, unsigned short port, bool non_blocking, int timeout_ms) {
  if (kind_ != 1 || status_ != STATUS_OPENED || fd_ < 0) return -1;
  sockaddr_in server{};
  server.sin_family = AF_INET;
  server.sin_port = htons(port);
  server.sin_addr.s_addr = address;
  // On failure fd_ is only forgotten: a second close could hit an unrelated descriptor that has
  // meanwhile received the same number.
  if (connect_nonblock(fd_, reinterpret_cast<sockaddr*>(&server), sizeof server, timeout_ms) != 0) {
    fd_ = -1;  // connect_nonblock closed it
    status_ = STATUS_CLOSED;
    return -1;
  }
  // connect_nonblock put back the blocking mode the socket was created with, so the flag has to be
  // set again when asked for.
  if (non_blocking && set_non_block(fd_) != 0) {
    close_socket();
    return -1;
  }
  empty_buffers();
  status_ = STATUS_CONNECTED;
  return 0;
}

int CTCPSocket::connect_to(const char* address, unsigned short port, bool non_blocking, int timeout_ms) {
  uint32_t parsed = 0;
  if (ip_string_to_addr(address, &parsed) != 0) return -1;
  return connect_to(parsed, port, non_blocking, timeout_ms);
}

int CTCPSocket::recv_data() {
  if (status_ != STATUS_CONNECTED || fd_ < 0) return SOCKET_NOT_CONNECTED;
  if (recv_read_ == recv_write_) recv_read_ = recv_write_ = 0;
  bool received = false;
  for (;;) {
    // The full test must come before recv: a read of length 0 returns 0, which would look like a
    // closed peer. With 65000 bytes buffered, at most 537 more are read; the call that fills the
    // buffer returns SOCKET_OK, and the next one without a fetch returns SOCKET_RECV_FULL.
    if (recv_write_ == kReceiveBufferSize) {
      // A buffer that this call filled is the caller's to consume first; one
      // that was full already means the caller consumes nothing.
      if (recv_read_ == 0) return received ? SOCKET_OK : SOCKET_RECV_FULL;
      std::memmove(recv_buffer_, recv_buffer_ + recv_read_, recv_write_ - recv_read_);
      recv_write_ -= recv_read_;
      recv_read_ = 0;
    }
    // Never waits, whatever mode the descriptor is in.
    const ssize_t got = recv(fd_, recv_buffer_ + recv_write_, kReceiveBufferSize - recv_write_, MSG_DONTWAIT);
    if (got > 0) {
      recv_write_ += static_cast<unsigned>(got);
      received = true;
      continue;
    }
    if (got == 0) {
      close_socket();
      return SOCKET_PEER_CLOSED;
    }
    if (errno == EINTR) continue;
    // The socket is drained. This is also the result when nothing arrived, so SOCKET_OK does not
    // promise new bytes; get_recv_length tells.
    if (errno == EAGAIN || errno == EWOULDBLOCK) return SOCKET_OK;
    close_socket();
    return SOCKET_ERROR;
  }
}

void CTCPSocket::fetch(char* out, unsigned n) {
  const unsigned buffered = get_recv_length();
  if (buffered == 0) return;
  if (n > buffered) n = buffered;
  if (out) std::memcpy(out, recv_buffer_ + recv_read_, n);
  // get_recv_buffer returns the start of the array, so unread bytes must begin at index 0. With 10
  // buffered and n = 4, the last 6 move down; the ranges may overlap, hence memmove. Pointers into
  // the buffer then see other bytes.
  std::memmove(recv_buffer_, recv_buffer_ + recv_read_ + n, buffered - n);
  recv_read_ = 0;
  recv_write_ = buffered - n;
}

long CTCPSocket::send_some(const char* data, unsigned length) {
  for (;;) {
    // A peer that went away must not raise SIGPIPE: it is a socket error here.
    const ssize_t sent = send(fd_, data, length, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent > 0) return sent;
    // Reported as a full socket, so that the loops in send_data stop instead of retrying without
    // progress.
    if (sent == 0) {
      errno = EAGAIN;
      return -1;
    }
    if (errno != EINTR) return -1;
  }
}

bool CTCPSocket::append_backlog(const char* data, unsigned length) {
  // Moves the unsent bytes only when the end of the array is too near. With positions 30000 and
  // 60000 and 10000 new bytes, 5536 are free behind; the 30000 unsent bytes move to the front and
  // the new end is 40000.
  if (length > kSendBacklogSize - send_write_) {
    const unsigned unsent = send_write_ - send_read_;
    if (length > kSendBacklogSize - unsent) return false;
    std::memmove(send_backlog_, send_backlog_ + send_read_, unsent);
    send_read_ = 0;
    send_write_ = unsent;
  }
  std::memcpy(send_backlog_ + send_write_, data, length);
  send_write_ += length;
  return true;
}

int CTCPSocket::send_data(const char* data, unsigned length) {
  if (!data || length == 0) return SOCKET_BAD_ARGUMENT;
  if (status_ != STATUS_CONNECTED || fd_ < 0) return SOCKET_NOT_CONNECTED;
  // Older bytes must leave first, or the peer would receive the stream out of order. While some
  // remain, new data goes behind them and is not sent directly.
  while (send_read_ < send_write_) {
    const long sent = send_some(send_backlog_ + send_read_, send_write_ - send_read_);
    if (sent < 0) {
      if (errno != EAGAIN && errno != EWOULDBLOCK) {
        status_ = STATUS_SEND_FAILED;
        return SOCKET_ERROR;
      }
      return append_backlog(data, length) ? SOCKET_OK : SOCKET_BACKLOG_FULL;
    }
    send_read_ += static_cast<unsigned>(sent);
  }
  send_read_ = send_write_ = 0;
  for (unsigned done = 0; done < length;) {
    const long sent = send_some(data + done, length - done);
    if (sent >= 0) {
      done += static_cast<unsigned>(sent);
      continue;
    }
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      // Only the unsent tail is stored. Of 100000 bytes, if the socket takes 40000, the other
      // 60000 fit; if it takes 20000, 80000 exceed the 65536 and the stream is broken. If it takes
      // none, the data is refused whole and the connection stays usable.
      if (append_backlog(data + done, length - done)) return SOCKET_OK;
      if (done == 0) return SOCKET_BACKLOG_FULL;
    }
    // An error, or a head that went out without its tail: the stream is torn.
    status_ = STATUS_SEND_FAILED;
    return SOCKET_ERROR;
  }
  return SOCKET_OK;
}

// If the peer's address cannot be read, or is not IPv4, the address and port stay 0 while the
// socket itself remains usable.
CTCPConnection::CTCPConnection(int fd) : socket_(fd) {
  sockaddr_in peer{};
  socklen_t length = sizeof peer;
  if (socket_.get_fd() >= 0 && getpeername(socket_.get_fd(), reinterpret_cast<sockaddr*>(&peer), &length) == 0 &&
      peer.sin_family == AF_INET) {
    initialize(peer.sin_addr.s_addr, ntohs(peer.sin_port));
  }
}

int CTCPConnection::initialize(uint32_t address, unsigned short port) {
  address_ = address;
  port_ = port;
  return 0;
}

// Opening closes any earlier descriptor, so the same object can connect again to its stored
// address.
int CTCPConnection::connect_to(const char* local_address, unsigned short local_port, bool non_blocking,
                               int timeout_ms) {
  if (socket_.open_as_client(local_address, local_port) != 0) return -1;
  return socket_.connect_to(address_, port_, non_blocking, timeout_ms);
}

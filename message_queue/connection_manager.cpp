/*
 * Keeps numbered TCP connections in one ordered map and connects, polls, repairs and sends on
 * them. An id must be added before connect_server can use it; that call records the addresses
 * which later reconnects reuse. recv gathers the connected sockets into a poll set, fills the
 * buffers of the ready ones and lets a callback say how many bytes to drop. The last_active times
 * set there and on each successful connect are what refresh measures silence against. The map owns
 * the connections, so a pointer handed out ends with remove_server or shut_down.
 */
#include "message_queue/connection_manager.h"

#include <time.h>

#include "message_queue/thread_log.h"

namespace {

// Idle times are measured on a clock that no change of the wall clock moves.
long monotonic_seconds() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long>(now.tv_sec);
}

// The dotted text of an address, for log lines.
struct address_text {
  explicit address_text(uint32_t address) {
    if (ip_addr_to_string(address, text, sizeof text) != 0) text[0] = '\0';
  }
  char text[16];
};

}  // namespace

CConnectionManager::~CConnectionManager() { shut_down(); }

CTCPConnection* CConnectionManager::add_server(unsigned id) {
  // The lookup creates a missing entry with a null connection, which the next line fills. The
  // other methods use entry.connection unchecked and depend on this.
  stConnectionDetail& entry = servers_[id];
  if (!entry.connection) entry.connection = new CTCPConnection();
  return entry.connection;
}

void CConnectionManager::remove_server(unsigned id) {
  auto it = servers_.find(id);
  if (it == servers_.end()) return;
  // The map holds a plain pointer, so erasing the entry alone would leak the connection.
  delete it->second.connection;
  servers_.erase(it);
}

void CConnectionManager::shut_down() {
  for (auto& [id, entry] : servers_) delete entry.connection;
  // With the map emptied, the destructor can run this again after an explicit call without
  // deleting twice.
  servers_.clear();
}

CTCPConnection* CConnectionManager::get_connection(unsigned id) {
  auto it = servers_.find(id);
  return it == servers_.end() ? nullptr : it->second.connection;
}

void CConnectionManager::enable_idle_check(unsigned id, bool on) {
  auto it = servers_.find(id);
  if (it != servers_.end()) it->second.idle_check = on;
}

int CConnectionManager::connect_server(unsigned char type, unsigned short index, uint32_t address,
                                       unsigned short port, const char* local_address, unsigned short local_port) {
  // Type 2 and index 5 give the id 0x02000005, so map order sorts by type first, then by index.
  auto it = servers_.find(make_id(type, index));
  if (it == servers_.end()) return -1;
  stConnectionDetail& entry = it->second;
  entry.address = address;
  entry.port = port;
  // Zero stands for any local address: reconnect then passes null to connect_to instead of a text.
  entry.local_address = 0;
  if (local_address) ip_string_to_addr(local_address, &entry.local_address);
  entry.local_port = local_port;
  // The connection keeps the server address itself, and reconnect relies on that, passing only the
  // local side again.
  entry.connection->initialize(address, port);
  const address_text host(address);
  // The member is in seconds and connect_to takes milliseconds: the default 30 becomes 30000.
  if (entry.connection->connect_to(local_address, local_port, true, connect_time_out_ * 1000) != 0) {
    LOG_ERROR("connect to server(%s:%d) fail!", host.text, port);
    return -1;
  }
  LOG_NOTICE("connect to server(%s:%d) ok!", host.text, port);
  entry.last_active = monotonic_seconds();
  return 0;
}

int CConnectionManager::reconnect(stConnectionDetail& entry, int timeout_ms) {
  address_text local(entry.local_address);
  const int rc = entry.connection->connect_to(entry.local_address ? local.text : nullptr, entry.local_port, true,
                                              timeout_ms);
  // A failed attempt leaves the old time, so an idle entry is still overdue at the next refresh.
  if (rc == 0) entry.last_active = monotonic_seconds();
  return rc;
}

int CConnectionManager::ensure_connection(unsigned id) {
  auto it = servers_.find(id);
  if (it == servers_.end()) return -1;
  stConnectionDetail& entry = it->second;
  CTCPSocket& socket = entry.connection->get_socket();
  // A connected socket is answered with -1 too, so 0 means that this call made a new connection.
  if (socket.get_status() == CTCPSocket::STATUS_CONNECTED) return -1;
  const address_text host(entry.connection->get_ip());
  const int port = entry.connection->get_port();
  LOG_WARN("connection to (%d) ip(%s) port(%d) status(%d), so reconnect!", static_cast<int>(id), host.text, port,
           socket.get_status());
  if (reconnect(entry, kReconnectTimeOutMs) != 0) {
    LOG_WARN("connect to server(%s:%d) fail!", host.text, port);
    return -1;
  }
  LOG_NOTICE("connect to server(%s:%d) ok!", host.text, port);
  return 0;
}

int CConnectionManager::recv(recv_callback callback, void* context, long wait_ns) {
  last_error_server_ = -1;
  poll_set_.clear();
  poll_ids_.clear();
  for (auto& [id, entry] : servers_) {
    CTCPSocket& socket = entry.connection->get_socket();
    if (socket.get_fd() >= 0 && socket.get_status() == CTCPSocket::STATUS_CONNECTED) {
      poll_set_.push_back(pollfd{socket.get_fd(), POLLIN, 0});
      poll_ids_.push_back(id);
      continue;
    }
    // The id is reported even when the reconnect below succeeds. The new connection is not in this
    // round's poll set; it joins at the next recv.
    last_error_server_ = static_cast<int>(id);
    if (auto_connect_) ensure_connection(id);
  }
  // The whole wait goes into the nanosecond field, so wait_ns must be from 0 to 999999999;
  // otherwise ppoll fails and recv returns 0.
  const timespec wait{0, wait_ns};
  if (ppoll(poll_set_.data(), poll_set_.size(), &wait, nullptr) <= 0) return 0;

  int offered = 0;
  for (size_t i = 0; i < poll_set_.size(); ++i) {
    if (poll_set_[i].revents == 0) continue;
    unsigned id = poll_ids_[i];
    // A callback earlier in this loop may have removed the server, so the id is looked up again
    // instead of keeping pointers from the first loop.
    auto it = servers_.find(id);
    if (it == servers_.end()) continue;
    CTCPConnection& connection = *it->second.connection;
    CTCPSocket& socket = connection.get_socket();
    const address_text host(connection.get_ip());
    const int rc = socket.recv_data();
    if (rc < 0) {
      LOG_WARN("connection recv data occur a error, server(%s:%d) code (%d)!", host.text, connection.get_port(),
               rc);
      last_error_server_ = static_cast<int>(id);
    }
    it->second.last_active = monotonic_seconds();
    if (callback) {
      // Starting at 0 means that a callback which finds only part of a message drops nothing and
      // sees those bytes again later.
      unsigned consumed = 0;
      if (callback(context, id, socket.get_recv_buffer(), socket.get_recv_length(), consumed) < 0) {
        LOG_WARN("connection data cannot be read on, server(%s:%d) closed!", host.text, connection.get_port());
        socket.close_socket();
        // The callback takes id by reference and may have changed it; poll_ids_ still holds the
        // number that was polled.
        last_error_server_ = static_cast<int>(poll_ids_[i]);
      } else if (consumed > 0) {
        socket.fetch(nullptr, consumed);
      }
    }
    ++offered;
  }
  return offered;
}

bool CConnectionManager::wait_readable(int extra_fd, int timeout_ms) {
  poll_set_.clear();
  for (auto& [id, entry] : servers_) {
    CTCPSocket& socket = entry.connection->get_socket();
    if (socket.get_fd() >= 0 && socket.get_status() == CTCPSocket::STATUS_CONNECTED) {
      poll_set_.push_back(pollfd{socket.get_fd(), POLLIN, 0});
    }
  }
  if (extra_fd >= 0) poll_set_.push_back(pollfd{extra_fd, POLLIN, 0});
  // A negative time-out would make poll wait without end, so it is turned into an immediate check.
  return poll(poll_set_.data(), poll_set_.size(), timeout_ms < 0 ? 0 : timeout_ms) > 0;
}

int CConnectionManager::send(unsigned id, const char* data, unsigned length) {
  CTCPConnection* connection = get_connection(id);
  return connection ? connection->get_socket().send_data(data, length) : 0;
}

void CConnectionManager::refresh(unsigned* timed_out, unsigned* ok, unsigned* failed) {
  const long now = monotonic_seconds();
  size_t position = 0;
  for (auto& [id, entry] : servers_) {
    // The position counts skipped entries too, so each array needs a slot for every entry. With
    // three entries of which only the second is down, only slot 1 is written.
    const size_t at = position++;
    const bool down = entry.connection->get_socket().get_status() != CTCPSocket::STATUS_CONNECTED;
    // With a time-out of 10, an entry last active at second 100 is due from second 110. A time-out
    // of 0 or less turns the idle test off, but not the reconnecting of sockets that are down.
    const bool idle = entry.idle_check && time_out_ > 0 && now - entry.last_active >= time_out_;
    if (!down && !idle) continue;
    LOG_WARN("server id(h[%d],l[%d]) timeout! reconnecting...", int(id >> 16), int(id & 0xFFFF));
    if (timed_out) timed_out[at] = id;
    const address_text host(entry.connection->get_ip());
    if (reconnect(entry, kReconnectTimeOutMs) == 0) {
      LOG_NOTICE("connect to server(%s:%d) ok!", host.text, entry.connection->get_port());
      if (ok) ok[at] = id;
    } else {
      LOG_WARN("connect to server(%s:%d) failed!", host.text, entry.connection->get_port());
      if (failed) failed[at] = id;
    }
  }
}

void CConnectionManager::enum_server(enum_callback fn, void* context) {
  if (!fn) return;
  for (auto& [id, entry] : servers_) {
    // The loop still stands on this entry, so the callback must not remove it.
    if (fn(context, static_cast<int>(id)) != 0) return;
  }
}

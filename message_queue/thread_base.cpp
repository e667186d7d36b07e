/*
 * Runs an object on its own POSIX thread and gives it message queues. AfxBeginThread creates the
 * thread, and thread_entry calls InitInstance, Run and ExitInstance in turn. start_gate_ holds the
 * new thread back until its id and state are recorded. state_ goes from kNotStarted to kJoinable
 * to kReleased, and whoever makes the last step, join or the destructor, settles the pthread. The
 * message calls pass straight to queues_.
 */
#include "message_queue/thread_base.h"

#include <cerrno>
#include <cstdio>
#include <new>

#include "message_queue/thread_log.h"
#include "message_queue/thread_table.h"

CThreadBase::~CThreadBase() {
  remove_thread(this);
  // The exchange lets one party alone release the thread, as a second pthread_join on the same id
  // is undefined. An object deleted on its own thread, as ExitInstance may do, is detached because
  // a thread cannot join itself; otherwise this waits until the thread ends.
  if (state_.exchange(kReleased) == kJoinable) {
    if (pthread_equal(thread_, pthread_self())) {
      pthread_detach(thread_);
    } else {
      pthread_join(thread_, nullptr);
    }
  }
  for (char*& block : owned_ring_) {
    delete[] block;
    block = nullptr;
  }
}

int CThreadBase::InitInstance() {
  // The thread still runs without a slot, but nothing it logs goes anywhere.
  if (add_thread(this) < 0) std::fprintf(stderr, "thread table full: thread %p cannot log\n", static_cast<void*>(this));
  // Success even without a slot, because any other value makes thread_entry skip Run.
  return 0;
}

int CThreadBase::Run() { return 0; }
int CThreadBase::PreTranslateMessage(CMSG*) { return 0; }
int CThreadBase::PumpMessageN() { return 0; }
int CThreadBase::OnIdle(long) { return 1; }
int CThreadBase::IsIdleMessage(CMSG*) { return 1; }

int CThreadBase::ExitInstance() {
  remove_thread(this);
  return 0;
}

int CThreadBase::PeekMessageN(int type, tagPackage* package, int reserved, unsigned flags) {
  return queues_.PeekMessageN(type, package, reserved, flags);
}

int CThreadBase::PostInnerMessageN(const void* data, unsigned n) {
  return PostMessageN(CMessageQueue::INNER, data, n);
}

int CThreadBase::PostClientMessageN(const void* data, unsigned n) {
  return PostMessageN(CMessageQueue::CLIENT, data, n);
}

int CThreadBase::PostServerMessageN(const void* data, unsigned n) {
  return PostMessageN(CMessageQueue::SERVER, data, n);
}

int CThreadBase::PostMessageN(int type, const void* data, unsigned n) { return queues_.PostMessageN(type, data, n); }

int CThreadBase::DispatchMessageN(unsigned, unsigned, char*, unsigned) { return 0; }
int CThreadBase::TranslateMessageN(CMSG*) { return 0; }
void CThreadBase::stop() {}

int CThreadBase::InstallMessageQueue(int type, unsigned size, char* buffer) {
  // Also guards owned_ring_, which is indexed by type - 1 below.
  if (type < CMessageQueue::INNER || type > CMessageQueue::SERVER) return QUEUE_BAD_ARGUMENT;
  if (size == 0) size = type == CMessageQueue::INNER ? kDefaultInnerSize : kDefaultQueueSize;
  char* owned = nullptr;
  if (!buffer) {
    owned = new (std::nothrow) char[size];
    if (!owned) return QUEUE_BAD_ARGUMENT;
    buffer = owned;
  }
  // The old ring is freed only after queues_ has accepted the new one, so a failed install leaves
  // the previous ring allocated.
  if (queues_.Install(type, buffer, size) != QUEUE_OK) {
    delete[] owned;
    return QUEUE_BAD_ARGUMENT;
  }
  delete[] owned_ring_[type - 1];
  // Null for a caller's buffer, which is therefore not freed here; the caller keeps its ownership.
  owned_ring_[type - 1] = owned;
  return QUEUE_OK;
}

int CThreadBase::SetMessageQueueFlag(uint32_t set, uint32_t clear) { return queues_.ModifyFlag(set, clear); }

int CThreadBase::join() {
  if (pthread_equal(thread_, pthread_self())) return EDEADLK;
  int expected = kJoinable;
  // Returns 0 at once if the thread was not started or was already released, even while another
  // caller still waits in pthread_join.
  if (!state_.compare_exchange_strong(expected, kReleased)) return 0;
  return pthread_join(thread_, nullptr);
}

void* thread_entry(void* argument) {
  auto* object = static_cast<CThreadBase*>(argument);
  // Wait until the starter has recorded the thread: join, the table and the
  // destructor all rely on the id.
  { std::lock_guard<std::mutex> recorded(object->start_gate_); }
  // A failed InitInstance skips Run, but ExitInstance still follows, so its cleanup must cope with
  // a partial start.
  if (object->InitInstance() == 0) object->Run();
  object->ExitInstance();  // may delete the object
  return nullptr;
}

int AfxBeginThread(CThreadBase* object) {
  int rc = EINVAL;
  if (object) {
    std::lock_guard<std::mutex> gate(object->start_gate_);
    int expected = CThreadBase::kNotStarted;
    // Nothing here sets the state back to kNotStarted after a start, so an object runs one thread
    // in its life, even after join. A failed pthread_create leaves the state alone, and the start
    // can be tried again.
    if (object->state_.load() != expected) {
      rc = EBUSY;
    } else {
      pthread_attr_t attributes;
      pthread_attr_init(&attributes);
      pthread_attr_setscope(&attributes, PTHREAD_SCOPE_SYSTEM);
      pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_JOINABLE);
      pthread_t id;
      rc = pthread_create(&id, &attributes, thread_entry, object);
      pthread_attr_destroy(&attributes);
      if (rc == 0) {
        object->thread_ = id;
        object->state_.store(CThreadBase::kJoinable);
        return 0;  // the gate opens here; the object is the thread's from now on
      }
    }
  }
  LOG_ERROR("AfxBeginThread: no thread started for %p, error %d", static_cast<void*>(object), rc);
  return rc;
}

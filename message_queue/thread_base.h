#pragma once
// The thread object every worker derives from: its five typed rings, the hooks
// its thread runs, and the start of a thread for it (AfxBeginThread).
#include <pthread.h>

#include <atomic>
#include <mutex>

#include "message_queue/message_queue.h"

// The message type of the hooks that take one; nothing builds one.
struct CMSG;

class CThreadBase {
 public:
  // Default ring sizes for InstallMessageQueue with size 0.
  static constexpr unsigned kDefaultInnerSize = 1048576;
  static constexpr unsigned kDefaultQueueSize = 4194304;

  CThreadBase() = default;
  // Frees the ring memory the object allocated and leaves the thread table.
  // A started thread that nobody joined is joined here, or detached when the
  // object deletes itself on its own thread (a worker's ExitInstance).
  virtual ~CThreadBase();
  CThreadBase(const CThreadBase&) = delete;
  CThreadBase& operator=(const CThreadBase&) = delete;

  // Registers the calling thread with this object in the thread table; 0
  // (with a full table the thread runs unregistered, said on standard error).
  virtual int InitInstance();
  virtual int Run();
  virtual int PreTranslateMessage(CMSG* message);
  virtual int PumpMessageN();
  virtual int OnIdle(long count);
  virtual int IsIdleMessage(CMSG* message);
  // Removes this object from the thread table; 0.
  virtual int ExitInstance();
  virtual int PeekMessageN(int type, tagPackage* package, int reserved, unsigned flags);
  virtual int PostInnerMessageN(const void* data, unsigned n);
  virtual int PostClientMessageN(const void* data, unsigned n);
  virtual int PostServerMessageN(const void* data, unsigned n);
  virtual int PostMessageN(int type, const void* data, unsigned n);
  virtual int DispatchMessageN(unsigned message, unsigned channel, char* data, unsigned length);
  virtual int TranslateMessageN(CMSG* message);
  virtual void stop();

  // Gives the ring of a type (1..5) size bytes: 0 means 1 MiB for the inner
  // ring and 4 MiB for the others. With a null buffer the object allocates the
  // block and owns it (a block it owned for that type before is freed); a
  // caller's buffer stays the caller's. 0, or 1 for a bad type or size or a
  // failed allocation.
  int InstallMessageQueue(int type, unsigned size, char* buffer);
  int SetMessageQueueFlag(uint32_t set, uint32_t clear);
  CMessageQueue& queues() { return queues_; }

  // Waits for the object's thread to end: pthread_join's result, 0 when no
  // thread was started or it was joined already.
  int join();
  // The id of the thread started for this object; 0 before.
  pthread_t thread_id() const { return thread_; }

 private:
  friend int AfxBeginThread(CThreadBase* object);
  friend void* thread_entry(void* object);
  enum thread_state : int { kNotStarted, kJoinable, kReleased };

  pthread_t thread_ = 0;
  CMessageQueue queues_;
  char* owned_ring_[5] = {};  // by type - 1
  std::atomic<int> state_{kNotStarted};
  // Held by the starter until the thread id is recorded; the new thread passes
  // through it before it runs any hook.
  std::mutex start_gate_;
};

// Starts a joinable thread of system scope that records nothing until its id
// is stored, then runs InitInstance, Run when that returned 0, and in every
// case ExitInstance. The object is not deleted by the thread. 0 when the
// thread runs; otherwise the error number (EINVAL for a null object, EBUSY for
// an object started before, pthread_create's code), also written to the
// calling thread's log.
int AfxBeginThread(CThreadBase* object);

// The plain mutex that guards the writes to the thread table.
class CThreadLock {
 public:
  void Lock() { mutex_.lock(); }
  void Unlock() { mutex_.unlock(); }

 private:
  std::mutex mutex_;
};

class CThreadHelper {
 public:
  static pthread_t get_thread_id() { return pthread_self(); }
};

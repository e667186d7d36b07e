#pragma once
// The process-wide table of 32 entries that maps operating-system thread ids to
// thread objects, so that code finds the processor (and the log) of the thread
// it runs on. Writes take the table's lock; lookups take none.
#include <pthread.h>

class CThreadBase;

constexpr int kThreadTableSize = 32;

// Registers the calling thread with the object: the slot index 0..31, or -1
// when every slot is taken (or the object is null).
int add_thread(CThreadBase* object);
// Clears the slot of a thread id; an id not in the table changes nothing.
void remove_thread(pthread_t thread_id);
// Clears every slot that holds the object (a registered object that never ran
// a thread of its own has no id to look for).
void remove_thread(CThreadBase* object);
// The object registered for the calling thread, or null.
CThreadBase* get_thread();

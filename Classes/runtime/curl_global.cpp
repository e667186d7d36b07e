/*
 * Runs curl_global_init once; each later call returns that first result.
 */
#include "Classes/runtime/curl_global.h"

#include <mutex>

CURLcode curl_global_once() {
  static std::once_flag once;
  static CURLcode result = CURLE_OK;
  std::call_once(once, [] { result = curl_global_init(CURL_GLOBAL_ALL); });
  return result;
}

#pragma once
// libcurl's global set-up, done once per process by whichever thread needs
// libcurl first (the download thread or the channel's session check); it is
// never undone while other threads may use libcurl.
#include <curl/curl.h>

CURLcode curl_global_once();

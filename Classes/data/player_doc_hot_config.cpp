// The configuration hot update: the digest lists of the game server (the
// answer to the login's list request and the server's pushes), the fetch of
// each changed table in chunks, the write into the update tree, and the reload
// once the queue is empty.
//
// A chunk that does not fit the table being fetched (another table, no first
// chunk yet, another total, bytes past the end) is refused and ends that
// table's fetch, as a chunk the server failed does; a table whose bytes do not
// give the digest its list announced is not written. Either way the packaged
// (or earlier) table stays in force.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "Classes/protocol/messages_payment.h"
#include "Classes/protocol/messages_shop.h"
#include "Classes/runtime/CEnvHelper.h"
#include "engine_ext/window_functions.h"
#include "message_queue/md5.h"
#include "message_queue/thread_log.h"
#include "platform/engine/file_utils.h"

namespace {

constexpr unsigned MSGID_GET_HOT_CONFIG_CONTEXT = 0x211C;
constexpr unsigned WM_CONFIG_RELOADED = 1346;

void hot_config_timer(int window, long id, unsigned long, long) {
  singleton_t<player_doc>::instance()->onTimer(window, id);
}

// The tables whose loaders keep no digest: the configuration's record stays
// empty, so the file's digest is taken as it resolves now.
bool keeps_no_digest(int index) {
  static const int kWithout[] = {config_file_index("control_table.xml"), config_file_index("jewellery_table.xml"),
                                 config_file_index("server_table.xml"), config_file_index("goods_exchange.xml")};
  for (int i : kWithout) {
    if (i == index) return true;
  }
  return false;
}

// The digest text of the table as it resolves now (update tree first); empty
// when it cannot be read.
std::string resolved_digest(const global_config_t& config, int index) {
  engine::FileUtils* files = engine::FileUtils::instance();
  std::vector<unsigned char> bytes;
  if (!files->getFileData(files->fullPathForFilename(config.base_dir() + config_file_table[index]), bytes)) return {};
  char digest[33];
  return md5_string(bytes.data(), digest, bytes.size());
}

}  // namespace

void player_doc::get_hot_config_context(int index) {
  CGetDailyRewardStateRequest request;
  request.arg = unsigned(index);
  hot.fetching = index;
  PostServerMessage(int(MSGID_GET_HOT_CONFIG_CONTEXT), &request, 1);
}

void player_doc::onTimer(int window, long id) {
  if (id != hot_config_state::kTimer) return;
  CCKillTimer(window, id);
  get_next_hot_config_context();
}

void player_doc::get_next_hot_config_context() {
  if (!hot.queue.empty()) {
    get_hot_config_context(hot.queue.front());
    return;
  }
  engine::FileUtils::instance()->purgeCachedEntries();
  singleton_t<global_config_t>::instance()->reload();
  check_me_state(true);
  hot.in_progress = 0;
  CCNotifyAllMessageWnd(WM_CONFIG_RELOADED, 0, 0);
}

void player_doc::take_hot_list(const simple_id_and_name* files, unsigned count) {
  const global_config_t& config = *singleton_t<global_config_t>::instance();
  for (unsigned i = 0; i < count; ++i) {
    if (files[i].id >= unsigned(config_file_count)) continue;
    const int index = int(files[i].id);
    const std::string kept = keeps_no_digest(index) ? resolved_digest(config, index) : config.file_states[index].md5;
    if (kept == files[i].name) continue;
    copy_field(hot.announced[index], files[i].name);
    hot.queue.push_back(index);
    LOG_NOTICE("hot file feature. %s", config_file_table[index]);
  }
}

int player_doc::on_get_hotconfig_feature(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CGetHotConfigFeatureResponse*>(body);
  if (msg->result == 0) take_hot_list(msg->files, msg->count);
  if (hot.queue.empty()) return 0;
  hot.in_progress = 1;
  hot.update_text = msg->base;
  hot.start_time = now();
  CCSetTimer(0, hot_config_state::kTimer, hot_config_state::kListDelay, hot_config_timer);
  return 0;
}

int player_doc::on_hot_config_change(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CHotConfigFeatureNotify*>(body);
  take_hot_list(msg->files, msg->count);
  if (hot.queue.empty()) return 0;
  hot.update_text = msg->base;
  hot.in_progress = 1;
  hot.start_time = now() + int(msg->delay);
  LOG_INFO("hotfile update, delay %ds, file amount %d", int(msg->delay), int(hot.queue.size()));
  const unsigned long long ms = 1000ull * msg->delay;
  CCSetTimer(0, hot_config_state::kTimer, ms > 0xFFFFFFFFu ? 0xFFFFFFFFu : unsigned(ms), hot_config_timer);
  return 0;
}

void player_doc::end_hot_fetch() {
  hot.chunk.reset();
  hot.chunk_size = 0;
  hot.fetching = -1;
}

int player_doc::on_get_hotconfig_context(PHDR&, CMessageBody* body) {
  const auto* msg = static_cast<const CGetHotConfigContextResponse*>(body);
  if (msg->result != 0) {
    LOG_WARN("hot file %u: the server failed the chunk (%u); the update stops", msg->file, msg->result);
    end_hot_fetch();
    return 0;
  }
  const char* refusal = nullptr;
  if (hot.fetching < 0 || msg->file != unsigned(hot.fetching)) {
    refusal = "not the table being fetched";
  } else if (msg->offset == 0 && msg->total > hot_config_state::kLargestTable) {
    refusal = "a table too large";
  } else if (msg->offset != 0 && !hot.chunk) {
    refusal = "a first chunk past offset 0";
  } else if (msg->offset != 0 && msg->total != hot.chunk_size) {
    refusal = "another total";
  } else if (uint64_t(msg->offset) + msg->length > msg->total) {
    refusal = "bytes past the total";
  }
  if (refusal) {
    LOG_WARN("hot file chunk of %u (total %u, offset %u, length %u) refused: %s; the update stops", msg->file,
             msg->total, msg->offset, msg->length, refusal);
    end_hot_fetch();
    return 0;
  }
  if (msg->offset == 0) {
    hot.chunk.reset(new char[msg->total + 1]);
    hot.chunk[msg->total] = '\0';
    hot.chunk_size = msg->total;
  }
  std::memcpy(hot.chunk.get() + msg->offset, msg->chunk, msg->length);
  if (msg->offset + msg->length == hot.chunk_size) complete_hot_table(hot.fetching);
  return 0;
}

void player_doc::complete_hot_table(int index) {
  const char* name = config_file_table[index];
  char digest[33];
  md5_string(hot.chunk.get(), digest, hot.chunk_size);
  if (std::strcmp(digest, hot.announced[index]) != 0) {
    LOG_WARN("hot file %s: its bytes give %s, the list announced %s; not written", name, digest,
             hot.announced[index]);
  } else {
    const std::string path = CEnvHelper().get_download_path() + "etc/" + name;
    FILE* file = std::fopen(path.c_str(), "wb+");
    if (!file) {
      LOG_WARN("hot file %s: cannot open %s", name, path.c_str());
    } else {
      const bool written = std::fwrite(hot.chunk.get(), 1, hot.chunk_size, file) == hot.chunk_size;
      const bool closed = std::fclose(file) == 0;
      if (written && closed) {
        LOG_NOTICE("update hot file success. %s", name);
      } else {
        // A cut file would shadow the packaged one.
        std::remove(path.c_str());
        LOG_WARN("hot file %s: writing %s failed", name, path.c_str());
      }
    }
  }
  end_hot_fetch();
  for (auto it = hot.queue.begin(); it != hot.queue.end(); ++it) {
    if (*it == index) {
      hot.queue.erase(it);
      break;
    }
  }
  get_next_hot_config_context();
}

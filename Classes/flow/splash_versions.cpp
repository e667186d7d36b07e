// The start-up scene's road up to the downloads: the channel SDK's results,
// the environment check that reconciles the packaged and the downloaded version
// tables, the version check with the account server and the update boxes.
#include <cstdio>
#include <cstring>
#include <utility>

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "Classes/flow/splashlayer.h"
#include "Classes/protocol/internal_messages.h"
#include "Classes/protocol/messages_login.h"
#include "Classes/runtime/AppShell.h"
#include "Classes/runtime/CEnvHelper.h"
#include "Classes/runtime/PluginChannel.h"
#include "Classes/runtime/phone_helpers.h"
#include "Classes/ui/boxes/CMessagebox.h"
#include "Classes/ui/templates/CCUITemplate.h"
#include "message_queue/package_header.h"
#include "message_queue/singleton.h"
#include "message_queue/text_helpers.h"
#include "message_queue/thread_log.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/label_ttf.h"
#include "platform/engine/process_exit.h"
#include "platform/engine/sprite.h"

namespace {

// Ids from here up are files to download; lower ones carry other data, such as the application
// version or the address prefix.
constexpr int kFirstDataFile = 10;

constexpr const char* kVersionTable = "version_table.xml";
// Written into the download tree by check_env, which tests only whether it exists; the versions
// themselves are read from kVersionTable.
constexpr const char* kMarkerTable = "etc/version_table1.xml";
constexpr const char* kExitPageChannel = "000084";
constexpr const char* kDefaultChannelCode = "tarvo";

// Results of the channel SDK the scene acts on.
enum : int {
  kLoginSucceeded = 2,
  kLoginFailed = 5,
  kLoginCancelled = 6,
  kExitPage = 12,
  kAppResult = 100,
  kRecheck = 102
};

// The account server's connection slot in the network thread's reports.
constexpr unsigned kVersionCheckAnswer = 0x1004;
constexpr unsigned kAccountSlot = 2;
// The server type of the account servers in the server table.
constexpr short kAccountServerType = 2;

global_config_t* config() { return singleton_t<global_config_t>::instance(); }
player_doc* doc() { return singleton_t<player_doc>::instance(); }

// An entry that is absent counts as version 0.
int version_of(int id) {
  const auto& table = config()->version_table;
  auto it = table.find(id);
  return it == table.end() ? 0 : it->second.v;
}

std::string package_etc() { return engine::FileUtils::instance()->getAssetsRoot() + "etc/"; }
std::string download_path() { return CEnvHelper().get_download_path(); }

// A directory or file part of a server entry that must stay inside the update
// tree: not empty, not absolute, no ".." part.
bool safe_part(const char* part) {
  if (!part || !*part || *part == '/') return false;
  // Goes through the part piece by piece between slashes: "a/../b" is refused at its second piece,
  // while a name like "a..b" passes because only a whole ".." piece counts.
  for (const char* p = part; *p;) {
    const char* end = std::strchr(p, '/');
    const std::size_t n = end ? std::size_t(end - p) : std::strlen(p);
    if (n == 2 && p[0] == '.' && p[1] == '.') return false;
    if (!end) break;
    p = end + 1;
  }
  return true;
}

}  // namespace

// Reads both version tables just to learn the local application and shown versions. The table is
// emptied after each read and stays empty at the end; check_env loads it again for the real
// comparison.
void SplashLayer::load_config() {
  global_config_t* c = config();
  c->init("etc/");
  phase_ = kIdle;
  step_ = 0;
  if (c->load_version_table(kVersionTable, package_etc().c_str())) {
    local_app_version_ = version_of(kVersionApplication);
    local_shown_version_ = version_of(kVersionShown);
  }
  c->version_table.clear();
  // Read second, so the downloaded versions replace the packaged ones whenever that table loads.
  if (c->load_version_table(kVersionTable, (download_path() + "etc/").c_str())) {
    local_app_version_ = version_of(kVersionApplication);
    local_shown_version_ = version_of(kVersionShown);
  }
  c->version_table.clear();
}

// ---- channel results -----------------------------------------------------------

void SplashLayer::on_channel_result(int code, int count) {
  PluginChannel* channel = PluginChannel::getInstance();
  LOG_INFO("CCM_CHANNEL_ACTIONRESULT w %d, l%d, channel %s", code, count, channel->getChannelId().c_str());
  switch (code) {
    case kLoginSucceeded:
      // Remembered for kAppResult, which on one channel retries the login only while this is still
      // false.
      logged_in_ = true;
      channel->showToolBar(1);
      if (!developer_test_) SetTimer(kTimerVersion, 30);
      break;
    case kLoginFailed:
      retry_login();
      break;
    case kLoginCancelled:
      // A cancelled login is asked for again at once and does not count towards kLoginRetries.
      channel->login();
      break;
    case kExitPage:
      engine::end_and_exit(0);
      break;
    case kAppResult:
      // On this channel the result is treated as a failed login until one has succeeded, and is
      // ignored afterwards. Elsewhere it toggles the exit question: the first result opens the
      // box, the next one closes it.
      if (channel->getChannelId() == kExitPageChannel) {
        if (!logged_in_) retry_login();
      } else if (message_box_) {
        close_message_box();
      } else {
        open_message_box(text(kTextExitQuestion), 1);
      }
      break;
    case kRecheck:
      SetTimer(kTimerEnvironment, 30);
      break;
    default:
      break;
  }
}

void SplashLayer::retry_login() {
  // The limit is shared by failed logins and the exit-page channel's results, and the count is not
  // reset here; once it is used up, further failures do nothing.
  if (login_retries_ >= kLoginRetries) return;
  ++login_retries_;
  const std::string why = PluginChannel::getInstance()->getErrorMsg();
  doc()->show_float_message(why.empty() ? "login fail, retry" : why.c_str(), 0);
  LOG_INFO("login fail, retry");
  PluginChannel::getInstance()->login();
}

// ---- the environment check --------------------------------------------------------

void SplashLayer::move_script_files() {
  CEnvHelper env;
  const std::string root = env.get_download_path();
  for (const std::string& name : config()->custom.movefile) {
    const std::string target = root + name;
    // A file already in the download tree is left alone, so one that an update has replaced is not
    // overwritten by the packaged copy.
    if (!engine::FileUtils::instance()->isFileExist(target)) env.copy_script_files(name.c_str(), target.c_str());
  }
}

// Empties the download tree, sets it up again and copies the script files back. The copying comes
// last because it needs the directories and because the clearing removed the earlier copies. An
// error stops the remaining steps, but check_env is not told and carries on.
void SplashLayer::rebuild_download_path() {
  LOG_INFO("rebuild_download_path");
  CEnvHelper env;
  env.clear_download_path();
  if (env.get_err_code() != CEnvHelper::ERR_NONE) return;
  env.check_download_path();
  if (env.get_err_code() != CEnvHelper::ERR_NONE) return;
  move_script_files();
}

// Decides which version table the update check will compare with: the packaged one or that of the
// download tree. Every path leaves a table in version_table and ends with the channel login, whose
// result comes back through on_channel_result.
void SplashLayer::check_env() {
  global_config_t* c = config();
  c->load_version_table(kVersionTable, package_etc().c_str());
  // A copy, because loading the downloaded table goes into the same member and the packaged
  // versions may have to be put back.
  const std::map<int, version_item_simple> packaged = c->version_table;
  const int packaged_app = version_of(kVersionApplication);
  move_script_files();

  const std::string root = download_path();
  const std::string marker = root + kMarkerTable;
  if (!engine::FileUtils::instance()->isFileExist(marker)) {
    LOG_INFO("write_path not found version_table");
    // With no marker yet, version_table still holds the packaged versions, and these are written
    // out.
    c->write_version_table(marker.c_str());
  } else if (c->load_version_table(kVersionTable, (root + "etc/").c_str())) {
    const auto app = c->version_table.find(kVersionApplication);
    // The installed package is newer than the downloaded tree, for example application 4 against
    // 3, so the old downloads are discarded. Equal or higher versions keep the tree.
    if (app != c->version_table.end() && app->second.v < packaged_app) {
      rebuild_download_path();
      LOG_INFO("version_table is diff");
      c->version_table = packaged;
      // Written after the rebuild, as clearing the tree would have removed it.
      c->write_version_table(marker.c_str());
    }
  } else {
    LOG_INFO("write_path version_table load faild");
    // The downloaded table could not be read, so the comparison starts from the packaged versions;
    // the downloaded files themselves are kept.
    c->version_table = packaged;
    c->write_version_table(marker.c_str());
  }
  environment_checked_ = true;
  LOG_INFO("login");
  PluginChannel::getInstance()->login();
}

// ---- the version check ----------------------------------------------------------

void SplashLayer::check_version() {
  LOG_INFO("check_version");
  // Set before connecting, so that a failed connection is recognised in onNetResponse as belonging
  // to this question.
  asking_version_ = true;
  doc()->connect_account_server();
  char line[256];
  std::snprintf(line, sizeof line, "%s...", text(kTextConnecting));
  set_status(line);
}

void SplashLayer::onNetResponse(const PHDR& header, const void* body) {
  switch (header.id) {
    case kVersionCheckAnswer:
      onGetVersionCheckResponse(*static_cast<const CGetVersionCheckResponse*>(body));
      break;
    case MSGID_DOWNLOAD_PROGRESS:
      refresh_download_progress(*static_cast<const CDownloadProgressNotify*>(body));
      break;
    case MSGID_INTERNAL_NET_STATE: {
      // Failures of the account connection matter only while the version question is open; after
      // an answer has been accepted they no longer start another attempt.
      const auto* state = static_cast<const CInternalNetState*>(body);
      if (state->server_kind == kAccountSlot && state->event == CInternalNetState::CONNECT_FAILED &&
          asking_version_) {
        on_account_connect_failed();
      }
      break;
    }
    default:
      break;
  }
}

void SplashLayer::on_account_connect_failed() {
  const global_config_t* c = config();
  // The attempt number serves as the index into the account servers. It is not raised here, and
  // the retries end when no server exists for it.
  if (c->get_server_item(kAccountServerType, doc()->login.account_server_tries)) {
    LOG_WARN("account server refused; trying the next one");
    check_version();
    return;
  }
  LOG_ERROR("no account server left to try");
  set_status(text(kTextNoAccountServer));
}

void SplashLayer::onGetVersionCheckResponse(const CGetVersionCheckResponse& answer) {
  if (answer.result != 0) {
    LOG_WARN("version check refused: result %u", answer.result);
    return;
  }
  global_config_t* c = config();
  asking_version_ = false;
  // Fills version_check, which the loop below and later the download steps read.
  c->load_version1_str(answer.text);
  queued_ = 0;
  for (const auto& [id, item] : c->version_check) {
    if (id >= kFirstDataFile) {
      const auto local = c->version_table.find(id);
      // Only a higher server version is fetched: with 5 held locally, 4 and 5 are skipped and 6 is
      // queued. A file with no local entry is always a candidate.
      if (local != c->version_table.end() && item.v <= local->second.v) continue;
      // Both parts go into the local path the download is written to as well as into its address,
      // so an entry that fails the test is never queued.
      if (!safe_part(item.d) || !safe_part(item.f)) {
        LOG_ERROR("version entry %d (%s/%s) leaves the update tree; not downloaded", id, item.d, item.f);
        continue;
      }
      downloads_.emplace(id, kToRequest);
      // Keeps the starting number while downloads_ shrinks; the file line and the saving rhythm
      // are worked out from the difference.
      ++queued_;
    } else if (id == kVersionApplication) {
      server_app_version_ = item.v;
      const auto local = c->version_table.find(kVersionApplication);
      // Any difference counts, a lower server version too. Without a local entry there is nothing
      // to compare and no update is asked for.
      if (local != c->version_table.end() && local->second.v != item.v) app_differs_ = true;
    }
  }
  // A differing application comes before the data files: the download timer is not started, even
  // if files were queued above.
  if (app_differs_) {
    guide_channel_update(kBoxApplication);
    return;
  }
  if (!downloads_.empty()) {
    if (AppShell* shell = AppShell::instance()) shell->start_download_service();
    if (bar_bg_) bar_bg_->setVisible(true);
    file_line_->setVisible(true);
    set_status(text(kTextDownloading));
  }
  // Started with an empty queue as well, since the empty branch of check_update is what leads on
  // to the preload.
  SetTimer(kTimerDownload, 30);
}

// ---- the update boxes -------------------------------------------------------------

std::string SplashLayer::update_box_text(int kind) const {
  if (kind != kBoxApplication) return text(kTextDownloadFailed);
  const std::string server = trans_version_str(unsigned(server_app_version_));
  const std::string shown = trans_version_str(unsigned(local_shown_version_));
  const std::string channel_id = PluginChannel::getInstance()->getChannelId();
  // Stays in the text when the current channel is not in the list.
  std::string name = "官网";
  for (const version_item_channel& ch : config()->version_channels) {
    if (ch.code == channel_id) {
      name = ch.name;
      break;
    }
  }
  char out[512];
  std::snprintf(out, sizeof out, "%s", text(kTextApplicationUpdate));
  // Each step replaces in place; a step that cannot leaves the text as it was.
  const std::pair<const char*, const std::string*> parts[] = {{"%p0%", &server}, {"%p1%", &shown}, {"%p2%", &name}};
  for (const auto& [pattern, value] : parts) {
    if (replace_string(out, sizeof out, out, pattern, value->c_str()) != 0) {
      LOG_WARN("update text: %s not replaced", pattern);
    }
  }
  return out;
}

void SplashLayer::guide_channel_update(int kind) {
  // Stored separately because the box is given only the text, not the kind.
  update_box_ = kind;
  open_message_box(update_box_text(kind).c_str(), 0);
}

void SplashLayer::open_message_box(const char* line, int style) {
  // The box's template is not preloaded yet.
  CCUITemplate::shareTemplate()->addTemplate("ui/ui_default.xml");
  CMessagebox* box = CMessagebox::MessageBox(GetHandle(), text(kTextBoxTitle), line, style, nullptr, 0);
  // Zero stands for no open box, which is what on_channel_result tests.
  message_box_ = box ? box->GetHandle() : 0;
  if (!box) LOG_ERROR("message box not opened: %s", line);
}

void SplashLayer::close_message_box() {
  // Found again by its handle, not by a kept pointer; if the lookup gives no layer, nothing is
  // ended and the handle is still cleared.
  if (auto* box = dynamic_cast<engine::Layer*>(CCWnd::FromHandle(message_box_))) box->EndDialog(0);
  message_box_ = 0;
}

void SplashLayer::goto_channel_update() {
  const std::string channel_id = PluginChannel::getInstance()->getChannelId();
  // Points into the configuration's channel list, so it is valid only as long as that list is
  // unchanged.
  const std::string* url = nullptr;
  for (const version_item_channel& ch : config()->version_channels) {
    if (ch.code == channel_id) {
      url = &ch.url;
      break;
    }
    // The first entry with the default code is kept as a fallback while the search goes on; an
    // exact match found later still replaces it.
    if (!url && ch.code == kDefaultChannelCode) url = &ch.url;
  }
  // Neither the channel nor the default is listed, so no browser is opened.
  if (!url) return;
  LOG_INFO("goto_channel_update. channel %s, url %s", channel_id.c_str(), url->c_str());
  PhoneBrowserJNI(url->c_str());
}

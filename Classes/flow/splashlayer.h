#pragma once
// The start-up scene's layer: the first scene the application shell runs. It
// shows the start-up picture (and the channel's logo), waits for the channel
// SDK, reconciles the packaged and the downloaded version tables, starts the
// channel login, checks the versions with the account server, downloads the
// newer data files one at a time with an MD5 check, reloads the configuration,
// preloads what the game needs over many frames and then replaces itself with
// the login scene. Rendering thread only: it is driven by window timers, the
// per-frame update and broadcasts, and never waits.
#include <map>
#include <string>
#include <vector>

#include "Classes/flow/preload_plan.h"
#include "platform/engine/layer.h"
#include "platform/engine/scene.h"

namespace engine {
class LabelTTF;
class LayerColor;
class ProgressTimer;
class Sprite;
class Texture2D;
}  // namespace engine
struct PHDR;
struct CGetVersionCheckResponse;
struct CDownloadProgressNotify;

// A version word as "major.minor.build" (8, 8 and 16 bits).
std::string trans_version_str(unsigned v);

class SplashLayer : public engine::Layer {
 public:
  // Window timers.
  enum : long { kTimerPreload = 1, kTimerVersion = 2, kTimerDownload = 3, kTimerEnvironment = 4, kTimerStart = 5 };
  // Login failures retried in all (results 5 and 100 share them).
  static constexpr int kLoginRetries = 5;
  // MD5 mismatches of one file retried before the download counts as failed.
  static constexpr int kMd5Retries = 2;
  // Ticks of the download loop before a mismatched file is asked again.
  static constexpr int kRetryTicks = 30;
  // Frames after the last preload phase before the login scene replaces this one.
  static constexpr int kHandOverFrames = 3;
  // Download set states below the countdown.
  enum : int { kToRequest = 0, kRequested = 1, kNextTick = 2 };
  // Update boxes: the application is out of date / a file failed its check.
  enum : int { kBoxApplication = 0, kBoxDownloadFailed = 1 };
  // Version table ids: the application, the version shown.
  enum : int { kVersionApplication = 0, kVersionShown = 2 };
  // Texts of the string table.
  enum : unsigned {
    kTextStart = 0,
    kTextBoxTitle = 21189,
    kTextExitQuestion = 21190,
    kTextPreload = 21370,
    kTextConnecting = 21708,
    kTextDownloading = 21709,
    kTextFileLine = 21714,
    kTextApplicationUpdate = 21751,
    kTextVersion = 21754,
    kTextNoAccountServer = 21755,
    kTextRetrying = 21811,
    kTextDownloadFailed = 21812
  };
  // Phases of the preload; above kLoadScene the hand-over counts frames.
  enum : int {
    kIdle = 0,
    kLoadSingleton,
    kLoadSheets,
    kLoadArmatures,
    kLoadFonts,
    kLoadTemplates,
    kCacheAnimations,
    kLoadSuccess,
    kLoadScene,
    kHandOver
  };

  // A new scene holding one new start-up layer (autoreleased).
  static engine::Scene* scene();
  static SplashLayer* create();
  bool init() override;
  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  long OnWndMsg(unsigned message, long wparam, long lparam) override;
  const char* typeName() const override { return "SplashLayer"; }

  // Developer hooks, called by nothing in the road; they do nothing while the
  // developer lock is closed. addtestlayer stops the road before the version
  // check, loads the test templates, the UI templates and the configuration
  // and opens the test layer; check_all_ani (once) shows every armature.
  void addtestlayer();
  void check_all_ani();
  bool developer_test() const { return developer_test_; }

  // The texts of the update boxes (kind 0 with its versions and channel name).
  std::string update_box_text(int kind) const;

  // State the road leaves behind, for the hand-over and its tests.
  int phase() const { return phase_; }
  int progress() const { return progress_; }
  int total() const { return total_; }
  const std::map<int, int>& download_set() const { return downloads_; }
  int queued_files() const { return queued_; }
  int login_retries() const { return login_retries_; }
  bool logged_in() const { return logged_in_; }
  bool application_differs() const { return app_differs_; }
  // The kind of the update box the road stopped at, or -1.
  int update_box() const { return update_box_; }
  int message_box() const { return message_box_; }
  bool environment_checked() const { return environment_checked_; }
  const preload_plan& plan() const { return plan_; }
  // The status line's and the file line's texts.
  std::string status_text() const;
  std::string file_text() const;

 private:
  // ---- entering, the picture and the logo ----
  void build_display();
  void load_config();
  void init_plugin();
  void show_logo();
  void logo_close();
  void refresh_progress(unsigned text_id, int percent);
  void set_status(const char* text);
  // A sprite sheet's frames with its image; the image's texture, or null when it does not load.
  static engine::Texture2D* add_sheet(const char* plist, const char* image);
  static const char* text(unsigned id);

  // ---- channel results and the environment ----
  void onTimer(long id);
  void on_channel_result(int code, int count);
  void retry_login();
  void checkunzipExt();
  void check_env();
  void move_script_files();
  void rebuild_download_path();

  // ---- versions and downloads ----
  void check_version();
  void onNetResponse(const PHDR& header, const void* body);
  void onGetVersionCheckResponse(const CGetVersionCheckResponse& answer);
  void on_account_connect_failed();
  void guide_channel_update(int kind);
  // A question box over the overlay, answered to this layer as 1281.
  void open_message_box(const char* text, int style);
  void close_message_box();
  void goto_channel_update();
  void check_update();
  void refresh_download_num();
  void refresh_download_progress(const CDownloadProgressNotify& notice);
  void on_update_resource(int id);
  void on_update_complete();
  void reload_config();
  // The configuration and the armature table read again.
  static void reload_tables();
  std::string local_file(const char* d, const char* f) const;

  // ---- the preload ----
  // The preload element of the UI configuration, with the defaults for what it leaves empty.
  static void plan_preload(preload_plan& plan);
  static void add_templates(const preload_plan& plan);
  void bulid_preload();
  void on_version_success();
  void add_progress(int units);
  void load_singleton();
  void load_plist_and_png();
  void load_armature();
  void load_font();
  void load_ui();
  void cache_ani();
  void load_success();
  void load_scene();
  void waitCallback();
  void next_phase();
  // Through the armature display factory: the armature's data and sheet; a
  // display of it (autoreleased), or null.
  static void load_armature_data(int id);
  static engine::Node* create_armature(int id);

  engine::Layer* content_ = nullptr;
  engine::LayerColor* logo_layer_ = nullptr;
  engine::LabelTTF* status_ = nullptr;
  engine::LabelTTF* file_line_ = nullptr;
  engine::LabelTTF* version_label_ = nullptr;
  engine::Sprite* bar_bg_ = nullptr;
  engine::ProgressTimer* bar_ = nullptr;

  int phase_ = kIdle;
  int step_ = 0;
  int sub_count_ = 0;
  int progress_ = 0;
  int total_ = 100;

  std::map<int, int> downloads_;  // file id -> state
  int queued_ = 0;
  int last_requested_ = -1;
  int md5_retries_ = 0;

  bool app_differs_ = false;
  int server_app_version_ = 0;
  int local_app_version_ = 0;
  int local_shown_version_ = 0;

  bool logged_in_ = false;
  int login_retries_ = 0;
  bool developer_test_ = false;
  bool all_ani_checked_ = false;
  int message_box_ = 0;  // the open box's handle, or 0
  bool asking_version_ = false;
  bool environment_checked_ = false;  // the account server is being connected for the version check
  int update_box_ = -1;
  char picture_[64] = {};

  preload_plan plan_;
  std::vector<engine::Node*> cached_armatures_;  // retained until the phase ends
};

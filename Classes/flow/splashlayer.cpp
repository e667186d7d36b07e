/*
 * Carries the start-up layer from its first frame to the environment check, and holds the routing
 * for the later steps. On entering, the layer loads its sheets, builds the picture, labels and
 * progress bar, reads the configuration and arms the start timer. From there timers pass control
 * along: the start timer leads to checkunzipExt, which arms the environment timer, and that one
 * polls until the channel is ready. A channel logo, when asked for, suspends the start timer until
 * its fade is over. Timer ticks, box answers, server messages and channel results all arrive
 * through OnWndMsg.
 */
#include "Classes/flow/splashlayer.h"

#include <cstdio>

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "Classes/flow/progress_bar.h"
#include "Classes/protocol/internal_messages.h"
#include "Classes/protocol/messages_login.h"
#include "Classes/runtime/CEnvHelper.h"
#include "Classes/runtime/PluginChannel.h"
#include "Classes/ui/CCNotificationLayer.h"
#include "Classes/ui/templates/CCWaitCursorLayer.h"
#include "Classes/ui/templates/release_delegates.h"
#include "message_queue/package_header.h"
#include "message_queue/singleton.h"
#include "message_queue/thread_log.h"
#include "platform/engine/action_instant.h"
#include "platform/engine/action_interval.h"
#include "platform/engine/director.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/label_ttf.h"
#include "platform/engine/layer_color.h"
#include "platform/engine/progress_timer.h"
#include "platform/engine/sprite.h"
#include "platform/engine/sprite_frame_cache.h"
#include "platform/engine/texture_cache.h"

namespace {

constexpr const char* kFont = "fnt/fzcy.ttf";
constexpr float kFontSize = 24;
const engine::Color3B kStrokeColour{47, 5, 5};
constexpr float kStrokeSize = 0.2f;

// The message number under which an update box's answer reaches OnWndMsg.
constexpr unsigned kMessageBoxAnswer = 1281;

// The start-up sheets, kept for the whole run.
const char* const kStartSheets[][2] = {
    {"ui/preload.plist", "ui/preload.png"},
    {"ui/preload2.plist", "ui/preload2.png"},
    {"ui/notrim.plist", "ui/notrim.png"},
};

// The label starts empty in a fixed box 512 wide, so the alignment places whatever text the caller
// sets later.
engine::LabelTTF* stroked_label(float height, engine::TextAlignment align) {
  engine::LabelTTF* label = engine::LabelTTF::create("", kFont, kFontSize, engine::Size(512, height), align,
                                                     engine::VerticalTextAlignment::kCenter);
  label->enableStroke(kStrokeColour, kStrokeSize);
  return label;
}

}  // namespace

engine::Scene* SplashLayer::scene() {
  engine::Scene* scene = engine::Scene::create();
  // When the layer cannot be created the scene is still returned, only empty.
  if (SplashLayer* layer = create()) scene->addChild(layer);
  return scene;
}

SplashLayer* SplashLayer::create() { return engine::create_node<SplashLayer>(); }

bool SplashLayer::init() {
  if (!Layer::init()) return false;
  // Comes after the base init, so a layer that failed to initialise is not registered for
  // messages.
  AddToMessageWnd();
  return true;
}

void SplashLayer::onEnter() {
  Layer::onEnter();
  for (const auto& sheet : kStartSheets) {
    if (engine::Texture2D* texture = add_sheet(sheet[0], sheet[1])) {
      // The extra reference keeps the texture alive even if the texture cache drops its own.
      texture->retain();
    } else {
      LOG_ERROR("start-up sheet %s not loaded; its frames are missing", sheet[1]);
    }
  }
  build_display();
  // Must follow build_display: before that there is no status label or bar, and set_status and
  // refresh_progress would silently skip them.
  refresh_progress(kTextStart, 0);
  load_config();
  init_plugin();

  char line[128];
  std::snprintf(line, sizeof line, "%s %s", text(kTextVersion), trans_version_str(local_shown_version_).c_str());
  version_label_ = stroked_label(30, engine::TextAlignment::kLeft);
  version_label_->setString(line);
  version_label_->setPosition(260, 20);
  addChild(version_label_, 1);

  scheduleUpdate();
  // Must follow init_plugin, which arms the start timer that show_logo stops. In the other order
  // the start-up would run on behind the logo.
  if (PluginChannel::getInstance()->is_show_logo()) show_logo();
}

// Frames are registered only once their image has loaded; a null result tells the caller that
// neither is available.
engine::Texture2D* SplashLayer::add_sheet(const char* plist, const char* image) {
  engine::Texture2D* texture = engine::TextureCache::instance()->addImage(image);
  if (texture) engine::SpriteFrameCache::instance()->addSpriteFramesWithFile(plist, texture);
  return texture;
}

void SplashLayer::build_display() {
  const engine::Size win = engine::Director::instance()->getWinSize();
  content_ = engine::Layer::create();
  addChild(content_, 1);
  // Gives "bg/loading0.jpg". The path is kept in a member because onExit needs it again.
  std::snprintf(picture_, sizeof picture_, "bg/loading%d.jpg", 0);
  if (engine::Texture2D* texture = engine::TextureCache::instance()->addImage(picture_)) {
    engine::Sprite* picture = engine::Sprite::createWithTexture(texture);
    picture->setPosition(win.width / 2, win.height / 2);
    content_->addChild(picture);
  } else {
    LOG_ERROR("start-up picture %s not loaded", picture_);
  }

  status_ = stroked_label(32, engine::TextAlignment::kCenter);
  status_->setPosition(win.width / 2, 60);
  content_->addChild(status_, 2);
  file_line_ = stroked_label(32, engine::TextAlignment::kCenter);
  file_line_->setPosition(win.width / 2 - 200, 82);
  file_line_->setVisible(false);
  content_->addChild(file_line_, 2);

  const progress_bar bar = create_progress_bar();
  // Without a frame both bar members stay null, which is why refresh_progress tests bar_ before
  // using it. The labels are already in place by then, so the status text still works.
  if (!bar.frame) return;
  bar_bg_ = bar.frame;
  bar_ = bar.fill;
  bar_bg_->setPosition(content_->getContentSize().width / 2, 56);
  bar_bg_->setVisible(false);
  content_->addChild(bar_bg_, 1);
}

void SplashLayer::set_status(const char* line) {
  if (status_) status_->setString(line);
}

const char* SplashLayer::text(unsigned id) { return singleton_t<global_config_t>::instance()->get_string(id); }

std::string SplashLayer::status_text() const { return status_ ? status_->getString() : ""; }
std::string SplashLayer::file_text() const { return file_line_ ? file_line_->getString() : ""; }

// Shows one percentage twice, as text and as the bar's fill: 40 gives the table's text followed by
// " 40%" and sets the bar to 40. Text beyond 255 characters is cut.
void SplashLayer::refresh_progress(unsigned text_id, int percent) {
  char line[256];
  std::snprintf(line, sizeof line, "%s %d%%", text(text_id), percent);
  set_status(line);
  if (bar_) bar_->setPercentage(float(percent));
}

void SplashLayer::init_plugin() {
  singleton_t<global_config_t>::instance();
  PluginChannel::getInstance()->enable_post_app(true);
  SetTimer(kTimerStart, 30);
}

void SplashLayer::show_logo() {
  // Holds the start-up back while the logo is showing; logo_close arms the timer again.
  KillTimer(kTimerStart);
  const engine::Size win = engine::Director::instance()->getWinSize();
  // The content sits at order 1, above the logo layer at 0, and would cover the logo if it stayed
  // visible.
  content_->setVisible(false);
  logo_layer_ = engine::LayerColor::create(engine::Color4B{255, 255, 255, 255});
  addChild(logo_layer_, 0);
  engine::Texture2D* texture = engine::TextureCache::instance()->addImage("bg/logo.jpg");
  engine::Sprite* logo = texture ? engine::Sprite::createWithTexture(texture) : nullptr;
  if (!logo) {
    LOG_ERROR("logo picture bg/logo.jpg not loaded");
    // No fade sequence will run to call this, so it is called directly; otherwise the start timer
    // would stay stopped and the start-up would never go on.
    logo_close();
    return;
  }
  logo->setPosition(win.width / 2, win.height / 2);
  logo->setOpacity(0);
  logo_layer_->addChild(logo);
  // The logo takes 4.5 seconds in all: 1 fading in, 2 held, 1 fading out and 0.5 blank, after
  // which the last action resumes the start-up.
  logo->runAction(engine::Sequence::create({engine::FadeIn::create(1), engine::DelayTime::create(2),
                                            engine::FadeOut::create(1), engine::DelayTime::create(0.5f),
                                            engine::CallFunc::create([this] { logo_close(); })}));
}

void SplashLayer::logo_close() {
  content_->setVisible(true);
  SetTimer(kTimerStart, 30);
}

// Returns 1 for a message handled here and 0 for one that is not.
long SplashLayer::OnWndMsg(unsigned message, long wparam, long lparam) {
  switch (message) {
    case WM_TIMER_MSG:
      onTimer(wparam);
      return 1;
    case kMessageBoxAnswer:
      // Answer 0 opens the channel's update; any other answer only clears the box handle.
      if (wparam == 0) goto_channel_update();
      message_box_ = 0;
      return 1;
    case WM_SERVER_MESSAGE:
      // The two message words carry addresses: wparam that of the packet header, lparam that of
      // the body.
      onNetResponse(*reinterpret_cast<const PHDR*>(wparam), reinterpret_cast<const void*>(lparam));
      return 1;
    case WM_SDK_USER_RESULT:
      on_channel_result(int(wparam), int(lparam));
      return 1;
    default:
      return 0;
  }
}

void SplashLayer::onTimer(long id) {
  switch (id) {
    case kTimerStart:
      KillTimer(kTimerStart);
      checkunzipExt();
      break;
    case kTimerEnvironment:
      // Leaves the timer running, so the channel is asked again on the next tick; check_env runs
      // only once it is ready.
      if (!PluginChannel::getInstance()->is_ready()) break;
      check_env();
      KillTimer(kTimerEnvironment);
      break;
    case kTimerVersion:
      check_version();
      KillTimer(kTimerVersion);
      break;
    case kTimerDownload:
      // The timer is not stopped here, because check_update is the body of a loop that advances on
      // each tick.
      check_update();
      break;
    case kTimerPreload:
      KillTimer(kTimerPreload);
      // Moves the preload on by one phase and restarts its step count: from kLoadSheets (2) it
      // goes to kLoadArmatures (3) at step 0.
      phase_ += 1;
      step_ = 0;
      break;
    default:
      break;
  }
}

// Unpacks nothing; its only effect besides the log lines is to start the wait for the channel.
void SplashLayer::checkunzipExt() {
  LOG_INFO("checkunzipExt");
  LOG_INFO("no sdk");
  SetTimer(kTimerEnvironment, 30);
}

void SplashLayer::onExit() {
  // True only once the preload has counted up to its total. A layer left early, say at 0 of the
  // initial 100, does not start the notification system.
  if (progress_ >= total_) CCNotificationLayer::instance()->startup_sub_system();
  CCWaitCursorLayer::setBgFileName("bg/game_logo3.png");
  CCWaitCursorLayer::setBg("ui00_loge.png");
  Layer::onExit();
  CCResoureDelegate::create(nullptr, picture_);
}

std::string trans_version_str(unsigned v) {
  char text[32];
  // For example 0x0102012C gives "1.2.300". The shift works on an unsigned value, so a major
  // number above 127 does not turn negative, and the longest result, "255.255.65535", fits the
  // buffer.
  std::snprintf(text, sizeof text, "%d.%d.%d", int(v >> 24), int((v >> 16) & 0xFF), int(v & 0xFFFF));
  return text;
}

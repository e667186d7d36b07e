#pragma once
// Screens over the client as it runs: logged in at the Python game server
// through the real network thread, the own player data (with the items given)
// answered by the server, and then the sample templates and sheets, the tips'
// templates and the tips' configuration loaded, and the overlay installed as
// the shell installs it and built as the start-up scene leaves it.
#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Classes/ui/CCNotificationLayer.h"
#include "Classes/ui/templates/CCSceneResoureSp.h"
#include "Classes/ui/templates/CCUITemplate.h"
#include "Classes/ui/tips/CCcomposeUILayer.h"
#include "Classes/ui/tips/item_tips.h"
#include "tests/Classes/data/model_fixture.h"
#include "tests/Classes/ui/templates/layer_cache_fixture.h"
#include "tests/Classes/ui/tips/tips_fixture.h"
#include "platform/engine/label_ttf.h"
#include "tests/platform/engine/touch_fixture.h"
#include "tests/support/hex.h"

namespace ui_test {

// Hex text without its spaces, as sent() gives the bodies.
inline std::string plain(std::string hex) {
  hex.erase(std::remove(hex.begin(), hex.end(), ' '), hex.end());
  return hex;
}

// What the server tells of the player besides the items.
struct ClientPlayer {
  unsigned vip = 1;
  unsigned money = 0;            // the 32-bit currency
  std::vector<unsigned> stages;  // stages with a map score
  // The server's answers to requests (by request id), as log_in takes them.
  std::map<unsigned, std::vector<model_test::Package>> answers;
};

class ClientUiTest : public model_test::ModelTest {
 protected:
  static constexpr unsigned kQaInfo = 0x20F4;

  // The layer cache outlives the test, but the window registry does not: the
  // shell's end makes a new one. A cached tip would come back in the next test
  // with a handle no window has, deaf to the answers of its boxes and to the
  // server, so the tips that take them go with their test, in their registry.
  void TearDown() override {
    CCTipsLayer::closeAllTips();
    forget_cached_screens<CCcomposeUILayer, CCequipment_tipsUILayer, CCstone_tipsUILayer, CCstone_scrollUILayer,
                          CCjewelleryUILayer, CCjewellery_scrollUILayer, CCbox_tipsUILayer, CCgift_tipsUILayer,
                          CCtotem_tipsUILayer, CCjewellery_materialUILayer>();
    ModelTest::TearDown();
  }

  using Player = ClientPlayer;
  void log_in_with(const std::vector<model_test::Fields>& items, const Player& player = {}) {
    model_test::PlayerInfo own;
    own.uid = kUid;
    own.parts = 0x1 | 0x20;
    own.kernel_and_calc =
        model_test::kernel(kUid, "tarvo", player.vip, player.money).add(model_test::calc(12, 100));
    own.items = model_test::list(items);
    std::vector<model_test::Package> answers{{0x2007, model_test::player_info(own)}};
    if (!player.stages.empty()) {
      // The misc data with its map-score section only.
      model_test::Fields misc;
      misc.u32(0).u32(kUid).u32(0x10).s16(int(player.stages.size()));
      for (unsigned stage : player.stages) misc.u32s({stage, 3, 100});
      misc.u32s({0, 0}).s16(0).u32(0).u16(0).u32(0);
      answers.push_back({0x209B, misc});
    }
    std::map<unsigned, std::vector<model_test::Package>> script = player.answers;
    script[kQaInfo] = answers;
    log_in(script);
    doc()->get_qa_info();
    ASSERT_TRUE(until_received(0x2007, 2));
    if (!player.stages.empty()) {
      ASSERT_TRUE(until_received(0x209B, 2));
    }
    CCUITemplate* templates = CCUITemplate::shareTemplate();
    for (const char* file : {"ui/ui_default.xml", "ui/ui_boxes.xml", "ui/ui_tips.xml"}) {
      ASSERT_TRUE(templates->addTemplate(file));
    }
    CCSceneResoureSp* registry = singleton_t<CCSceneResoureSp>::instance();
    registry->add("ui/tmpl_a.plist", "ui/tmpl_a.png");
    registry->add("ui/tmpl_b.plist", "ui/tmpl_b.png");
    registry->add("ui/bag_icons.plist", "ui/tmpl_b.png");
    registry->add("ui/overlay.plist", "ui/overlay.png");
    ASSERT_TRUE(singleton_t<global_config_t>::instance()->load_armature_table("armature_table.xml"));
    load_tips_configuration();
    // Built as the start-up scene leaves it: the input limiter takes touches.
    install_overlay()->startup_sub_system();
    login_packages = game->records("package").size();
  }
  // The packages the server received after the login, as {id, body hex}.
  std::vector<std::pair<unsigned, std::string>> sent() const {
    std::vector<std::pair<unsigned, std::string>> out;
    const std::vector<testing_support::PeerRecord> got = game->records("package");
    for (std::size_t i = login_packages; i < got.size(); ++i) {
      out.emplace_back(unsigned(got[i].number("id")), got[i].text("body"));
    }
    return out;
  }
  // Frames until the server holds `count` packages after the login, then a few more.
  void until_sent(std::size_t count) {
    frames_until([&] { return game->records("package").size() >= login_packages + count; });
    frames(10);
  }
  // A real touch at the node's centre, then a frame; the answer's wait ends.
  void press(engine::Node* node) {
    const engine::Size& s = node->getContentSize();
    const engine::Point at = node->convertToWorldSpace(engine::Point(s.width / 2, s.height / 2));
    engine_test::tap(at.x, at.y);
    frame();
    CCNotificationLayer::instance()->cancel_wait_response(0);
  }
  // The text of the parent's label of the tag.
  static std::string label_text(engine::Node* parent, int tag) {
    auto* l = dynamic_cast<engine::LabelTTF*>(parent->getChildByTag(tag));
    return l ? l->getString() : "<none>";
  }
  std::size_t login_packages = 0;
};

}  // namespace ui_test

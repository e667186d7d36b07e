/*
 * Lays out the sample data with three small stages added, loads it and runs a battle on it frame
 * by frame. The order in the constructor matters: the files are written first and both
 * configurations reloaded after that, so that enter() finds the added stages. While frames run,
 * the fixture answers the battle in place of a HUD, and whatever the battle posts is collected in
 * posts for the tests to read.
 */
#include "tests/Classes/battle/battle_fixture.h"

#include "Classes/data/global_config.h"
#include "message_queue/singleton.h"

namespace battle_test {

namespace {

// Each id here needs its item in the map table, which the constructor adds. Positions run across
// the whole map: the second step of 902 starts at 960, where the first ends, and its group at 1500
// lies within 960 to 1920.
const char* const kFixtureMaps =
    "<root>"
    "<map id='901' bg_id='2' y='100' h='300' ailv='3'><npcs/>"
    "  <step level='1' story_id='0' talk_id='0' x='0' width='1600' s='0'>"
    "    <group g='4' x='600' e='20001' l='1' a='0' h='100' as='100' c='0'/></step>"
    "</map>"
    "<map id='902' bg_id='2' y='100' h='300' ailv='3'><npcs/>"
    "  <step level='2' story_id='0' talk_id='0' x='0' width='960' s='0'>"
    "    <group g='4' x='600' e='20003' l='2' a='8' h='0' as='130' c='4'/>"
    "    <group g='4' x='700' e='20001' l='2' a='0' h='0' as='100' c='0'/></step>"
    "  <step level='2' story_id='0' talk_id='0' x='960' width='960' s='0'>"
    "    <group g='4' x='1500' e='20001' l='2' a='0' h='0' as='100' c='0'/></step>"
    "</map>"
    "<map id='903' bg_id='2' y='100' h='300' ailv='4'><npcs/>"
    "  <step level='3' story_id='0' talk_id='0' x='0' width='960' s='1'>"
    "    <group g='4' x='600' e='20001' l='0' a='0' h='500' as='150' c='2'/>"
    "    <group g='4' x='700' e='20002' l='0' a='0' h='500' as='150' c='2'/></step>"
    "</map>"
    "</root>";

}  // namespace

battle_fixture::battle_fixture() {
  tree.copy_sample();
  std::string stages = config_tree::read_file(tree.package_path("etc/map_table.xml"));
  const std::string extra =
      "<item id='901' scene='2' name='41101' file='fixture.xml'/><item id='902' scene='2' name='41102' file='fixture.xml'/>"
      "<item id='903' scene='2' name='41103' file='fixture.xml'/>";
  // The sample's table must contain the closing tag: if find() fails, insert() throws
  // std::out_of_range.
  stages.insert(stages.find("</map>"), extra);
  tree.put_package("etc/map_table.xml", stages);
  tree.put_package("maps/fixture.xml", kFixtureMaps);
  global_config_t* config = singleton_t<global_config_t>::instance();
  config->init("etc/");
  config->reload();
  config_::get().reload();
  battleman2::reset_opening_cycle();
  bm.post = [this](int id, CMessageBody* body, int channel) {
    auto* envelope = dynamic_cast<CGameInsideRequest*>(body);
    // A body of another type is recorded too, with sub_type 0 and an empty payload. The payload is
    // copied by its length, so zero bytes inside it are kept.
    posts.push_back({id, channel, envelope ? envelope->sub_type : 0u,
                     envelope ? std::string(envelope->payload, envelope->length) : std::string()});
    return 0;
  };
}

battle_fixture::~battle_fixture() {
  // The battle is reset while the configurations still exist; the member bm itself is destroyed
  // only after this body, when they are gone.
  bm.reset();
  singleton_t<global_config_t>::destroy();
  config_::get().reset();
}

int battle_fixture::enter(int stage, long seed, int mode) {
  bm.set_mode(mode);
  // Mode 3 starts without the placeholder own role; every other mode gets it.
  if (mode != 3) bm.init_debug_me(14001);
  bm.setmap(stage);
  bm.set_seed(seed);
  return bm.start();
}

void battle_fixture::frame(float dt) {
  bm.update(dt);
  if (bm.event == BE_COUNTDOWN_END || bm.state == BS_WAIT_HUD) bm.key_enter(0);
}

bool battle_fixture::run_until(int state, int limit, float dt) {
  for (int i = 0; i < limit; ++i) {
    // The state is checked before each frame, so a state already reached costs no frame. The check
    // after the loop covers the last frame.
    if (bm.state == state) return true;
    frame(dt);
  }
  return bm.state == state;
}

std::vector<int> battle_fixture::enemies() const {
  std::vector<int> ids;
  for (const auto& [id, side] : bm.sides[1]) ids.push_back(id);
  return ids;
}

}  // namespace battle_test

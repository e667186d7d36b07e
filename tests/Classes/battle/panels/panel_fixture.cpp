/*
 * Prepares battles for the panel tests: it writes a stage of its own into the update directory,
 * puts roles with chosen HP into the simulation and reads labels back by tag. put_quiet_stage has
 * to run before the stage is entered, add_role after it, since it needs the running simulation.
 */
#include "tests/Classes/battle/panels/panel_fixture.h"

#include "Classes/battle/battleman2.h"
#include "Classes/data/global_config.h"
#include "message_queue/singleton.h"
#include "tests/Classes/data/config_tree_fixture.h"
#include "platform/engine/protocols.h"

namespace battle_panel_test {

void PanelTest::put_quiet_stage() {
  std::string stages = config_tree::read_file(config_tree::sample_dir() + "/etc/map_table.xml");
  // The new item goes in before the closing tag, so the sample's other stages stay usable.
  stages.insert(stages.find("</map>"), "<item id='952' scene='2' name='41101' file='quiet_fixture.xml'/>");
  put_update("etc/map_table.xml", stages);
  put_update("maps/quiet_fixture.xml",
             "<root><map id='952' bg_id='2' y='100' h='300' ailv='3'><npcs/>"
             "<step level='1' story_id='0' talk_id='0' x='0' width='960' s='0'></step></map></root>");
  global_config_t* config = singleton_t<global_config_t>::instance();
  // SetUp read the configuration before these files existed, so it has to be read again.
  config->reload();
  ASSERT_TRUE(config->load_armature_table("armature_table.xml"));
}

CCRole* PanelTest::add_role(int id, unsigned uid, int general, int cfg, double max_hp, double hp, int flags) {
  add_role_param p;
  p.id = id;
  p.uid = uid;
  p.general = general;
  p.cfg = cfg;
  p.side = uid == doc()->data.own.kernel.uid ? 0 : 1;
  p.flags = flags;
  bm().add_role(p);
  bm().enable_enemy_ai(false);
  CCRole* role = bm().get_role(id);
  if (role) {
    role->combat.max_hp = max_hp;
    role->stats.hp = hp;
  }
  return role;
}

std::string PanelTest::text_of(engine::Node* panel, int tag) {
  // A null panel, a missing child and a child that is no label all end in the same marker.
  auto* label = panel ? dynamic_cast<engine::LabelProtocol*>(panel->getChildByTag(tag)) : nullptr;
  return label ? label->getString() : "(no label)";
}

}  // namespace battle_panel_test

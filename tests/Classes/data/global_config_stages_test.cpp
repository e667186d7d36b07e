/*
 * Checks the stage map, the drop index and sections derived from the same file, and the group and
 * talk tables. The fixture loads one shared XML for its tests and keeps the warnings, so each test
 * looks at a different side of the same load. One test then loads a second file into that object
 * to show which parts start again and which stay. The last test stands apart from the fixture,
 * because it reads other tables.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/data/global_config.h"
#include "tests/Classes/data/config_tree_fixture.h"

namespace {

// Stages 101-103 and 201; 102 and 201 drop item 11003 at star level 0, 103
// drops item 12001 only at star level 1. The sections list 101 and 102
// (normal, slot 3), 201 (jinyin, slot 0), a stage that does not exist, and
// one section whose index is out of range.
const char* const stages =
    "<root><map>"
    "<item id='101' scene='2' name='41101' tl='5' lv='0x10' file='chapter1.xml'>"
    "  <rd lv='0' exp='20' coin='100'/><rd lv='2' tm='120' combo='50' dict='11030'/><rd lv='3' exp='999'/>"
    "</item>"
    "<item id='201' name='41201' file='trials.xml'><rd lv='0' dict='11003' amount='2'/></item>"
    "<item id='102' file='chapter1.xml'><rd lv='0' dict='11003'/></item>"
    "<stage id='103' file='chapter1.xml'><rd lv='1' dict='12001'/></stage>"
    "<item id='104'/>"
    "<item file='orphan.xml'/>"
    "<item id='101' name='1' file='other.xml'><rd lv='0' dict='11003'/></item>"
    "</map>"
    "<sections>"
    "<normal><section index='3' scene='2' amount='2'><item id='101'/><item id='102'/><item id='103'/></section>"
    "  <section index='12' amount='1'><item id='103'/></section></normal>"
    "<jinyin><section index='0' scene='4' amount='2'><item id='201'/><item id='999'/></section></jinyin>"
    "</sections></root>";

// Gives each test its own tree and a freshly loaded config, so the test that loads again cannot
// disturb the others.
class GlobalConfigStages : public ::testing::Test {
 protected:
  void SetUp() override {
    tree.put_package("etc/map_table.xml", stages);
    // The log lives only as long as SetUp, so its text is copied into warnings for the tests to
    // search later.
    config_log log;
    ASSERT_TRUE(config.load_map_table("map_table.xml"));
    warnings = log.text();
  }
  config_tree tree;
  global_config_t config;
  std::string warnings;
};

TEST_F(GlobalConfigStages, StagesAndTheirStarLevels) {
  const map_item* stage = config.get_map_item(101);
  ASSERT_NE(stage, nullptr);
  // The second row with id 101 has name 1 and another file; neither may reach the stored stage.
  EXPECT_EQ(stage->name, 41101) << "a repeated id keeps the first stage";
  EXPECT_EQ(stage->file, "chapter1.xml");
  EXPECT_EQ(stage->tl, 5);
  // 0x10 is 16, so lv accepts hexadecimal.
  EXPECT_EQ(stage->lv, 16);
  EXPECT_EQ(stage->rewards[0].coin, 100);
  // One rd row feeds two arrays at the same star level: dict goes to rewards[2], combo to
  // targets[2].
  EXPECT_EQ(stage->rewards[2].dict, 11030);
  EXPECT_EQ(stage->targets[2].combo, 50);
  EXPECT_EQ(stage->rewards[1].exp, 0) << "star levels without rd stay zero";
  EXPECT_NE(config.get_map_item(103), nullptr) << "rows count from the first item, whatever their name";
  EXPECT_EQ(config.get_map_item(104), nullptr) << "a stage needs a file";
  // The row that has a file but no id must not end up stored under 0.
  EXPECT_EQ(config.get_map_item(0), nullptr);
  // One line for each kind of bad row: rd lv 3 of stage 101, stage 104 without a file, and the
  // orphan without an id.
  for (const char* line : {"stage star level 3 is outside 0..2, row rejected", "has no file, skipped",
                           "has no id, skipped"}) {
    EXPECT_NE(warnings.find(line), std::string::npos) << line << "\n" << warnings;
  }
}

TEST_F(GlobalConfigStages, DropIndexInFileOrder) {
  // Stage 201 stands before 102 because its row comes first; sorting by id would reverse them. The
  // repeated 101 also names 11003 at star level 0, but as a dropped row it adds nothing.
  EXPECT_EQ(config.drop_index.at(11003), (std::vector<int>{201, 102}));
  EXPECT_EQ(config.drop_index.count(11030), 0u) << "only the star-level-0 reward counts";
  EXPECT_EQ(config.drop_index.count(12001), 0u);
  // Only item 11003 is dropped at star level 0, so the index has one key.
  EXPECT_EQ(config.drop_index.size(), 1u);
}

TEST_F(GlobalConfigStages, SectionsGiveGroupsAndSlots) {
  struct Case {
    // The answer is the section index plus one, which leaves 0 free for "not listed": index 3
    // gives 4 and index 0 gives 1.
    int id, group, slot;  // slot: get_section's answer
  } cases[] = {{101, stage_group_normal, 4}, {102, stage_group_normal, 4}, {201, stage_group_jinyin, 1},
               {103, stage_group_none, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(config.get_map_item(static_cast<unsigned>(c.id))->group, c.group) << c.id;
    // Starts at -5 so that an out value the call never wrote can be told from a real group.
    int group = -5;
    EXPECT_EQ(config.get_section(c.id, &group), c.slot) << c.id;
    EXPECT_EQ(group, c.slot ? c.group : -5) << "untouched when no section lists the stage";
  }
  int group = -5;
  EXPECT_EQ(config.get_section(999, &group), 1) << "a section may list a stage the map lacks";
  EXPECT_EQ(group, stage_group_jinyin);
  // The group pointer is optional; with null only the slot is returned.
  EXPECT_EQ(config.get_section(101, nullptr), 4);

  const stage_section& s = config.map_sections.sections[stage_group_normal][3];
  EXPECT_EQ(s.scene, 2);
  EXPECT_EQ(s.ids, (std::vector<int>{101, 102}));
  // The section of index 3 says amount 2 but lists three stages, so the third, 103, is refused at
  // position 2. Its only other listing is in the refused section 12, which is why its group stays
  // none.
  EXPECT_NE(warnings.find("section stage 2 is outside 0..1, row rejected"), std::string::npos) << warnings;
  EXPECT_NE(warnings.find("section index 12 is outside 0..11, row rejected"), std::string::npos) << warnings;
  // Looks through both groups, so an out-of-range index that was wrapped or clamped into another
  // slot would show up here.
  for (const auto& group_sections : config.map_sections.sections) {
    for (const stage_section& section : group_sections) {
      for (int id : section.ids) EXPECT_NE(id, 103) << "the section of index 12 is ignored";
    }
  }
}

TEST_F(GlobalConfigStages, ALoadStartsTheIndexAndTheSectionsAgain) {
  // The new file has no sections and no rewards, so whatever the index or the sections still held
  // would have to come from the first load.
  tree.put_package("etc/map_table.xml", "<root><map><item id='301' file='trials.xml'/></map></root>");
  ASSERT_TRUE(config.load_map_table("map_table.xml"));
  EXPECT_TRUE(config.drop_index.empty());
  EXPECT_EQ(config.get_section(101, nullptr), 0);
  EXPECT_NE(config.get_map_item(101), nullptr) << "the stages stay until a reload";
  // Stages go only with clear_all_i, so a loader called twice merges into the old stages.
  config.clear_all_i();
  EXPECT_EQ(config.get_map_item(101), nullptr);
}

// Group ids and positions follow different number rules in the same file. The id 0x10 means 16 and
// therefore collides with the later group 16, while an x of 0x10 stops at the letter and gives 0.
TEST(GlobalConfigGroupsAndTalks, PositionsAndLinesAreDecimal) {
  config_tree tree;
  tree.put_package("etc/group_table.xml",
                   "<root><group id='0x10'><item x='010' y='-20'/><item x='0x10' y='7'/></group>"
                   "<group><item x='1'/></group><group id='16'><item x='99'/></group></root>");
  tree.put_package("etc/talk_table.xml",
                   "<root><talk id='1'><item talker='14001' content='042001' group='1'/><item talker='014011'/></talk>"
                   "<talk id='2'/></root>");
  global_config_t config;
  config_log log;
  ASSERT_TRUE(config.load_group_table("group_table.xml"));
  ASSERT_TRUE(config.load_talk_table("talk_table.xml"));
  EXPECT_NE(log.text().find("group on line 1 has no id, skipped"), std::string::npos);

  const group_item* group = config.get_group_item(16);
  ASSERT_NE(group, nullptr) << "the id follows the \"%i\" rule";
  ASSERT_EQ(group->positions.size(), 2u) << "a repeated id keeps the first group";
  EXPECT_EQ(group->positions[0].x, 10) << "positions are decimal: 010 is ten";
  EXPECT_EQ(group->positions[0].y, -20);
  EXPECT_EQ(group->positions[1].x, 0) << "0x10 reads as 0 in decimal";

  const talk_item* talk = config.get_talk_item(1);
  ASSERT_NE(talk, nullptr);
  ASSERT_EQ(talk->lines.size(), 2u);
  // Lines are decimal too: a leading zero as in 042001 must not turn the number into octal.
  EXPECT_EQ(talk->lines[0].content, 42001);
  EXPECT_EQ(talk->lines[1].talker, 14011);
  // A talk without items is still stored, so an existing id with no lines differs from an unknown
  // id, which gives null.
  EXPECT_TRUE(config.get_talk_item(2)->lines.empty());
  EXPECT_EQ(config.get_talk_item(3), nullptr);
}

}  // namespace

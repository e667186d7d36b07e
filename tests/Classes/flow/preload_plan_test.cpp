// The preload tables read from the preload element of the UI configuration,
// their defaults and the units they plan.
#include "Classes/flow/preload_plan.h"

#include <gtest/gtest.h>

#include <string>

namespace {

preload_plan parsed(const std::string& text) {
  preload_plan plan;
  // EXPECT_TRUE records a failure without leaving the function, so a plan is returned even when
  // the text does not parse and the caller's checks still run on it.
  EXPECT_TRUE(plan.parse(text.data(), text.size(), "test"));
  return plan;
}

std::string items(const char* section, int n, const std::string& attributes_of_i) {
  std::string out = std::string("<") + section + ">";
  for (int i = 0; i < n; ++i) {
    std::string a = attributes_of_i;
    // Each pass replaces the first '#' left in the text with the 1-based item number. Digits hold
    // no '#', so the loop ends. With n = 33, name='ui/u#.xml' yields ui/u1.xml to ui/u33.xml, so
    // slot i of a table holds number i + 1.
    for (std::size_t at = a.find('#'); at != std::string::npos; at = a.find('#')) a.replace(at, 1, std::to_string(i + 1));
    out += "<item " + a + "/>";
  }
  return out + "</" + section + ">";
}

TEST(PreloadPlan, EachSectionFillsItsTableInOrder) {
  const preload_plan plan = parsed(
      "<config><preload>"
      "<ui><item name='ui/a.xml'/><item name='ui/b.xml'/></ui>"
      "<armature><item key='24000'/><item key='14002'/></armature>"
      "<png><item fc='ui/s.plist' fi='ui/s.png'/></png>"
      "<font><item key='fnt/n.fnt'/></font>"
      "<ani><item key='14001' amount='3'/><item key='14002' amount='0'/><item key='14003' amount='2'/></ani>"
      "<scene><item fc='item/npc0.plist' fi='item/npc0.png'/></scene>"
      "</preload></config>");
  EXPECT_EQ(2, plan.template_count());
  EXPECT_STREQ("ui/b.xml", plan.templates[1].data());
  EXPECT_EQ(2, plan.armature_count());
  EXPECT_EQ(14002, plan.armatures[1]);
  EXPECT_EQ(1, plan.sheet_count());
  EXPECT_STREQ("ui/s.plist", plan.sheets[0].plist);
  EXPECT_STREQ("ui/s.png", plan.sheets[0].image);
  EXPECT_EQ(1, plan.font_count());
  // Of the three rows only 14001 is kept: the 0 of 14002 stops the reading, so 14003 is not taken
  // although its own amount is 2.
  EXPECT_EQ(1, plan.animation_count()) << "an amount of 0 ends the list";
  EXPECT_EQ(14001, plan.animations[0].armature);
  EXPECT_EQ(1, plan.scene_sheet_count());
  // 2 + 2 x 5 + 2 + 3 x 2 (3 armatures, two a frame) + 2 (the end of the scene list) + 55
  EXPECT_EQ(77, plan.total());
}

TEST(PreloadPlan, AnEmptyOrMissingElementGivesTheDefaultsOf113Units) {
  for (const char* text : {"<config><preload/></config>", "<config/>", "<config><preload><ui/></preload></config>"}) {
    SCOPED_TRACE(text);
    preload_plan plan = parsed(text);
    // The defaults are a separate step after parse, which leaves the tables as the text filled
    // them.
    plan.apply_defaults();
    EXPECT_EQ(11, plan.sheet_count());
    EXPECT_EQ(4, plan.armature_count());
    EXPECT_EQ(7, plan.font_count());
    EXPECT_EQ(17, plan.template_count());
    EXPECT_EQ(0, plan.animation_count());
    EXPECT_EQ(2, plan.scene_sheet_count());
    EXPECT_STREQ("ui/ui_special.xml", plan.templates[16].data());
    EXPECT_EQ(66001, plan.armatures[3]);
    // 11 sheets x 2 + 4 armatures x 5 + 7 fonts x 2 + one scene frame x 2 + the fixed 55 = 113.
    // The 17 templates add no units of their own.
    EXPECT_EQ(113, plan.total());
  }
}

TEST(PreloadPlan, AFileThatDoesNotParseLeavesTheTablesEmpty) {
  preload_plan plan;
  // The text breaks off after a complete name attribute, so an item that was already readable must
  // not stay in the table when the parse fails.
  const std::string text = "<config><preload><ui><item name='a'";
  EXPECT_FALSE(plan.parse(text.data(), text.size(), "broken.xml"));
  EXPECT_EQ(0, plan.template_count());
  plan.apply_defaults();
  EXPECT_EQ(113, plan.total());
}

TEST(PreloadPlan, TablesAreReadUpToTheirLastSlot) {
  const preload_plan plan =
      parsed("<config><preload>" + items("ui", 33, "name='ui/u#.xml'") + items("scene", 33, "fc='s#.plist' fi='s#.png'") +
             items("armature", 17, "key='#'") + items("png", 17, "fc='p#.plist' fi='p#.png'") +
             items("font", 17, "key='f#.fnt'") + items("ani", 33, "key='#' amount='1'") + "</preload></config>");
  // Item 33 has no slot and is dropped. Slot 31 holding u32 shows that the surplus item neither
  // overwrites nor shifts the earlier ones.
  EXPECT_EQ(32, plan.template_count());
  EXPECT_STREQ("ui/u32.xml", plan.templates[31].data());
  EXPECT_EQ(32, plan.scene_sheet_count());
  EXPECT_STREQ("s32.plist", plan.scene_sheets[31].plist);
  EXPECT_EQ(16, plan.armature_count());
  EXPECT_EQ(16, plan.sheet_count());
  EXPECT_EQ(16, plan.font_count());
  EXPECT_EQ(32, plan.animation_count());
  // Full scene table: 4 frames of 8, no frame for its end.
  EXPECT_EQ(2 * 16 + 5 * 16 + 2 * 16 + 3 * 32 + 2 * 4 + 55, plan.total());
}

TEST(PreloadPlan, EightSceneSheetsTakeTwoFrames) {
  const preload_plan plan = parsed("<config><preload>" + items("scene", 8, "fc='s#.plist' fi='s#.png'") +
                                   items("ui", 1, "name='u'") + items("png", 1, "fc='p' fi='p'") +
                                   items("armature", 1, "key='1'") + items("font", 1, "key='f'") +
                                   "</preload></config>");
  // Eight sheets fill the first frame exactly and the end of the list is met in a second one,
  // hence 2 x 2 for the scene part.
  EXPECT_EQ(2 + 5 + 2 + 2 * 2 + 55, plan.total());
}

TEST(PreloadPlan, ANameLongerThanItsFieldIsRefused) {
  // 63 characters and the terminating null make 64 bytes; one character more is over the limit.
  const std::string fits(63, 'a'), too_long(64, 'b');
  const preload_plan plan = parsed("<config><preload><ui><item name='" + too_long + "'/><item name='" + fits +
                                   "'/></ui><png><item fc='x.plist' fi='" + too_long + "'/></png></preload></config>");
  EXPECT_EQ(1, plan.template_count()) << "the refused name takes no slot";
  EXPECT_EQ(fits, plan.templates[0].data());
  // The plist name would fit, but a sheet needs both names, so one refused name drops the whole
  // item.
  EXPECT_EQ(0, plan.sheet_count());
}

}  // namespace

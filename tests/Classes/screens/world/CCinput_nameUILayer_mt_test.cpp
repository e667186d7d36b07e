// The rename dialog as the player meets it: a random name to start with, the
// name typed into the box and the accept button tapped; what fits is sent as
// 0x201c (the bytes the Python game server received) and closes the dialog,
// what does not is refused with 21326, a multi-byte name included when its
// bytes would not fit the 36-byte field with the terminator.
#include "Classes/screens/world/CCinput_nameUILayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/data/global_config.h"
#include "Classes/ui/widgets/CCMyEditBox.h"
#include "tests/Classes/screens/screen_fixture.h"
#include "tests/support/hex.h"

namespace {

using Sent = std::vector<std::pair<unsigned, std::string>>;

// The name field as sent: a 16-bit count of the bytes with their NUL, the bytes, the NUL.
std::string name_field(const std::string& name) {
  char count[8];
  std::snprintf(count, sizeof count, "%04zx", name.size() + 1);
  return count + screen_test::plain(testing_support::to_hex(name)) + "00";
}

std::string repeat(const std::string& piece, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += piece;
  return out;
}

class RenameTest : public screen_test::ScreenRig {
 protected:
  void SetUp() override {
    ScreenRig::SetUp();
    start({});
    singleton_t<global_config_t>::instance()->load_rand_name_table();
  }
  CCinput_nameUILayer* open_dialog() {
    CCinput_nameUILayer* dialog = CCinput_nameUILayer::create();
    if (dialog) dialog->doModal(hud, false, 10);
    frame();
    return dialog;
  }
  static CCMyEditBox* box_of(CCinput_nameUILayer* dialog) {
    return dynamic_cast<CCMyEditBox*>(dialog->getChildByTag(0));
  }
};

TEST_F(RenameTest, TheDialogStartsWithARandomNameAndGivesAnotherOnRequest) {
  CCinput_nameUILayer* dialog = open_dialog();
  ASSERT_NE(nullptr, box_of(dialog));
  EXPECT_STRNE("", box_of(dialog)->getText());
  box_of(dialog)->setText("");
  ASSERT_TRUE(tap(dialog, 32172));
  EXPECT_STRNE("", box_of(dialog)->getText());
}

TEST_F(RenameTest, NamesAreSentWhenTheyFitAndRefusedOtherwise) {
  const std::string han = "\xe8\xb5\xb5";  // one three-byte character
  struct Row {
    const char* name;
    int zone_sp;
    std::string text;
    bool sent;
  };
  const Row rows[] = {
      {"1 character", 0, "Z", false},
      {"2 characters", 0, "Zh", true},
      {"4 characters", 0, "Zhao", true},
      {"5 characters", 0, "ZhaoY", false},
      {"29 with zone_sp", 1, repeat("z", 29), true},
      {"30 with zone_sp", 1, repeat("z", 30), false},
      {"4 three-byte characters", 0, repeat(han, 4), true},
      {"35 bytes and the terminator fill the field", 1, "zy" + repeat(han, 11), true},
      {"36 bytes leave no room for the terminator", 1, repeat(han, 12), false},
  };
  global_config_t* config = singleton_t<global_config_t>::instance();
  catch_log();
  Sent expected;
  std::vector<std::string> refusals;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    config->zone.open = row.zone_sp;
    CCinput_nameUILayer* dialog = open_dialog();
    dialog->retain();  // kept to look at after its closing
    box_of(dialog)->setText(row.text.c_str());
    ASSERT_TRUE(tap(dialog, 32173));
    EXPECT_EQ(row.sent, dialog->getParent() == nullptr) << "an accepted name closes the dialog";
    if (row.sent) {
      expected.emplace_back(0x201c, name_field(row.text));
    } else {
      refusals.push_back(float_of(21326));
      dialog->EndDialog(0);
    }
    dialog->release();
  }
  config->zone.open = 0;
  ASSERT_TRUE(until_sent(expected.size()));
  EXPECT_EQ(expected, sent());
  EXPECT_EQ(refusals, floats());
}

}  // namespace

// The screens' shared texts and gates on the sample configuration and the
// logged-in player: placeholders, fonts, UTF-8 lengths and cuts that never
// split a character, coin and stage names, countdowns, the gates' refusal
// texts and bits outside a mask.
#include "Classes/screens/screen_texts.h"

#include <gtest/gtest.h>

#include "Classes/data/global_config.h"
#include "Classes/data/player_doc.h"
#include "tests/Classes/screens/screen_fixture.h"

namespace {

class ScreenTextsTest : public screen_test::ScreenRig {
 protected:
  // The default login gives level 12 and VIP 1, the values the gate checks below stand on.
  void SetUp() override {
    ScreenRig::SetUp();
    start({});
  }
};

TEST_F(ScreenTextsTest, TextsAreFilledCutAndFormatted) {
  using namespace screens;
  EXPECT_EQ("Done today: 3/10", fill(21211, "3", "10"));
  EXPECT_EQ("Level 7 required.", fill(9, "7"));
  EXPECT_EQ(kFillLimit, fill(std::string(5000, 'x').c_str(), "").size()) << "bounded";
  EXPECT_EQ("<font color=\"#FFFF00\">12 / 30</font>", font(0xFFFF00, "%d / %d", 12, 30));
  // All 64 bits set: a signed conversion would print -1.
  EXPECT_EQ("18446744073709551615", coin_text(~0ull));
  EXPECT_EQ("Ford of the Yellow River(1)", stage_name(101));
  EXPECT_EQ("", stage_name(99999));
  // 3665 seconds are 1 h, 1 min and 5 s. With true the hour is folded into the minutes, 60 + 1 =
  // 61.
  EXPECT_EQ("01:01:05", countdown(3665, false));
  EXPECT_EQ("61:05", countdown(3665, true));

  const std::string han = "\xe8\xb5\xb5\xe4\xba\x91";  // two three-byte characters
  EXPECT_EQ(2u, utf8_len(han));
  EXPECT_EQ(4u, utf8_len("ab" + han));
  struct Cut {
    std::size_t max;
    std::string kept;
  };
  // The limit counts bytes: "ab" takes 2 and each character 3, 8 in all. A limit of 7 would split
  // the second character, so the cut falls back to 5; 4 falls back to 2.
  for (const Cut& c : {Cut{8, "ab" + han}, Cut{7, "ab\xe8\xb5\xb5"}, Cut{5, "ab\xe8\xb5\xb5"}, Cut{4, "ab"}, Cut{0, ""}}) {
    EXPECT_EQ(c.kept, utf8_cut("ab" + han, c.max)) << c.max;
  }
}

TEST_F(ScreenTextsTest, GatesShowTheirTextAndBitsOutsideTheMaskAreClear) {
  using namespace screens;
  global_config_t* config = singleton_t<global_config_t>::instance();
  catch_log();
  EXPECT_TRUE(level_gate(12));
  EXPECT_FALSE(level_gate(13));
  config->custom.debug0 = 52917;
  EXPECT_TRUE(level_gate(13)) << "the developer switch lifts level gates";
  config->custom.debug0 = 0;
  EXPECT_TRUE(vip_gate(1, 21180));
  EXPECT_FALSE(vip_gate(2, 21180));
  EXPECT_TRUE(funf(0x10, 21228));
  // A set bit closes the function: the same call passed while the bit was clear.
  config->custom.funf = 0x10;
  EXPECT_FALSE(funf(0x10, 21228));
  config->custom.funf = 0;
  // One text for each refusal, in call order; gates that pass show nothing.
  EXPECT_EQ((std::vector<std::string>{float_of(32801), float_of(21180), float_of(21228)}), floats());

  // Bits count from the lowest of each word: 33 is bit 1 of the second word, set by 0x2, and 32 is
  // its clear bit 0. Two words end at 63.
  const unsigned words[2] = {0x80000001u, 0x2u};
  EXPECT_TRUE(bit_of(words, 0));
  EXPECT_TRUE(bit_of(words, 31));
  EXPECT_TRUE(bit_of(words, 33));
  EXPECT_FALSE(bit_of(words, 32));
  EXPECT_FALSE(bit_of(words, 64)) << "past the mask";
  EXPECT_FALSE(bit_of(words, -1));
}

}  // namespace

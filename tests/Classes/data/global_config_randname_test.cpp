/*
 * Checks the random names put together from a list of first names and two lists of second names.
 * drand48_model computes the draws in advance, so the test knows which entries make_rand_name must
 * pick after srand48 with the same seed. The lists are filled by load_rand_name_table and then
 * stay until a reload or release_rand_name_table empties them; only after that does another load
 * read the file.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Classes/data/global_config.h"
#include "tests/Classes/data/config_tree_fixture.h"

namespace {

// The C library's 48-bit generator as POSIX defines it, written out here so the
// expected draws do not come from the code under test.
class drand48_model {
 public:
  // The seed goes above the fixed low 16 bits, so seed 1 gives the state 0x1330E. The mask keeps
  // the state to 48 bits.
  explicit drand48_model(long seed) : x_((static_cast<std::uint64_t>(seed) << 16 | 0x330E) & mask) {}
  long next() {
    // The product can exceed 64 bits, but unsigned arithmetic wraps and only the low 48 bits are
    // kept, so the lost part does not matter.
    x_ = (0x5DEECE66Dull * x_ + 0xB) & mask;
    // Leaves the top 31 of the 48 bits, so the result is never negative and its remainder can
    // serve as an index.
    return static_cast<long>(x_ >> 17);
  }

 private:
  static constexpr std::uint64_t mask = (std::uint64_t{1} << 48) - 1;
  std::uint64_t x_;
};

// These arrays must hold the same names in the same order as write_names, because the test indexes
// them with the draws that make_rand_name applies to the loaded lists.
const char* const firsts[] = {"Zhao", "Qian", "Sun"};
const char* const men[] = {"Yun", "Fei"};
const char* const women[] = {"Ying", "Qiao", "Lan", "Mei"};

void write_names(const config_tree& tree) {
  tree.put_package("etc/randname_table.xml",
                   "<root>"
                   "<first_name amount='3'><item v='Zhao'/><item v='Qian'/><item v='Sun'/></first_name>"
                   "<second_name_man amount='2'><item v='Yun'/><item v='Fei'/></second_name_man>"
                   "<second_name_woman amount='4'><item v='Ying'/><item v='Qiao'/><item v='Lan'/><item v='Mei'/>"
                   "</second_name_woman>"
                   "</root>");
}

// A name takes two draws, first name and then second name. The order matters, because each draw
// moves the generator on. Sex 0 picks from the women's list, 1 from the men's, and 2 from both.
TEST(GlobalConfigRandName, SeededDrawsBySex) {
  config_tree tree;
  write_names(tree);
  global_config_t config;
  ASSERT_EQ(config.load_rand_name_table(), 1);
  for (int sex : {0, 1, 2}) {
    for (long seed : {1L, 2024L, 77777L}) {
      drand48_model model(seed);
      const std::string first = firsts[model.next() % 3];
      std::string second;
      if (sex == 0) {
        second = women[model.next() % 4];
      } else if (sex == 1) {
        second = men[model.next() % 2];
      } else {
        // One draw covers both lists joined, women first: with 4 women and 2 men, 0 to 3 pick a
        // woman's name, and 5 picks men[5 - 4], Fei.
        const long i = model.next() % 6;
        second = i < 4 ? women[i] : men[i - 4];
      }
      // The C library generator is shared by the whole process, so it is seeded right before the
      // call. The model has its own state and can run ahead of it.
      srand48(seed);
      // Holds two names of at most 35 characters each and the closing zero.
      char buf[71] = "";
      config.make_rand_name(buf, sex);
      EXPECT_EQ(buf, first + second) << "sex " << sex << " seed " << seed;
    }
  }
}

// The amount attribute sets the length of a list, not the number of items: surplus items are
// dropped and missing ones leave empty names. A negative amount leaves the list empty, yet the
// load still returns 1.
TEST(GlobalConfigRandName, ListsHoldExactlyTheirAmount) {
  config_tree tree;
  const std::string long_name(40, 'x');
  tree.put_package("etc/randname_table.xml",
                   "<root>"
                   "<first_name amount='2'><item v='A'/><item v='B'/><item v='C'/><item v='D'/></first_name>"
                   "<second_name_man amount='3'><item/><item v='" + long_name + "'/></second_name_man>"
                   "<second_name_woman amount='-4'><item v='W'/></second_name_woman>"
                   "</root>");
  global_config_t config;
  config_log log;
  ASSERT_EQ(config.load_rand_name_table(), 1);
  const std::string warnings = log.text();
  EXPECT_NE(warnings.find("first_name has more names than its amount 2, the rest cut"), std::string::npos) << warnings;
  EXPECT_NE(warnings.find("second_name_woman amount -4 is outside 0..65535, list left empty"), std::string::npos)
      << warnings;
  const rand_name_element& names = config.rand_names();
  ASSERT_EQ(names.first_name.size(), 2u) << "items beyond the amount are cut";
  EXPECT_STREQ(names.first_name[1].data(), "B");
  ASSERT_EQ(names.second_name_man.size(), 3u);
  EXPECT_STREQ(names.second_name_man[0].data(), "") << "an item without v";
  EXPECT_EQ(std::string(names.second_name_man[1].data()), long_name.substr(0, 35));
  EXPECT_STREQ(names.second_name_man[2].data(), "") << "a name no item sets";
  EXPECT_TRUE(names.second_name_woman.empty());

  // With the women's list empty nothing is written, whatever the sex.
  for (int sex : {0, 1, 2}) {
    // Starts with visible text, so that even writing an empty name would show.
    char buf[71] = "untouched";
    config.make_rand_name(buf, sex);
    EXPECT_STREQ(buf, "untouched") << sex;
  }
}

TEST(GlobalConfigRandName, LoadedOnceUntilReleased) {
  config_tree tree;
  write_names(tree);
  global_config_t config;
  ASSERT_EQ(config.load_rand_name_table(), 1);
  tree.put_update("etc/randname_table.xml", "<root><first_name amount='1'><item v='New'/></first_name></root>");
  // Returns 1 without reading the new file, so the result means that lists are present and not
  // that they are current.
  ASSERT_EQ(config.load_rand_name_table(), 1);
  EXPECT_EQ(config.rand_names().first_name.size(), 3u) << "the loaded lists stay";

  config.reload();  // a reload empties the lists
  // A reload does not fill the lists again; load_rand_name_table has to be called before the next
  // name is made.
  EXPECT_TRUE(config.rand_names().first_name.empty());
  ASSERT_EQ(config.load_rand_name_table(), 1);
  ASSERT_EQ(config.rand_names().first_name.size(), 1u);
  EXPECT_STREQ(config.rand_names().first_name[0].data(), "New");
  EXPECT_STREQ(config.file_states[0].md5, "");

  tree.put_update("etc/randname_table.xml", "not xml");
  // Without this the load would find its lists in place and return 1, never reaching the broken
  // file.
  config.release_rand_name_table();
  EXPECT_EQ(config.load_rand_name_table(), 0);
}

}  // namespace

// The skills hint mark over the sample's skill tables and an own model set by
// hand. Skill 16011 has levels 0-9; raising it from level n costs
// 1000 (n + 1) money and 10 n skill currency and needs a general of level
// 5 (n + 1).
#include <gtest/gtest.h>

#include "tests/Classes/data/sample_doc_fixture.h"

namespace {

constexpr unsigned kSkill = 16011;

class SkillHintTest : public SampleDocTest {
 protected:
  // General 0 and 2 on battle, 1 not.
  void generals(unsigned level) {
    doc->data.own.generals.clear();
    for (unsigned id : {0u, 1u, 2u}) {
      doc->data.own.generals.push_back(general_info{id, 14000, 0, level, 0, id == 1 ? 3u : 4u});
    }
  }
  // A skill {uid, general, skill id, level}.
  void skill(unsigned uid, unsigned general, unsigned id, unsigned level) {
    doc->data.own.skills.push_back(skill_info{uid, general, id, level});
  }
  void balances(unsigned long long coins, unsigned currency) {
    doc->data.own.kernel.value64 = coins;
    doc->data.own.kernel.counters[1] = currency;
  }
};

TEST_F(SkillHintTest, ASkillNeedsANextLevelItsGeneralsLevelAndBothCosts) {
  struct Row {
    const char* what;
    unsigned general, general_level, id, level;
    unsigned long long coins;
    unsigned currency;
    int hint;
  };
  const Row rows[] = {
      {"level 2: 3000, 20 and a general of 15", 0, 20, kSkill, 2, 3000, 20, 1},
      {"money short", 0, 20, kSkill, 2, 2999, 20, 0},
      {"skill currency short", 0, 20, kSkill, 2, 3000, 19, 0},
      {"the general at the rule's level", 0, 15, kSkill, 2, 3000, 20, 1},
      {"the general below it", 0, 14, kSkill, 2, 3000, 20, 0},
      {"the top level", 0, 99, kSkill, 9, 99999, 999, 0},
      {"a general not on battle", 1, 20, kSkill, 2, 3000, 20, 0},
      {"a general not in the list", 7, 20, kSkill, 2, 3000, 20, 0},
      {"a skill without a rule", 0, 20, 16999, 2, 99999, 999, 0},
      {"a level word with no next int", 0, 0xFFFFFFFF, kSkill, 0x7FFFFFFF, 99999, 999, 0},
  };
  for (const Row& r : rows) {
    generals(r.general_level);
    doc->data.own.skills.clear();
    skill(701, r.general, r.id, r.level);
    balances(r.coins, r.currency);
    EXPECT_EQ(r.hint, doc->is_can_skill_enhance(-1, 0, -1)) << r.what;
    EXPECT_EQ(r.hint, doc->is_can_skill_enhance2(int(r.id), -1)) << r.what;
  }
}

TEST_F(SkillHintTest, TheHintsChooseTheSkillsByIdAndGeneral) {
  generals(20);
  skill(701, 2, kSkill, 0);
  skill(702, 0, 16012, 9);  // at its top level
  balances(1000, 0);
  struct Row {
    const char* what;
    int got, hint;
  };
  const Row rows[] = {
      {"any skill", doc->is_can_skill_enhance(-1, 0, -1), 1},
      {"its general", doc->is_can_skill_enhance(-1, 0, 2), 1},
      {"another general", doc->is_can_skill_enhance(-1, 0, 0), 0},
      {"its id", doc->is_can_skill_enhance2(int(kSkill), 2), 1},
      {"another id", doc->is_can_skill_enhance2(16012, -1), 0},
      {"its id, another general", doc->is_can_skill_enhance2(int(kSkill), 0), 0},
  };
  for (const Row& r : rows) EXPECT_EQ(r.hint, r.got) << r.what;
}

}  // namespace

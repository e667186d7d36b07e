/*
 * Creates objects ahead of their first use and hands them to the caches that will serve them
 * later. The work is cut by a falling counter: the higher values fill the row caches and make
 * fonts and actions, the lowest ones give these back. Fonts and actions wait in two shared vectors
 * between those slices, so run must see the values in descending order, each once.
 */
#include "Classes/flow/loading_precreate.h"

#include <vector>

#include "Classes/battle/bullet_pool.h"
#include "Classes/data/global_config.h"
#include "Classes/flow/precreate_rows.h"
#include "Classes/ui/actions/CCHurtNumberAction.h"
#include "Classes/ui/actions/hurt_font.h"
#include "Classes/ui/templates/CCUITemplate.h"
#include "Classes/ui/widgets/CCMyitemSprite.h"
#include "message_queue/singleton.h"
#include "platform/engine/node.h"

namespace loading_precreate {
namespace {

// Nothing here sets it back, so arm() holds for the rest of the process.
bool armed = false;
// Kept between the slices that make them and the slice that hands them back.
std::vector<battle_hurt_font_t*> fonts;
std::vector<CCHurtNumberAction*> actions;

// n rows of the class into the layer cache, idle (the cache's reference only).
template <class Row>
void cache_rows(int n) {
  for (int i = 0; i < n; ++i) {
    Row* row = engine::create_node<Row>();
    if (!row) continue;
    // The row is marked cacheable before it is handed to the layer cache.
    row->set_flags(row->flags() | CCUILayer::kCacheable);
    CCUITemplate::shareTemplate()->layer_cache().restoreLayer(Row::kTemplate, row);
  }
}

int achievement_count() {
  int n = 0;
  for (const achievement& a : singleton_t<global_config_t>::instance()->achievements) n += int(a.items.size());
  return n;
}

void make_fonts(int n, bool critical) {
  hurt_font_cache_t* cache = singleton_t<hurt_font_cache_t>::instance();
  for (int i = 0; i < n; ++i) {
    battle_hurt_font_t* font = critical ? cache->create_baoji_font() : cache->create_normal_font();
    if (font) fonts.push_back(font);
  }
}

void restore_fonts() {
  hurt_font_cache_t* cache = singleton_t<hurt_font_cache_t>::instance();
  for (battle_hurt_font_t* font : fonts) {
    cache->restore(font);
    font->release();
  }
  fonts.clear();
}

void make_actions(int n) {
  for (int i = 0; i < n; ++i) {
    CCHurtNumberAction* action = CCHurtNumberAction::create(0, 0);
    // The action has to outlive the frame that made it, until counter 3 drops this reference.
    action->retain();
    actions.push_back(action);
  }
}

void release_actions() {
  for (CCHurtNumberAction* action : actions) action->release();
  actions.clear();
}

// Four blocks of the bullet pool: its slots taken, then all given back.
void fill_bullet_pool() {
  bullet_pool_t* pool = bullet_pool_t::instance();
  std::vector<void*> slots;
  // All slots are taken before any goes back; returning each at once could let the pool serve the
  // same one again and never grow.
  for (int i = 0; i < 4 * bullet_pool_t::kSlotsPerBlock; ++i) slots.push_back(pool->get(sizeof(bullet_t)));
  for (void* slot : slots) pool->release(slot);
}

}  // namespace

bool pending() { return !armed; }

void arm() { armed = true; }

// Values 40 and 39 match no branch and pass idly.
void run(int counter) {
  if (counter == 38) {
    for (int i = 0; i < 4; ++i) CCMyitemSprite::_alloc_cache();
  } else if (counter == 37) {
    cache_rows<CClevel_reward_itemUILayer>(16);
  } else if (counter == 36) {
    cache_rows<CCachievement_itemUILayer>(achievement_count());
  } else if (counter >= 33 && counter <= 35) {
    // The slices grow as the counter falls: 8 rows at 35, 16 at 34 and 24 at 33, 48 in all.
    cache_rows<CCsoul_store_itemUILayer>(8 * (36 - counter));
  } else if (counter >= 25 && counter <= 32) {
    const int n = int(singleton_t<global_config_t>::instance()->titles.size());
    // The division comes first and drops the remainder. With 20 titles, counter 32 makes 2 rows,
    // 31 makes 4 and 26 makes 14, while 25 makes the full 20.
    cache_rows<CCchenghao_item1UILayer>(counter == 25 ? n : n / 8 * (33 - counter));
  } else if (counter >= 13 && counter <= 24) {
    make_fonts(16, false);
  } else if (counter >= 8 && counter <= 12) {
    make_fonts(16, true);
  } else if (counter >= 4 && counter <= 7) {
    make_actions(64);
  } else if (counter == 3) {
    release_actions();
  } else if (counter == 2) {
    restore_fonts();
  } else if (counter == 1) {
    fill_bullet_pool();
  }
}

}  // namespace loading_precreate

#pragma once
// Drawing the feature screens share: the hint mark, the success effect of an
// improvement, filling a list, the reward slots of a reward row, opening
// another player's panel once the data are in, and the guide steps. Every
// function takes a null node as "nothing to draw".
#include <functional>
#include <string>
#include <vector>

class ArmatureDisplay;
class CCListLayer;
class CCRadio;
class CCUILayer;
struct economy_row;
namespace engine {
class LabelProtocol;
class Node;
struct Point;
}  // namespace engine

namespace screens {

// A label's text and a node's visibility; nothing for an unbound (null) child.
void set_text(engine::LabelProtocol* label, const std::string& text);
void show(engine::Node* node, bool shown);

// The hint mark: "ui07_tishengtishi.png" as child tag 12 at z 100, at (width
// - 15, height - 15), made on first use; shown or hidden.
void hint_mark(engine::Node* node, bool shown);

// The success effect: armature 54104 playing "zhuangbeishengji" at a point of
// the parent, and sound effect 20.
void success_effect(engine::Node* parent, const engine::Point& at);

// A role's figure: the display of armature (role + 10000), idle by default,
// the weapon and glow looks on the bones "WQ-%d-%d" and "GX-%d-%d" (armature
// id, 0 and 1) and the wing shown; null for a role without an armature.
ArmatureDisplay* role_figure(int role, int weapon, int glow, int wing);

// Rows 0..count-1 of a list, each at z 0 with its index as tag, laid out once
// and scrolled to the top; a row the maker cannot build is left out.
void fill_list(CCListLayer* list, int count, const std::function<engine::Node*(int)>& make_row);

// A tabbed hub: page i added to the hub (z 0) as an inactive page, hidden
// until its tab activates it (its delay_init runs then, once), and linked to
// the radio's item i; then tab `first` is selected.
void link_tabs(engine::Node* hub, CCRadio* radio, const std::vector<CCUILayer*>& pages, int first);

// Claim states of a reward row.
enum claim_state { kClaimable = 1, kClaimed = 2, kNotYet = 3 };
struct reward_slot {
  int item;  // 12901 coin, 12903 experience, 12902 gold, 12904 honor1, 12905 honor2, or an item id
  int amount;
};
// A reward row's slots in the fixed order coin, experience, gold, honor1,
// honor2, then the listed items; only amounts of at least 1 take a slot.
std::vector<reward_slot> reward_slots(const economy_row& row);

// Another player's panel opens when the data are there: open() asks for them
// (query_player_info broadcasts 1288 with the uid, at once for fresh data);
// arrived() takes the 1288 of the pending uid, once.
class player_panel_opener {
 public:
  void open(unsigned uid);
  bool arrived(unsigned uid);
  unsigned pending() const { return pending_; }

 private:
  unsigned pending_ = 0;
};

// A guide step: the finger and the input limit on the node (owned by the
// screen, no delay, the mask shown), and one more on the document's guide
// counter. Nothing for a null node.
void guide_step(CCUILayer* screen, engine::Node* node);
// The guide ends (a refused request, a hub leaving): the step cleared, the finger lifted.
void guide_clear(CCUILayer* screen);

}  // namespace screens

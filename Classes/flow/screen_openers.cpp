/*
 * Keeps one process-wide table of screen rows keyed by menu command. Registration writes a row;
 * opening looks it up, builds the screen, shows it modally, and only then centres it and runs its
 * after-step.
 */
#include "Classes/flow/screen_openers.h"

#include <map>

#include "Classes/ui/templates/CCUILayer.h"
#include "platform/android/system_log.h"

namespace {

// Screens open over the HUD at this z, above its menus and below its effects.
constexpr int kScreenZ = 10;

std::map<int, screen_opener>& rows() {
  // Built on first use, so rows can be registered from static initialisers of other files in any
  // order.
  static std::map<int, screen_opener> table;
  return table;
}

}  // namespace

void register_screen_opener(const screen_opener& row) { rows()[row.command] = row; }

const screen_opener* find_screen_opener(int command) {
  auto found = rows().find(command);
  return found == rows().end() ? nullptr : &found->second;
}

bool open_screen_by_command(int command, int tag, engine::Node* hud) {
  const screen_opener* row = find_screen_opener(command);
  if (!row || !row->create || !hud) return false;
  CCUILayer* screen = row->create(tag);
  if (!screen) {
    system_log(LOG_PRIO_WARN, "screens", "command %d: its screen cannot be built", command);
    return false;
  }
  screen->doModal(hud, row->wait_layer, kScreenZ);
  if (row->centred) screen->center_window();
  if (row->after) row->after(screen, hud, tag);
  return true;
}

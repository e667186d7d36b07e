#pragma once
// The town HUD opens the feature screens by menu command through this table,
// so that it names no screen class: each family of screens registers its rows
// (command, how to build the screen, whether it shows behind the one-frame wait
// layer, whether it is centred on the HUD, and what runs once it is open).
class CCUILayer;
namespace engine {
class Node;
}

struct screen_opener {
  int command = 0;
  // Builds the screen for the pressed button's tag; null when it cannot.
  CCUILayer* (*create)(int tag) = nullptr;
  bool wait_layer = false;
  bool centred = false;
  // Runs once the screen is open (lift an input limit, tell the walking
  // layer...); may be null.
  void (*after)(CCUILayer* screen, engine::Node* hud, int tag) = nullptr;
};

// Adds the row of a command, replacing an earlier row of the same command.
void register_screen_opener(const screen_opener& row);
// The row of a command, or null.
const screen_opener* find_screen_opener(int command);
// Opens the screen of a command as a modal dialog over the HUD at z 10 and runs
// its after-step. False (nothing opened) for a command without a row or a
// screen that cannot be built.
bool open_screen_by_command(int command, int tag, engine::Node* hud);

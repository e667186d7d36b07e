#pragma once
// What the UI configuration and the template files hold, as read.
#include <string>
#include <vector>

// A background of text buttons or focus lists: a sprite-frame name and an offset.
struct focus_bg_config {
  char name[36];
  float w;
  float h;
};

// An extra resource: a texture, or a sheet when plist is not empty.
struct ext_resource_config {
  char png[36];
  char plist[36];
};

// One element of a frame. Integers are signed decimals; 0 when absent.
struct ui_element_t {
  int id = 0;
  std::string image;
  int type = 0;
  int tag = 0;
  int z = 0;
  int ref0 = 0, ref1 = 0, ref2 = 0;
  float x = 0, y = 0, w = 0, h = 0;
};

// One frame: a screen or a sub-panel.
struct ui_frame_t {
  int id = 0;
  std::string image;
  int tag = 0;
  int z = 0;
  int ref0 = 0, ref1 = 0, ref2 = 0, ref3 = 0, ref4 = 0;
  float x = 0, y = 0, w = 0, h = 0;
  std::vector<ui_element_t> elements;
};

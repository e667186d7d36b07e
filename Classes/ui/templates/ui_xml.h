#pragma once
// UI files are XML read through the engine's file utilities (search paths).
#include <tinyxml2.h>

// Loads the file into doc. False when it cannot be read or does not parse;
// *unreadable tells which.
bool load_ui_xml(const char* path, tinyxml2::XMLDocument& doc, bool* unreadable = nullptr);
// A signed decimal attribute ("%d"); 0 when absent or unreadable.
int ui_attr_int(const tinyxml2::XMLElement* e, const char* name);
float ui_attr_float(const tinyxml2::XMLElement* e, const char* name);
const char* ui_attr_text(const tinyxml2::XMLElement* e, const char* name);

#pragma once
// What the tip screens fill their template elements with: texts of the string
// table, numbers, and item icons, each found by its tag. A missing element or
// record leaves the template as it was.
#include <string>

#include "platform/engine/color.h"

namespace engine {
class Node;
}
struct item_base_item;

namespace tip_fill {

// The string table's text, "" when it has none.
const char* text(int id);
// The text with "#p0#" replaced.
std::string text_with(int id, const std::string& p0);
const item_base_item* item(int id);
// The item's name (its record's name text), "" without a record.
const char* name(int item_id);
// The label child with the tag shows the text (a rich-text label its markup).
void set_text(engine::Node* parent, int tag, const std::string& text);
// The number in decimal.
void set_number(engine::Node* parent, int tag, long long value);
// The item icon child with the tag shows the item (no amount, level 1).
void set_icon(engine::Node* parent, int tag, int item_id);
void set_visible(engine::Node* parent, int tag, bool visible);
void set_color(engine::Node* parent, int tag, const engine::Color3B& color);

}  // namespace tip_fill

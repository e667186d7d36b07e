#pragma once
// The host's item sample: the icon of one item of the data's tables in the
// middle of the running scene, whose press opens the item's tip.
#include <cstdio>

// Loads the tables, templates and sheets the tips read, then puts the icon up;
// false when the tables have no such item.
bool open_item_sample(int item_id, FILE* out);

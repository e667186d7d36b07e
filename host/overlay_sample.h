#pragma once
// Builds the global overlay as the start-up scene would and puts on it a
// floating text, a marquee notice and a question box, so that the dump shows
// them as a player would see them over any scene.
#include <cstdio>

void show_overlay_sample(std::FILE* out);

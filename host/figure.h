#pragma once
// Shows one armature display on the running scene, so that the dump shows a
// figure as the game would build it.
#include <cstdio>

// The factory's display of the armature id, playing "idle", in the middle of the
// running scene; the armature table is read first when it does not list the id.
// False, with a line on out, when there is no scene or the id makes no display.
bool show_figure(int id, std::FILE* out);

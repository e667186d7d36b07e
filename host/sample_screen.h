#pragma once
// The host's sample screen: a template screen over the running scene that
// prints the clicks, presses and commands its frame hears.
#include <cstdio>

class CCUILayer;

// Adds the sample templates and sheets, then the screen of the template over
// the running scene; null when the template is unknown.
CCUILayer* open_sample_screen(int template_id, FILE* out);

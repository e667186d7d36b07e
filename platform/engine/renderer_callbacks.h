#pragma once
// The renderer's native callbacks, as the Java side of the engine calls them on
// the rendering thread. The system defines them; the host program and the tests
// call them in place of the Java renderer.

// The first creation of the drawing surface (and every re-creation after it).
void renderer_surface_created(int width, int height);
// Every frame.
void renderer_draw_frame();
void renderer_pause();
void renderer_resume();
void renderer_size_changed(int width, int height);
// Android key codes: 4 back, 82 menu. Returns the dispatcher's result, 0 for other keys.
int renderer_key_down(int key_code);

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
// Touches: the pointer's id and its point in frame pixels, origin at the top
// left. They reach the director's touch dispatcher as scene points; without a
// surface they are dropped.
void renderer_touch_began(int id, float x, float y);
void renderer_touch_moved(int id, float x, float y);
void renderer_touch_ended(int id, float x, float y);
void renderer_touch_cancelled(int id, float x, float y);
// Android key codes: back and menu. Returns the dispatcher's result, 0 for other keys.
constexpr int kAndroidKeyBack = 4;
constexpr int kAndroidKeyMenu = 82;
int renderer_key_down(int key_code);

#pragma once
// Whether the town HUD hid the guide finger for the first-time guide panel:
// the HUD sets it when it opens the panel, the panel brings the finger back
// and clears it when it closes. Kept here so that the panel needs nothing of
// the HUD.
struct hud_guide_info {
  static inline bool finger_hidden = false;
};

/*
 * Enables or disables each arrow button separately, skipping one that is null.
 */
#include "Classes/screens/world/section_arrows.h"

#include "Classes/ui/widgets/CCButtonBase.h"

void section_arrows::set_arrows(bool previous, bool next) {
  if (previous_) previous_->setEnabled(previous);
  if (next_) next_->setEnabled(next);
}

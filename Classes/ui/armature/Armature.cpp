#include "Classes/ui/armature/Armature.h"

namespace SPArmature {

// Nothing is loaded before the runtime exists.
void Armature::shutdown() {}

}  // namespace SPArmature

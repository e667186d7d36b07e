#pragma once
// The skeletal-animation runtime's armature. What stands here is the orderly
// shutdown that the application shell calls; the runtime comes with the toolkit.

namespace SPArmature {

class Armature {
 public:
  // Purges the batch-node manager and shuts the armature data manager down.
  static void shutdown();
};

}  // namespace SPArmature

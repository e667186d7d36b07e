#pragma once
// The common pre-creation that the first loading from the login scene runs,
// one slice per frame while its counter falls from 40 to 1: it fills the item
// sprites' pool, the layer cache with list rows, the damage-number fonts'
// cache and the bullet pool, so that the first battle and the first screens
// allocate none of these. Once per process.
namespace loading_precreate {

constexpr int kFrames = 40;

// Whether no loading has taken the pre-creation on yet in this process.
bool pending();
// The loading that takes it on: from now on pending() is false.
void arm();
// The slice of counter value `counter` (40 down to 1; others do nothing).
void run(int counter);

}  // namespace loading_precreate

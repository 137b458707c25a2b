// GMP's memory for small numbers, kept for reuse.
#pragma once

// From now on GMP keeps the blocks of one to four limbs that it frees and
// hands them out again, without a trip through malloc and free. A pass of
// everyday entries makes and drops a score of such numbers, and glibc's free
// is the dearest step of each. Call it before any GMP number exists: a block
// allocated one way must be freed the same way.
void recycle_small_gmp_blocks();

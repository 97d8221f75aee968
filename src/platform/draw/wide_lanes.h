// Four doubles a lane (AVX2) where the machine has them: the painters' widest paths are chosen
// by it once, at run time, and the pairs of plain x86-64 are kept for machines without. Both
// give the same bytes; tests turn the wide paths off to hold them to that.
#pragma once

namespace flagshot {

bool machineHasWideLanes();
// The machine has them and they are not turned off.
bool wideLanes();
void allowWideLanes(bool allowed);

}  // namespace flagshot

// The game's sounds, all synthesized here: click, tiktik, girdi, tebrik, fail and the looping
// background tune. Samples are made on first use; the lengths are fixed up front.
#pragma once

#include "platform/audio/sound_bank.h"

namespace flagshot {

void registerSounds(SoundBank& bank);

}  // namespace flagshot

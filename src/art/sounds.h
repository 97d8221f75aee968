// The game's sounds, synthesized at 44.1 kHz.
#pragma once

#include "platform/audio/sound_bank.h"

namespace flagshot {

void registerSounds(SoundBank& sounds);

}  // namespace flagshot

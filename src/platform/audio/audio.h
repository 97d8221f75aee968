// The audio facility the game plays through. Priorities only matter when voices run out.
#pragma once

#include <string>

namespace flagshot {

class Audio {
 public:
  virtual ~Audio() = default;
  virtual void play(const std::string& sound, int priority, bool loop) = 0;
  virtual bool isPlaying(const std::string& sound) const = 0;
  // Pauses every voice, including one started earlier in the same frame.
  virtual void pauseAll() = 0;
  virtual void resumeAll() = 0;
  // Called once per frame by the loop: 1/60 s of sound has passed.
  virtual void advanceFrame() = 0;
};

}  // namespace flagshot

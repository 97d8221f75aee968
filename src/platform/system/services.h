// The small facilities: random numbers, modal dialogs, the device language, banner ads, and
// what the host lets the game do.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "platform/draw/canvas.h"

namespace flagshot {

class Random {
 public:
  explicit Random(uint64_t seed) : engine_(seed) {}
  void seed(uint64_t s) { engine_.seed(s); }
  // A real drawn uniformly from [0, bound).
  double uniform(double bound);
  // One of `count` choices (0..count-1), each equally likely.
  int choose(int count);

 private:
  std::mt19937_64 engine_;
};

// A modal box's words, its buttons' included: the game writes them all in the player's
// language, since a platform's own "Yes" would be the one English word on a Turkish screen.
struct Question {
  std::string text, yes, no;
};
struct Message {
  std::string text, ok;
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // Modal: returns when the player has answered.
  virtual bool question(const Question& question) = 0;
  virtual void message(const Message& message) = 0;
};

// What the place the game runs in lets it do. A browser page cannot close itself: there the
// game must offer no way out of its own.
struct HostAbilities {
  bool canEndItself = true;
};

// Two lowercase letters from a locale's name, as every device language is read: "tr" from
// "TR", "tr_TR", "tr-TR" or "tr_TR.UTF-8"; "" when it does not start with a two-letter language.
std::string languageCode(const char* language);

class DeviceLocale {
 public:
  virtual ~DeviceLocale() = default;
  // Two lowercase letters ("tr", "en"), or empty when the device does not say.
  virtual std::string languageCode() const = 0;
};

// The device's vibration motor, where it has one: a pattern of milliseconds, vibrating and
// resting in turn (one number is one pulse). The host gives the motor; without one (a desktop)
// nothing moves.
class Haptics {
 public:
  using Motor = std::function<void(const std::vector<int>& pattern)>;
  void setMotor(Motor motor) { motor_ = std::move(motor); }
  void vibrate(std::span<const int> pattern) const {
    if (motor_ && !pattern.empty()) motor_({pattern.begin(), pattern.end()});
  }

 private:
  Motor motor_;
};

// Without an ad network the banner is a neutral placeholder drawn over everything, the
// letterbox's bars included: 320 x 50 display pixels per 540 display pixels of the drawn
// room's width (about 568 x 89 room pixels), placed in display pixels. It takes no touches.
class Ads {
 public:
  void init(const std::string& adUnitId) { adUnit_ = adUnitId; }
  void addBanner(const std::string& adUnitId, int bannerType);  // adding again replaces it
  double bannerWidth() const;                                   // display pixels
  double bannerHeight() const;                                  // display pixels
  void moveBanner(double x, double y);
  // Draws the banner at its place, mapped from display pixels to room pixels.
  void draw(Canvas& canvas, double roomWidth, double roomHeight) const;

  void setDisplay(DisplayMetrics m) { display_ = m; }
  void setRoom(double width, double height) {
    roomWidth_ = width;
    roomHeight_ = height;
  }

 private:
  std::string adUnit_;
  bool shown_ = false;
  double x_ = 0, y_ = 0;
  double drawnRoomWidth() const;
  DisplayMetrics display_;
  double roomWidth_ = 960, roomHeight_ = 1704;
};

}  // namespace flagshot

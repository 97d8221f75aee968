#include "platform/system/services.h"

#include <cctype>

namespace flagshot {

std::string languageCode(const char* language) {
  if (!language) return "";
  std::string out;
  for (int i = 0; i < 2; ++i) {
    unsigned char c = static_cast<unsigned char>(language[i]);
    if (!std::isalpha(c)) return "";
    out.push_back(static_cast<char>(std::tolower(c)));
  }
  // "fil" or "haw" are not two-letter languages.
  if (std::isalpha(static_cast<unsigned char>(language[2]))) return "";
  return out;
}

double Random::uniform(double bound) {
  // 53 random bits make a real in [0, 1) that is the same on every platform.
  double unit = static_cast<double>(engine_() >> 11) * 0x1.0p-53;
  return unit * bound;
}

int Random::choose(int count) {
  if (count <= 1) return 0;
  return static_cast<int>(engine_() % static_cast<uint64_t>(count));
}

void Ads::addBanner(const std::string& adUnitId, int /*bannerType: one kind of banner here*/) {
  adUnit_ = adUnitId;
  shown_ = true;
  x_ = y_ = 0;
}

double Ads::drawnRoomWidth() const {
  return roomWidth_ * Letterbox::fit(roomWidth_, roomHeight_, display_).scale;
}
double Ads::bannerWidth() const {
  return shown_ ? 320.0 * drawnRoomWidth() / 540.0 : 0;
}
double Ads::bannerHeight() const {
  return shown_ ? 50.0 * drawnRoomWidth() / 540.0 : 0;
}

void Ads::moveBanner(double x, double y) {
  x_ = x;
  y_ = y;
}

void Ads::draw(Canvas& canvas, double roomWidth, double roomHeight) const {
  if (!shown_) return;
  Letterbox box = Letterbox::fit(roomWidth, roomHeight, display_);
  double rx = box.toRoomX(x_), ry = box.toRoomY(y_);
  double rw = bannerWidth() / box.scale, rh = bannerHeight() / box.scale;
  // A banner stands on the display, over the bars too where the room leaves them below it.
  canvas.fillRect(rx, ry, rw, rh, fromHex(0x2B2B2B), 0.92, true);
  canvas.fillRect(rx + 4, ry + 4, rw - 8, rh - 8, fromHex(0x3A3A3A), 0.92, true);
}

}  // namespace flagshot

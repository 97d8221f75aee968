/*
 * Turns the frame loop's timed voice changes into samples placed inside the buffers a device asks
 * for. The loop's calls queue in incoming_ under lock_; fill() takes the queue, asks DeviceClock
 * when the buffer's first sample is heard, and renders up to each change's place before applying
 * it. Changes that fall beyond the buffer stay in waiting_ for a later one.
 */
#include "platform/audio/device_mix.h"

#include <algorithm>

namespace flagshot {

namespace {

int64_t samplesIn(std::chrono::nanoseconds span) {
  // Rounded to the nearest sample, either side of zero.
  const int64_t scaled = span.count() * kSampleRate;
  constexpr int64_t kSecond = 1'000'000'000;
  // Integer division drops the fraction towards zero, so a negative span is mirrored first: 10 ms
  // gives 441 and -10 ms gives -441.
  return scaled >= 0 ? (scaled + kSecond / 2) / kSecond : -((-scaled + kSecond / 2) / kSecond);
}

std::chrono::nanoseconds durationOf(int64_t samples) {
  return std::chrono::nanoseconds(samples * 1'000'000'000 / kSampleRate);
}

}  // namespace

DeviceClock::Time DeviceClock::timeOf(int64_t position, Time now) {
  const Time first = now - durationOf(position);
  if (!started_) {
    started_ = true;
    first_ = first;
    windowEarliest_ = Time::max();
    windowCount_ = 0;
  }
  // The estimate moves earlier at once, but later only after kWindow calls, when the window's own
  // earliest replaces it, or through the lag limit below.
  first_ = std::min(first_, first);
  windowEarliest_ = std::min(windowEarliest_, first);
  if (++windowCount_ >= kWindow) {
    first_ = windowEarliest_;
    windowEarliest_ = Time::max();
    windowCount_ = 0;
  }
  // If the latest estimate is 5 ms after first_, first_ is raised by 3 ms, leaving 2 ms of lag.
  first_ = std::max(first_, first - kMaxLag);
  return first_ + durationOf(position);
}

DeviceMix::DeviceMix(const SoundBank& bank, std::chrono::nanoseconds latency)
    : latency_(latency), mixer_(bank) {}

void DeviceMix::push(Change change) {
  std::lock_guard<std::mutex> hold(lock_);
  incoming_.push_back(std::move(change));
}

void DeviceMix::play(const std::string& sound, int priority, bool loop, Time frame) {
  push({Change::Kind::kPlay, sound, priority, loop, frame});
}

void DeviceMix::pauseAll(Time frame) {
  push({Change::Kind::kPause, {}, 0, false, frame});
}

void DeviceMix::resumeAll(Time frame) {
  push({Change::Kind::kResume, {}, 0, false, frame});
}

void DeviceMix::restartClock() {
  clock_.restart();
  // timeOf() counts the position from the clock's start, so both go back together.
  position_ = 0;
}

void DeviceMix::matchVoices(const Mixer& loop) {
  {
    std::lock_guard<std::mutex> hold(lock_);
    // Left in the queue, these would start a second time on top of the copied voices.
    incoming_.clear();
  }
  waiting_.clear();
  mixer_.takeVoicesOf(loop);
}

void DeviceMix::apply(const Change& change) {
  switch (change.kind) {
    case Change::Kind::kPlay:
      mixer_.play(change.sound, change.priority, change.loop);
      break;
    case Change::Kind::kPause:
      mixer_.pauseAll();
      break;
    case Change::Kind::kResume:
      mixer_.resumeAll();
      break;
  }
}

void DeviceMix::render(Sample* out, size_t count, bool sounds) {
  if (count == 0) return;
  if (!sounds) {
    mixer_.advance(count);
    std::fill(out, out + count, Sample{0});
    return;
  }
  mix_.resize(std::max(mix_.size(), count));
  mixer_.mix(mix_.data(), count);
  // Rounded half away from zero, as std::lround does, without a call for every sample.
  for (size_t n = 0; n < count; ++n) {
    const float v = std::clamp(mix_[n], -1.0f, 1.0f) * kFullScale;
    out[n] = static_cast<Sample>(v + (v < 0 ? -0.5f : 0.5f));
  }
}

void DeviceMix::fill(Sample* out, size_t count, Time now, bool sounds) {
  {
    // Swapped, not copied: neither side allocates once both vectors have grown.
    std::lock_guard<std::mutex> hold(lock_);
    taken_.swap(incoming_);
  }
  waiting_.insert(waiting_.end(), std::make_move_iterator(taken_.begin()),
                  std::make_move_iterator(taken_.end()));
  taken_.clear();
  const Time start = clock_.timeOf(position_, now);
  size_t done = 0;
  size_t placed = 0;
  for (; placed < waiting_.size(); ++placed) {
    const Change& change = waiting_[placed];
    // A frame at 100 ms with 30 ms latency, in a buffer heard from 120 ms, lands 10 ms in, at
    // sample 441.
    const int64_t offset = samplesIn(change.at + latency_ - start);
    // Later changes wait for theirs, so the order of the frames holds.
    if (offset >= static_cast<int64_t>(count)) break;
    // Samples before done are already rendered, so a late change takes effect at the next one.
    const size_t at = offset <= static_cast<int64_t>(done) ? done : static_cast<size_t>(offset);
    render(out + done, at - done, sounds);
    done = at;
    apply(change);
  }
  waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(placed));
  render(out + done, count - done, sounds);
  position_ += static_cast<int64_t>(count);
}

}  // namespace flagshot

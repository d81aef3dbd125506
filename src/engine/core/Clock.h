#pragma once

namespace engine {

// Wall-clock time in milliseconds since the Unix epoch.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual double now() const = 0;
};

class SystemClock final : public Clock {
  public:
    double now() const override;
};

// A clock that moves only when told to: headless runs and tests advance it one frame at a time.
class ManualClock final : public Clock {
  public:
    explicit ManualClock(double startMs = 0) : now_(startMs) {}
    double now() const override { return now_; }
    void set(double ms) { now_ = ms; }
    void advance(double ms) { now_ += ms; }

  private:
    double now_;
};

}  // namespace engine

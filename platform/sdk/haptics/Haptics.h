#pragma once

#include <string>
#include <vector>

namespace qorvan::platform::sdk {

// The phone's vibration motor: constant vibrations and the library's numbered preset patterns.
class Haptics {
 public:
  virtual ~Haptics() = default;
  virtual void Constant(float amplitude, float frequency, float seconds) = 0;
  virtual void Preset(int preset) = 0;

  // The process-wide back end; a desktop has no motor, so by default nothing happens.
  static Haptics& Current();
  static void SetCurrent(Haptics* haptics);
};

// Records every request, for tests and the headless run's report.
class RecordingHaptics : public Haptics {
 public:
  struct Request {
    bool preset;
    int number;  // the preset
    float amplitude;
    float frequency;
    float seconds;
  };
  void Constant(float amplitude, float frequency, float seconds) override {
    requests.push_back({false, 0, amplitude, frequency, seconds});
  }
  void Preset(int preset) override { requests.push_back({true, preset, 0, 0, 0}); }

  std::vector<Request> requests;
};

}  // namespace qorvan::platform::sdk

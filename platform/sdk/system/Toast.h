#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qorvan::platform::sdk {

// A short message the system shows over the game for a moment.
class Toast {
 public:
  virtual ~Toast() = default;
  virtual void Show(std::string_view text) = 0;
};

// A test stand-in: records every message.
class RecordingToast final : public Toast {
 public:
  std::vector<std::string> shown;
  void Show(std::string_view text) override { shown.emplace_back(text); }
};

}  // namespace qorvan::platform::sdk

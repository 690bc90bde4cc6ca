/*
 * Holds one process-wide pointer to the haptics in use, which starts at an object that ignores its
 * requests.
 */
#include "platform/sdk/haptics/Haptics.h"

namespace qorvan::platform::sdk {
namespace {

class NoMotor : public Haptics {
 public:
  void Constant(float, float, float) override {}
  void Preset(int) override {}
};

NoMotor noMotor;
Haptics* current = &noMotor;

}  // namespace

Haptics& Haptics::Current() {
  return *current;
}
void Haptics::SetCurrent(Haptics* haptics) {
  // Null restores the silent object, so Current always has something to refer to. The pointer is
  // not owned: the object must outlive its use here.
  current = haptics ? haptics : &noMotor;
}

}  // namespace qorvan::platform::sdk

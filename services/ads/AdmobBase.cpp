/*
 * Tests the system name by prefix, so longer version strings match too; 1024 MB or more still
 * passes.
 */
#include "services/ads/AdmobBase.h"

#include "platform/engine/Engine.h"

namespace qorvan {

bool AdmobBase::IsValidSDK() const {
  const auto& device = platform::engine::Engine::Current().device();
  const bool badSystem = device.operatingSystem.rfind("Android OS 8.1.0", 0) == 0;
  return !(badSystem && device.systemMemoryMegabytes < 1024);
}

}  // namespace qorvan

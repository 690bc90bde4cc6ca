#pragma once

#include "platform/engine/Component.h"

namespace qorvan {

// The device test that gates every call to the ad network: one old phone system with too little
// memory crashes inside the SDK, so it gets no ads at all.
class AdmobBase : public platform::engine::Component {
 public:
  bool IsValidSDK() const;
};

}  // namespace qorvan

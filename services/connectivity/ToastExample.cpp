/*
 * Registers a named operation on creation that shows one fixed message as a system toast.
 */
#include "services/connectivity/ToastExample.h"

#include "platform/sdk/system/SystemServices.h"

namespace qorvan {

void ToastExample::OnCreate() {
  RegisterOperation("Toast", [this] { Toast(); });
}

void ToastExample::Toast() {
  platform::sdk::SystemServices::Toast().Show("This is a Toast");
}

}  // namespace qorvan

#include "shop/GunManager.h"

#include "progress/PrefsManager.h"

namespace qorvan {

namespace {
using Objects = std::vector<platform::engine::Ref<platform::engine::GameObject>>;
// A stored value outside the list (a damaged save, a shorter list) shows no gun of that kind.
void Activate(const Objects& objects, int index) {
  if (index >= 0 && index < static_cast<int>(objects.size()) && objects[static_cast<size_t>(index)])
    objects[static_cast<size_t>(index)]->SetActive(true);
}
}  // namespace

void GunManager::OnEnable() {
  StartRoutine(ShowEquipped());
}

platform::engine::Routine GunManager::ShowEquipped() {
  co_await platform::engine::WaitForSeconds(1.0f);
  for (const Objects* list : {&snipers, &pistols})
    for (const auto& o : *list)
      if (o) o->SetActive(false);
  Activate(pistols, PrefsManager::GetCurrentPistol());
  Activate(snipers, PrefsManager::GetCurrentSniper());
}

}  // namespace qorvan

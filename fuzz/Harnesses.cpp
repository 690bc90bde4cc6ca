// The fuzz harnesses: each feeds arbitrary bytes to one designer-data loader as its file's text.
// A loader must answer every input with a value or an error: a crash, a sanitizer report, a hang
// or a huge allocation is a fault.
#include "fuzz/Harnesses.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "ai/graph/BrainAsset.h"
#include "ai/library/GameNodes.h"
#include "ai/nodes/NodeRegistry.h"
#include "platform/animation/AnimatorController.h"
#include "platform/data/JsonDocument.h"
#include "platform/engine/Log.h"
#include "platform/sdk/analytics/JsonLinesJournal.h"
#include "platform/sdk/analytics/LocalRemoteConfig.h"
#include "progress/GameSettings.h"
#include "progress/GunCatalogue.h"
#include "scenes/AgentRig.h"
#include "scenes/BulletCameraRig.h"
#include "scenes/EndPanels.h"
#include "scenes/EnemyRig.h"
#include "scenes/GameplayHud.h"
#include "scenes/LevelDesign.h"
#include "scenes/MenuDesign.h"
#include "scenes/ProgressionPanel.h"
#include "services/ads/AdsSettings.h"
#include "services/connectivity/ConnectivitySettings.h"

namespace qorvan::fuzz {
namespace {

namespace fs = std::filesystem;

// The file loaders read from disk: each input goes through one scratch file of this process, in
// memory where the system offers a memory file system (a disk write per input would cost more
// than the load it feeds).
const std::string& Scratch() {
  static const std::string file = [] {
    std::error_code ec;
    const fs::path folder =
        fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    return (folder / ("qorvan_fuzz_" + std::to_string(::getpid()) + ".json")).string();
  }();
  // Gone with the process, with the journal files made next to it.
  static const struct Cleanup {
    ~Cleanup() {
      std::error_code ec;
      for (const char* suffix : {"", ".jsonl", ".jsonl.1"}) fs::remove(file + suffix, ec);
    }
  } cleanup;
  return file;
}

const std::string& WriteScratch(std::string_view text) {
  std::ofstream(Scratch(), std::ios::binary | std::ios::trunc)
      .write(text.data(), std::streamsize(text.size()));
  return Scratch();
}

std::string ShippedData() {
  const char* data = std::getenv("QORVAN_DATA");
  return data ? data : QORVAN_FUZZ_DATA;
}

// A property the harness asserts: breaking it stops the fuzzer like a crash.
void Check(bool holds) {
  if (!holds) __builtin_trap();
}

void FuzzLevel(std::string_view text) {
  // The level is read against the shipped table and enemy defaults, as at start.
  static const bl_LevelData table =
      LoadLevelTable(ShippedData() + "/levels/level_table.json").value();
  static const EnemyDesign enemy = LoadEnemyDesign(ShippedData() + "/enemy.json").value();
  (void)LoadLevelDesign(WriteScratch(text), static_cast<int>(text.size() % 10), table, enemy);
}

void FuzzLevelTable(std::string_view text) {
  (void)LoadLevelTable(WriteScratch(text));
}

void FuzzEnemy(std::string_view text) {
  (void)LoadEnemyDesign(WriteScratch(text));
}

void FuzzAgent(std::string_view text) {
  (void)LoadAgentDesign(WriteScratch(text));
}

void FuzzHud(std::string_view text) {
  (void)LoadHudDesign(WriteScratch(text));
}

void FuzzEndPanels(std::string_view text) {
  (void)LoadEndPanelsDesign(WriteScratch(text));
}

void FuzzMenus(std::string_view text) {
  (void)LoadMenuDesign(WriteScratch(text));
}

void FuzzProgressionPanel(std::string_view text) {
  (void)LoadProgressionPanelDesign(WriteScratch(text));
}

void FuzzBulletCamera(std::string_view text) {
  (void)LoadBulletCameraDesign(WriteScratch(text));
}

void FuzzSettings(std::string_view text) {
  (void)GameSettings::Parse(text, "settings.json");
}

void FuzzGuns(std::string_view text) {
  (void)GunCatalogue::Parse(text, "guns.json");
}

void FuzzAds(std::string_view text) {
  (void)AdsSettings::Parse(text, "ads.json");
}

void FuzzConnectivity(std::string_view text) {
  (void)ConnectivitySettings::Parse(text, "connectivity.json");
}

void FuzzAnimation(std::string_view text) {
  std::vector<std::string> errors;
  (void)platform::animation::AnimatorController::Parse(text, "agent.json", errors);
}

void FuzzRemoteConfig(std::string_view text) {
  platform::sdk::LocalRemoteConfig config(WriteScratch(text), {});
  config.Fetch(std::chrono::seconds(0));
  config.Activate();
  (void)config.GetBool("IsAppOpen");
}

void FuzzBrain(std::string_view text) {
  // Save, load, save: a brain the game accepts writes back to the same bytes the second time.
  static ai::NodeRegistry registry = [] {
    ai::NodeRegistry r;
    brain::RegisterGameNodes(r);
    return r;
  }();
  std::string error;
  auto brain = ai::BrainAsset::Parse(text, "brain.json", registry, error);
  if (!brain) return;
  const std::string first = ai::BrainAsset::Write(*brain);
  auto again = ai::BrainAsset::Parse(first, "brain.json", registry, error);
  Check(again != nullptr);
  Check(ai::BrainAsset::Write(*again) == first);
}

void FuzzJournal(std::string_view text) {
  // Whatever the game logs (any text, any fields), the journal writes whole lines and rotates.
  static const fs::path file = Scratch() + ".jsonl";
  static platform::sdk::JsonLinesJournal journal({file, 4096, "fuzz"});
  auto fields = platform::data::ParseOrderedJson(text, "fields");
  if (fields && fields->is_object()) Check(journal.Append(fields.value()));
  nlohmann::ordered_json event;
  event["kind"] = "event";
  event["name"] = std::string(text);  // raw bytes, not always UTF-8
  Check(journal.Append(event));
}

}  // namespace

std::span<const Harness> Harnesses() {
  static const Harness all[] = {
      {"level", FuzzLevel},
      {"level_table", FuzzLevelTable},
      {"enemy", FuzzEnemy},
      {"agent", FuzzAgent},
      {"hud", FuzzHud},
      {"end_panels", FuzzEndPanels},
      {"menus", FuzzMenus},
      {"progression_panel", FuzzProgressionPanel},
      {"bullet_camera", FuzzBulletCamera},
      {"settings", FuzzSettings},
      {"guns", FuzzGuns},
      {"ads", FuzzAds},
      {"connectivity", FuzzConnectivity},
      {"animation", FuzzAnimation},
      {"remote_config", FuzzRemoteConfig},
      {"brain", FuzzBrain},
      {"journal", FuzzJournal},
  };
  return all;
}

const Harness* FindHarness(std::string_view name) {
  for (const Harness& h : Harnesses())
    if (h.name == name) return &h;
  return nullptr;
}

}  // namespace qorvan::fuzz

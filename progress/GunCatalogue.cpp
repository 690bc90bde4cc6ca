#include "progress/GunCatalogue.h"

#include <array>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace qorvan {
namespace {

using nlohmann::json;

constexpr std::array<std::string_view, 10> kSniperNames = {
    "Sig516", "QBU88", "M82Barett", "HK416", "CSRX300", "AWP", "M24", "Viper", "Dragunov", "Kar98"};
constexpr std::array<std::string_view, 4> kPistolNames = {"DEagle", "Pistol", "Revolver",
                                                          "RedHawk"};

// Walks the document and keeps the first problem with its JSON path; after a problem every
// read gives a default, so the loader reads straight through and checks once at the end.
class Reader {
 public:
  explicit Reader(std::string file) : file_(std::move(file)) {}

  bool ok() const { return !failed_; }
  const DataError& error() const { return error_; }

  void Fail(const std::string& path, std::string message) {
    if (failed_) return;
    failed_ = true;
    error_ = {file_, path, std::move(message)};
  }

  const json* Member(const json& node, const std::string& path, std::string_view key) {
    if (failed_) return nullptr;
    auto it = node.find(key);
    if (it == node.end()) {
      Fail(path + "/" + std::string(key), "is missing");
      return nullptr;
    }
    return &*it;
  }

  const json* Array(const json& node, const std::string& path, std::string_view key) {
    const json* m = Member(node, path, key);
    if (m && !m->is_array()) Fail(path + "/" + std::string(key), "must be an array");
    return ok() ? m : nullptr;
  }

  std::string String(const json& node, const std::string& path, std::string_view key,
                     bool required = true) {
    if (!required && !node.contains(key)) return {};
    const json* m = Member(node, path, key);
    if (!m) return {};
    if (!m->is_string()) Fail(path + "/" + std::string(key), "must be a string");
    return ok() ? m->get<std::string>() : std::string();
  }

  float Number(const json& node, const std::string& path, std::string_view key) {
    const json* m = Member(node, path, key);
    if (!m) return 0;
    if (!m->is_number()) Fail(path + "/" + std::string(key), "must be a number");
    return ok() ? m->get<float>() : 0.0f;
  }

  const json* Object(const json& node, const std::string& path, std::string_view key) {
    const json* m = Member(node, path, key);
    if (m && !m->is_object()) Fail(path + "/" + std::string(key), "must be an object");
    return ok() ? m : nullptr;
  }

  int Int(const json& node, const std::string& path, std::string_view key) {
    const json* m = Member(node, path, key);
    if (!m) return 0;
    if (!m->is_number_integer() || m->get<int64_t>() < INT32_MIN || m->get<int64_t>() > INT32_MAX)
      Fail(path + "/" + std::string(key), "must be a whole number");
    return ok() ? m->get<int>() : 0;
  }

  // A number from 0 to 1: a bar fill.
  float Fill(const json& node, const std::string& path) {
    if (failed_) return 0;
    if (!node.is_number() || node.get<double>() < 0 || node.get<double>() > 1)
      Fail(path, "must be a number from 0 to 1");
    return ok() ? node.get<float>() : 0.0f;
  }
  float Fill(const json& node, const std::string& path, std::string_view key) {
    const json* m = Member(node, path, key);
    return m ? Fill(*m, path + "/" + std::string(key)) : 0.0f;
  }

  template <size_t N>
  int Enum(const json& node, const std::string& path, std::string_view key,
           const std::array<std::string_view, N>& names) {
    const std::string name = String(node, path, key);
    for (size_t i = 0; i < N; ++i)
      if (names[i] == name) return static_cast<int>(i);
    std::string known;
    for (std::string_view n : names) known += (known.empty() ? "" : ", ") + std::string(n);
    Fail(path + "/" + std::string(key), "\"" + name + "\" is not one of " + known);
    return 0;
  }

 private:
  std::string file_;
  bool failed_ = false;
  DataError error_;
};

std::vector<GunProperties> ReadGuns(Reader& r, const json& doc, std::string_view key,
                                    Category category) {
  std::vector<GunProperties> guns;
  const std::string listPath = "/" + std::string(key);
  const json* list = r.Array(doc, "", key);
  if (!list) return guns;
  if (list->empty()) r.Fail(listPath, "needs at least one gun (the first is given on first run)");
  std::set<std::string> names;
  for (size_t i = 0; i < list->size() && r.ok(); ++i) {
    const json& g = (*list)[i];
    const std::string path = listPath + "/" + std::to_string(i);
    if (!g.is_object()) {
      r.Fail(path, "must be an object");
      break;
    }
    GunProperties gun;
    gun.gunCategory = category;
    gun.gunName = r.String(g, path, "gunName");
    if (r.ok() && gun.gunName.empty()) r.Fail(path + "/gunName", "must not be empty");
    // The name is the suffix of the gun's saved keys: two guns of one name would share them.
    if (r.ok() && !names.insert(gun.gunName).second)
      r.Fail(path + "/gunName", "\"" + gun.gunName + "\" is used by an earlier gun");
    if (category == Category::Sniper)
      gun.sniperEnum = static_cast<Sniper>(r.Enum(g, path, "sniperEnum", kSniperNames));
    else
      gun.pistolEnum = static_cast<Pistol>(r.Enum(g, path, "pistolEnum", kPistolNames));
    gun.gunPrize = r.Int(g, path, "gunPrize");
    if (r.ok() && gun.gunPrize < GunProperties::kNotForSale)
      r.Fail(path + "/gunPrize",
             "must be a price of 0 or more, -1 (unlocked by an ad) or -2 "
             "(not for sale)");
    gun.specialCaseString = r.String(g, path, "specialCaseString", false);
    const json* steps = r.Array(g, path, "gunUpgrades");
    if (steps && steps->empty()) r.Fail(path + "/gunUpgrades", "needs the base step at least");
    for (size_t s = 0; steps && s < steps->size() && r.ok(); ++s) {
      const json& u = (*steps)[s];
      const std::string stepPath = path + "/gunUpgrades/" + std::to_string(s);
      if (!u.is_object()) {
        r.Fail(stepPath, "must be an object");
        break;
      }
      GunUpgrade step;
      step.gunUpgradePrize = r.Int(u, stepPath, "gunUpgradePrize");
      if (r.ok() && step.gunUpgradePrize < 0)
        r.Fail(stepPath + "/gunUpgradePrize", "must not be negative");
      step.damage = r.Fill(u, stepPath, "damage");
      step.magazine = r.Fill(u, stepPath, "magazine");
      step.fireRate = r.Fill(u, stepPath, "fireRate");
      gun.gunUpgrades.push_back(step);
    }
    guns.push_back(std::move(gun));
  }
  return guns;
}

std::vector<ProgressionGun> ReadProgression(Reader& r, const json& doc,
                                            const std::vector<GunProperties>& snipers) {
  std::vector<ProgressionGun> table;
  const json* list = r.Array(doc, "", "gunProgression");
  for (size_t i = 0; list && i < list->size() && r.ok(); ++i) {
    const json& g = (*list)[i];
    const std::string path = "/gunProgression/" + std::to_string(i);
    if (!g.is_object()) {
      r.Fail(path, "must be an object");
      break;
    }
    ProgressionGun gun;
    gun.gunName = r.String(g, path, "gunName");
    gun.currentGunSprite = r.String(g, path, "currentGunSprite", false);
    gun.sniperName = static_cast<Sniper>(r.Enum(g, path, "sniperName", kSniperNames));
    bool listed = false;
    for (const GunProperties& s : snipers)
      if (s.gunName == gun.gunName) {
        listed = true;
        if (r.ok() && s.sniperEnum != gun.sniperName)
          r.Fail(path + "/sniperName", "does not match the sniper rifle \"" + gun.gunName + "\"");
      }
    if (r.ok() && !listed)
      r.Fail(path + "/gunName", "\"" + gun.gunName + "\" is not one of the sniper rifles");
    const json* steps = r.Array(g, path, "slider");
    if (steps && steps->empty()) r.Fail(path + "/slider", "needs at least one step");
    float previous = 0;
    for (size_t s = 0; steps && s < steps->size() && r.ok(); ++s) {
      const std::string stepPath = path + "/slider/" + std::to_string(s);
      const float fill = r.Fill((*steps)[s], stepPath);
      if (r.ok() && fill < previous) r.Fail(stepPath, "must not be below the step before it");
      previous = fill;
      gun.slider.push_back({fill});
    }
    // The bar completes the gun only when it reaches exactly 1.
    if (r.ok() && previous != 1.0f) r.Fail(path + "/slider", "the last step must be 1");
    table.push_back(std::move(gun));
  }
  return table;
}

StatLine ReadStatLine(Reader& r, const json& node, const std::string& path, std::string_view key) {
  StatLine line;
  const json* o = r.Object(node, path, key);
  if (!o) return line;
  const std::string at = path + "/" + std::string(key);
  line.atFill = r.Fill(*o, at, "atFill");
  line.value = r.Number(*o, at, "value");
  line.perFill = r.Number(*o, at, "perFill");
  line.minimum = r.Number(*o, at, "minimum");
  if (r.ok() && line.minimum < 0) r.Fail(at + "/minimum", "must not be negative");
  if (r.ok() && line.value < line.minimum) r.Fail(at + "/value", "must not be below the minimum");
  return line;
}

GunPlayDesign ReadPlay(Reader& r, const json& doc, std::string_view category) {
  GunPlayDesign play;
  const json* all = r.Object(doc, "", "play");
  const json* o = all ? r.Object(*all, "/play", category) : nullptr;
  if (!o) return play;
  const std::string path = "/play/" + std::string(category);
  play.damage = ReadStatLine(r, *o, path, "damage");
  play.magazine = ReadStatLine(r, *o, path, "magazine");
  play.reloadSeconds = ReadStatLine(r, *o, path, "reloadSeconds");
  play.shotSeconds = ReadStatLine(r, *o, path, "shotSeconds");
  // A magazine of no rounds could never be fired or reloaded.
  if (r.ok() && play.magazine.minimum < 1) r.Fail(path + "/magazine/minimum", "must be 1 or more");
  return play;
}

}  // namespace

GunCatalogueResult GunCatalogue::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {std::nullopt, {file.string(), "", "cannot be read"}};
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), file.string());
}

GunCatalogueResult GunCatalogue::Parse(std::string_view text, const std::string& file) {
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::parse_error& e) {
    std::string what = e.what();
    if (size_t tag = what.find("] "); tag != std::string::npos) what.erase(0, tag + 2);
    return {std::nullopt, {file, "", "is not valid JSON (" + what + ")"}};
  }
  if (!doc.is_object()) return {std::nullopt, {file, "", "must be a JSON object"}};
  Reader r(file);
  GunCatalogue catalogue;
  catalogue.myGuns = ReadGuns(r, doc, "myGuns", Category::Sniper);
  catalogue.myPistolGuns = ReadGuns(r, doc, "myPistolGuns", Category::Pistol);
  catalogue.gunProgression = ReadProgression(r, doc, catalogue.myGuns);
  if (doc.contains("play")) {
    catalogue.sniperPlay = ReadPlay(r, doc, "sniper");
    catalogue.pistolPlay = ReadPlay(r, doc, "pistol");
  }
  if (!r.ok()) return {std::nullopt, r.error()};
  return {std::move(catalogue), {}};
}

}  // namespace qorvan

/*
 * Gives typed, checked access to a JSON document on top of nlohmann::json. FromFile hands its text
 * to FromText, which parses it into a shared State; Field and At then make readers for inner
 * nodes, and the typed reads fetch their values through Member. The readers of one document share
 * that State, so an error met by one stops them all. Their node pointers lead into the State's
 * root, which the shared pointer keeps alive even after the first reader is gone.
 */
#include "scenes/JsonReader.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace qorvan {

using platform::engine::Vec3;
using platform::engine::Vec4;

namespace {
// Node for readers whose lookup failed, so that node_ can be dereferenced without a null check.
// Being static, it outlives the readers that point to it.
const nlohmann::json& Null() {
  static const nlohmann::json null;
  return null;
}
}  // namespace

JsonReader JsonReader::FromFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    auto state = std::make_shared<State>();
    state->file = file;
    state->failed = true;
    state->error = {file, "$", "cannot open the file"};
    return JsonReader(state, &Null(), "$");
  }
  std::ostringstream text;
  text << in.rdbuf();
  return FromText(text.str(), file);
}

JsonReader JsonReader::FromText(std::string_view text, const std::string& file) {
  auto state = std::make_shared<State>();
  state->file = file;
  // With exceptions off, bad input gives a discarded value instead of a throw, and the test below
  // turns that into the reader's error.
  state->root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (state->root.is_discarded()) {
    state->failed = true;
    state->error = {file, "$", "not valid JSON"};
    state->root = nullptr;
  }
  return JsonReader(state, &state->root, "$");
}

std::string JsonReader::PathOf(std::string_view key) const {
  return path_ + "." + std::string(key);
}

// Only the first error is kept, since later ones are often just its consequences. An empty key
// blames this node itself; otherwise the key is appended, so "fontSize" on "$.layout" is reported
// as "$.layout.fontSize". It can be const because the change is made in the shared State.
void JsonReader::Fail(std::string_view key, std::string message) const {
  if (state_->failed) return;
  state_->failed = true;
  state_->error = {state_->file, key.empty() ? path_ : PathOf(key), std::move(message)};
}

// Returns null after an earlier error, on a node that is not an object, or for an absent key. Only
// an absent key with required false leaves no error behind.
const nlohmann::json* JsonReader::Member(std::string_view key, bool required) const {
  if (state_->failed) return nullptr;
  if (!node_->is_object()) {
    Fail({}, "expected an object");
    return nullptr;
  }
  auto it = node_->find(key);
  if (it == node_->end()) {
    if (required) Fail(key, "missing field");
    return nullptr;
  }
  return &*it;
}

// Tests presence, not kind: a key whose value is null counts as present, so the reads with a
// fallback then report an error instead of using the fallback. After any error this is false, and
// those reads return their fallback.
bool JsonReader::Has(std::string_view key) const {
  return !state_->failed && node_->is_object() && node_->contains(key);
}

JsonReader JsonReader::Field(std::string_view key) const {
  const nlohmann::json* member = Member(key, true);
  if (member && !member->is_object() && !member->is_array()) {
    Fail(key, "expected an object or an array");
    member = nullptr;
  }
  return JsonReader(state_, member ? member : &Null(), PathOf(key));
}

size_t JsonReader::Size() const {
  if (state_->failed) return 0;
  if (!node_->is_array()) {
    Fail({}, "expected an array");
    return 0;
  }
  return node_->size();
}

// An index outside the array is not an error by itself. The reader returned has the null node, and
// its first required read fails with "expected an object" at a path such as "$.icons[5]".
JsonReader JsonReader::At(size_t index) const {
  const std::string path = path_ + "[" + std::to_string(index) + "]";
  if (state_->failed || !node_->is_array() || index >= node_->size())
    return JsonReader(state_, &Null(), path);
  return JsonReader(state_, &(*node_)[index], path);
}

// Outside the array this returns 0 and records nothing, so take the bounds from Size() to tell
// that from a stored 0.
int JsonReader::IntAt(size_t index) const {
  if (state_->failed || !node_->is_array() || index >= node_->size()) return 0;
  const nlohmann::json& e = (*node_)[index];
  if (!e.is_number_integer() || e.get<long long>() < INT32_MIN || e.get<long long>() > INT32_MAX) {
    Fail({}, "element " + std::to_string(index) + " is not an integer");
    return 0;
  }
  return e.get<int>();
}

std::string JsonReader::StringAt(size_t index) const {
  if (state_->failed || !node_->is_array() || index >= node_->size()) return {};
  const nlohmann::json& e = (*node_)[index];
  if (!e.is_string()) {
    Fail({}, "element " + std::to_string(index) + " is not a text");
    return {};
  }
  return e.get<std::string>();
}

int JsonReader::Int(std::string_view key) const {
  const nlohmann::json* m = Member(key, true);
  if (!m) return 0;
  if (!m->is_number_integer()) {
    Fail(key, "expected an integer");
    return 0;
  }
  // The value is taken in a wider type so that the range is checked before narrowing: 2147483648
  // is reported, not wrapped to a negative number.
  const auto v = m->get<long long>();
  if (v < INT32_MIN || v > INT32_MAX) {
    Fail(key, "integer out of range");
    return 0;
  }
  return static_cast<int>(v);
}

// The fallback stands for an absent key only. A present value of the wrong kind is recorded as an
// error and gives 0, not the fallback; the Float, Bool, String and Vec3 pairs follow the same
// pattern.
int JsonReader::Int(std::string_view key, int fallback) const {
  return Has(key) ? Int(key) : fallback;
}

float JsonReader::Float(std::string_view key) const {
  const nlohmann::json* m = Member(key, true);
  if (!m) return 0;
  if (!m->is_number()) {
    Fail(key, "expected a number");
    return 0;
  }
  const float v = m->get<float>();
  // Catches numbers that fit a double but not a float, such as 1e39.
  if (!std::isfinite(v)) {
    Fail(key, "number out of range");
    return 0;
  }
  return v;
}

float JsonReader::Float(std::string_view key, float fallback) const {
  return Has(key) ? Float(key) : fallback;
}

bool JsonReader::Bool(std::string_view key) const {
  const nlohmann::json* m = Member(key, true);
  if (!m) return false;
  if (!m->is_boolean()) {
    Fail(key, "expected true or false");
    return false;
  }
  return m->get<bool>();
}

bool JsonReader::Bool(std::string_view key, bool fallback) const {
  return Has(key) ? Bool(key) : fallback;
}

std::string JsonReader::String(std::string_view key) const {
  const nlohmann::json* m = Member(key, true);
  if (!m) return {};
  if (!m->is_string()) {
    Fail(key, "expected a text");
    return {};
  }
  return m->get<std::string>();
}

std::string JsonReader::String(std::string_view key, std::string fallback) const {
  return Has(key) ? String(key) : fallback;
}

Vec3 JsonReader::Vec3(std::string_view key) const {
  const nlohmann::json* m = Member(key, true);
  if (!m) return {};
  if (!m->is_array() || m->size() != 3) {
    Fail(key, "expected [x, y, z]");
    return {};
  }
  platform::engine::Vec3 v;
  for (int i = 0; i < 3; ++i) {
    const auto& e = (*m)[static_cast<size_t>(i)];
    if (!e.is_number() || !std::isfinite(e.get<float>())) {
      Fail(key, "expected [x, y, z] of numbers");
      return {};
    }
    v[i] = e.get<float>();
  }
  return v;
}

Vec3 JsonReader::Vec3(std::string_view key, platform::engine::Vec3 fallback) const {
  return Has(key) ? Vec3(key) : fallback;
}

// Unlike the other reads with a fallback, this one returns the fallback for a malformed value too,
// besides recording the error.
Vec4 JsonReader::Colour(std::string_view key, Vec4 fallback) const {
  if (!Has(key)) return fallback;
  const nlohmann::json* m = Member(key, true);
  if (!m->is_array() || (m->size() != 3 && m->size() != 4)) {
    Fail(key, "expected [r, g, b] or [r, g, b, a]");
    return fallback;
  }
  // A colour of three numbers overwrites only the first three components, so its alpha stays as
  // set here.
  Vec4 c(1);
  for (size_t i = 0; i < m->size(); ++i) {
    if (!(*m)[i].is_number()) {
      Fail(key, "expected colour numbers");
      return fallback;
    }
    c[static_cast<int>(i)] = (*m)[i].get<float>();
  }
  return c;
}

}  // namespace qorvan

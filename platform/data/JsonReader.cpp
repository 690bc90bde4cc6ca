/*
 * Hands out checked values from a parsed JSON document. Readers are light: a shared state, a
 * pointer to one node and that node's path. Field() and At() make further readers on the same
 * state, so an error found anywhere turns the later reads of the whole document into defaults.
 * Keyed reads pass through Has() or Member(), which note the key as asked for; Finish() must come
 * after them, since it reports members that were not asked for by then.
 */
#include "platform/data/JsonReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace qorvan::platform::data {

using engine::Vec3;
using engine::Vec4;
using nlohmann::json;

namespace {

// A failed lookup points its reader here, so node_ can be dereferenced without a null check. The
// static outlives the readers that refer to it.
const json& NullNode() {
  static const json null;
  return null;
}

// std::to_string prints six decimals, so 0.5 comes as "0.500000" and is cut to "0.5", and 10000 is
// cut to "10000." and then loses the point. The zeros of a whole number survive because the point
// stops the search.
std::string Decimal(double v) {
  std::string text = std::to_string(v);
  text.erase(text.find_last_not_of('0') + 1);
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

// Levenshtein distance, ignoring case, in one row instead of a table: before row[j] is overwritten
// it still holds the value for the previous letter of `a`, and `diagonal` keeps the one to its
// left. "color" and "Colour" are 1 apart.
size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t up = row[j];
      const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                        std::tolower(static_cast<unsigned char>(b[j - 1]));
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = up;
    }
  }
  return row[b.size()];
}

}  // namespace

std::string ClosestWord(std::string_view word, const std::vector<std::string>& candidates) {
  std::string best;
  // One more than the largest distance accepted, because the test below is strict. Words of up to
  // 8 letters allow 2 edits, one of 9 letters allows 3. Among equals the first candidate wins.
  size_t bestDistance = std::max<size_t>(2, word.size() / 3) + 1;
  for (const std::string& c : candidates) {
    const size_t d = EditDistance(word, c);
    if (d < bestDistance) {
      bestDistance = d;
      best = c;
    }
  }
  return best;
}

JsonReader JsonReader::Failed(DataError error) {
  auto state = std::make_shared<State>();
  // Copied before the error is moved from on the way into the state.
  state->file = error.file;
  state->failed = true;
  state->error = std::move(error);
  return JsonReader(state, &NullNode(), "");
}

JsonReader JsonReader::FromFile(const std::filesystem::path& file) {
  auto doc = ReadJsonFile(file);
  if (!doc) return Failed(doc.error());
  auto state = std::make_shared<State>();
  state->file = file.string();
  state->root = std::move(doc.value());
  // The root is moved into the state before its address is taken. It must stay put afterwards:
  // readers and visitedIndex hold addresses of nodes inside it, and the shared state keeps them
  // alive.
  return JsonReader(state, &state->root, "");
}

JsonReader JsonReader::FromText(std::string_view text, const std::string& file) {
  auto doc = ParseJson(text, file);
  if (!doc) return Failed(doc.error());
  auto state = std::make_shared<State>();
  state->file = file;
  state->root = std::move(doc.value());
  return JsonReader(state, &state->root, "");
}

// Goes through the objects in the order they were first asked for a key, and stops at the first
// unknown member. If the loader asked for "speed" and the file also has "sped", the error stands
// at "sped" and suggests "speed". An earlier read error is left as it is.
bool JsonReader::Finish() const {
  for (const Visited& v : state_->visited) {
    if (state_->failed) break;
    for (const auto& [key, value] : v.node->items()) {
      if (std::find(v.asked.begin(), v.asked.end(), key) != v.asked.end()) continue;
      std::string message = "unknown key";
      if (std::string near = ClosestWord(key, v.asked); !near.empty())
        message += "; did you mean \"" + near + "\"?";
      state_->failed = true;
      state_->error = {state_->file, v.pointer + PointerKey(key), 0, 0, std::move(message)};
      break;
    }
  }
  return ok();
}

// The first error wins; later ones are often only its consequences. An empty key puts the error on
// this node itself instead of one of its members.
void JsonReader::Fail(std::string_view key, std::string message) const {
  if (state_->failed) return;
  state_->failed = true;
  state_->error = {state_->file, key.empty() ? pointer_ : PointerOf(key), 0, 0, std::move(message)};
}

void JsonReader::Ask(std::string_view key) const {
  // Keyed by the node's address, so two readers of the same object share one list of asked keys.
  // The index stored is the size before the push that follows, which is the new entry's place.
  auto [it, added] = state_->visitedIndex.try_emplace(node_, state_->visited.size());
  if (added) state_->visited.push_back({node_, pointer_, {}});
  std::vector<std::string>& asked = state_->visited[it->second].asked;
  if (std::find(asked.begin(), asked.end(), key) == asked.end()) asked.emplace_back(key);
}

// Null means that there is nothing to read: an earlier error, not an object, or no such key. With
// `required` the last case is an error too, and the suggestion is picked from the keys present,
// the reverse of Finish().
const json* JsonReader::Member(std::string_view key, bool required) const {
  if (state_->failed) return nullptr;
  if (!node_->is_object()) {
    Fail({}, "expected an object");
    return nullptr;
  }
  // Noted before the lookup, so that Finish() can also suggest a key that was absent.
  Ask(key);
  auto it = node_->find(key);
  if (it == node_->end()) {
    if (required) {
      std::vector<std::string> present;
      for (const auto& item : node_->items()) present.push_back(item.key());
      const std::string near = ClosestWord(key, present);
      Fail(key, near.empty() ? "missing field" : "missing field; is \"" + near + "\" misspelt?");
    }
    return nullptr;
  }
  return &*it;
}

bool JsonReader::Has(std::string_view key) const {
  if (state_->failed) return false;
  // Asking for a key says this is an object, even when every key is optional.
  if (!node_->is_object()) {
    Fail({}, "expected an object");
    return false;
  }
  Ask(key);
  // A member whose value is null counts as present. The overloads with a fallback then go on to
  // the strict read, which refuses it for its kind.
  return node_->contains(key);
}

JsonReader JsonReader::Field(std::string_view key) const {
  const json* member = Member(key, true);
  if (member && !member->is_object() && !member->is_array()) {
    Fail(key, "expected an object or an array");
    member = nullptr;
  }
  // After an error the caller still gets a usable reader, whose reads return defaults because the
  // state has failed.
  return JsonReader(state_, member ? member : &NullNode(), PointerOf(key));
}

// Every failure gives 0, so a loop over the elements simply does not run.
size_t JsonReader::Size(size_t max) const {
  if (state_->failed) return 0;
  if (!node_->is_array()) {
    Fail({}, "expected an array");
    return 0;
  }
  if (node_->size() > max) {
    Fail({}, "has " + std::to_string(node_->size()) + " elements, at most " + std::to_string(max) +
                 " allowed");
    return 0;
  }
  return node_->size();
}

// An index past the end records no error here. A keyed read on the reader returned then fails with
// "expected an object" at that element's pointer.
JsonReader JsonReader::At(size_t index) const {
  std::string pointer = pointer_ + "/" + std::to_string(index);
  if (state_->failed || !node_->is_array() || index >= node_->size())
    return JsonReader(state_, &NullNode(), std::move(pointer));
  return JsonReader(state_, &(*node_)[index], std::move(pointer));
}

namespace {
// An integer of the document as int, or nothing: 18446744073709551615 is out of range, not -1.
std::optional<int> AsInt(const json& e) {
  // Tested first because is_number_integer() is true of unsigned numbers as well, and those may
  // not fit the signed type read below.
  if (e.is_number_unsigned())
    return e.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT32_MAX)
               ? std::optional<int>(static_cast<int>(e.get<std::uint64_t>()))
               : std::nullopt;
  if (!e.is_number_integer()) return std::nullopt;
  const std::int64_t v = e.get<std::int64_t>();
  if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
  return static_cast<int>(v);
}
}  // namespace

int JsonReader::IntAt(size_t index) const {
  if (state_->failed || !node_->is_array() || index >= node_->size()) return 0;
  const std::optional<int> v = AsInt((*node_)[index]);
  if (!v) {
    Fail({}, "element " + std::to_string(index) + " is not an integer in the range of int");
    return 0;
  }
  return *v;
}

float JsonReader::FloatAt(size_t index, float min, float max) const {
  if (state_->failed || !node_->is_array() || index >= node_->size()) return 0;
  const json& e = (*node_)[index];
  if (!e.is_number() || !(e.get<double>() >= min && e.get<double>() <= max)) {
    // Reported through the element's own reader, so the pointer ends in the index; the shared
    // state makes it this reader's error too.
    At(index).Fail({}, "must be a number from " + Decimal(min) + " to " + Decimal(max));
    return 0;
  }
  return e.get<float>();
}

std::string JsonReader::StringAt(size_t index) const {
  if (state_->failed || !node_->is_array() || index >= node_->size()) return {};
  const json& e = (*node_)[index];
  if (!e.is_string()) {
    At(index).Fail({}, "expected a text");
    return {};
  }
  return e.get<std::string>();
}

int JsonReader::Int(std::string_view key) const {
  return IntIn(key, INT32_MIN, INT32_MAX);
}

int JsonReader::Int(std::string_view key, int fallback) const {
  // The fallback stands for an absent key. A present but bad value gives the strict read's 0 and
  // an error.
  return Has(key) ? Int(key) : fallback;
}

int JsonReader::IntIn(std::string_view key, int min, int max) const {
  const json* m = Member(key, true);
  if (!m) return 0;
  // A number written as 2.0 is a floating-point value to the parser and is refused here.
  if (!m->is_number_integer()) {
    Fail(key, "expected an integer");
    return 0;
  }
  const std::optional<int> v = AsInt(*m);
  // 3000000000 gets past the check above but not through AsInt, and so ends in this message with
  // its original digits.
  if (!v || *v < min || *v > max) {
    Fail(key, "must be from " + std::to_string(min) + " to " + std::to_string(max) + ", got " +
                  m->dump());
    return 0;
  }
  return *v;
}

int JsonReader::IntIn(std::string_view key, int min, int max, int fallback) const {
  return Has(key) ? IntIn(key, min, max) : fallback;
}

const json* JsonReader::Number(std::string_view key) const {
  const json* m = Member(key, true);
  if (m && !m->is_number()) {
    Fail(key, "expected a number");
    return nullptr;
  }
  return m;
}

float JsonReader::Float(std::string_view key) const {
  const json* m = Number(key);
  if (!m) return 0;
  const double v = m->get<double>();
  // 1e39 is a finite double but becomes infinite as a float, so the test is made on the narrowed
  // value.
  if (!std::isfinite(static_cast<float>(v))) {
    Fail(key, "number out of range, got " + m->dump());
    return 0;
  }
  return static_cast<float>(v);
}

float JsonReader::Float(std::string_view key, float fallback) const {
  return Has(key) ? Float(key) : fallback;
}

float JsonReader::FloatIn(std::string_view key, float min, float max) const {
  const json* m = Number(key);
  if (!m) return 0;
  const double v = m->get<double>();
  // Compared as double, before narrowing: with a maximum of 1, 1.00000001 is refused although it
  // would round to 1 as a float. The negated form also refuses a NaN.
  if (!(v >= min && v <= max)) {
    Fail(key, "must be from " + Decimal(min) + " to " + Decimal(max) + ", got " + m->dump());
    return 0;
  }
  return static_cast<float>(v);
}

float JsonReader::FloatIn(std::string_view key, float min, float max, float fallback) const {
  return Has(key) ? FloatIn(key, min, max) : fallback;
}

// Unlike FloatIn, this gives back the fallback after an error as well, not 0.
double JsonReader::NumberIn(std::string_view key, double min, double max, double fallback) const {
  if (!Has(key)) return fallback;
  const json* m = Number(key);
  if (!m) return fallback;
  const double v = m->get<double>();
  if (!(v >= min && v <= max)) {
    Fail(key, "must be from " + Decimal(min) + " to " + Decimal(max) + ", got " + m->dump());
    return fallback;
  }
  return v;
}

bool JsonReader::Bool(std::string_view key) const {
  const json* m = Member(key, true);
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
  const json* m = Member(key, true);
  if (!m) return {};
  if (!m->is_string()) {
    Fail(key, "expected a text");
    return {};
  }
  return m->get<std::string>();
}

std::string JsonReader::String(std::string_view key, std::string fallback) const {
  return Has(key) ? String(key) : std::move(fallback);
}

Vec3 JsonReader::Vec3(std::string_view key) const {
  const json* m = Member(key, true);
  if (!m) return {};
  if (!m->is_array() || m->size() != 3) {
    Fail(key, "expected [x, y, z]");
    return {};
  }
  // Inside the class the plain name Vec3 means the method, so the type needs its namespace.
  engine::Vec3 v;
  for (int i = 0; i < 3; ++i) {
    const json& e = (*m)[static_cast<size_t>(i)];
    if (!e.is_number()) {
      Fail(key, "expected [x, y, z] of numbers");
      return {};
    }
    const double d = e.get<double>();
    // The bound lives in the shared state, so LimitCoordinates must be called before the reads it
    // is meant for. With the default of 10000, -10000 passes and 10000.5 does not.
    if (!(std::abs(d) <= state_->coordinateLimit)) {
      Fail(key, "each of x, y, z must be within " + Decimal(state_->coordinateLimit) +
                    " of 0, got " + e.dump());
      return {};
    }
    v[i] = static_cast<float>(d);
  }
  return v;
}

Vec3 JsonReader::Vec3(std::string_view key, engine::Vec3 fallback) const {
  return Has(key) ? Vec3(key) : fallback;
}

Vec4 JsonReader::Colour(std::string_view key, Vec4 fallback) const {
  if (!Has(key)) return fallback;
  // Cannot be null: Has() has just found the key in an object, with no error recorded.
  const json* m = Member(key, true);
  if (!m->is_array() || (m->size() != 3 && m->size() != 4)) {
    Fail(key, "expected [r, g, b] or [r, g, b, a]");
    return fallback;
  }
  // With three numbers the loop leaves the fourth component as it is set here.
  Vec4 c(1);
  for (size_t i = 0; i < m->size(); ++i) {
    const json& e = (*m)[i];
    if (!e.is_number() || !(e.get<double>() >= 0 && e.get<double>() <= 1)) {
      Fail(key, "expected colour numbers from 0 to 1");
      return fallback;
    }
    c[static_cast<int>(i)] = e.get<float>();
  }
  return c;
}

}  // namespace qorvan::platform::data

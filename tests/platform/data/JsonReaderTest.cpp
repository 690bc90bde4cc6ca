/*
 * Reads small JSON texts through one sample loader and checks either the values that come out or
 * the exact error line. The loader asks for its fields in a fixed order without checking after
 * each one, then calls Finish once, which decides between the error and the finished design. The
 * table of bad texts therefore tests both the wording of an error and which one wins when several
 * apply. Two closing tests cover an unreadable file and the spelling suggestions.
 */
#include "platform/data/JsonReader.h"

#include <gtest/gtest.h>

#include <string>

namespace qorvan::platform::data {
namespace {

// A small design read the way every loader reads: required and optional fields, a nested
// object and a list of points.
struct Design {
  int count = 0;
  // The initial values of limit and speed double as the fallbacks Read passes for fields left out.
  int limit = 7;
  float speed = 1;
  std::string name;
  std::vector<engine::Vec3> points;
};

// Calls without a fallback make a field required. A failed read doesn't stop the ones after it, so
// the reader must hold on to its first error: after a syntax error the later lookups must not
// replace it with a missing field.
DataResult<Design> Read(std::string_view text, float coordinateLimit = kMaxCoordinate) {
  JsonReader root = JsonReader::FromText(text, "d.json");
  root.LimitCoordinates(coordinateLimit);
  Design d;
  d.count = root.IntIn("count", 1, 100);
  d.limit = root.IntIn("limit", 0, 10, d.limit);
  d.speed = root.Float("speed", d.speed);
  d.name = root.Field("texts").String("name");
  if (root.Has("points")) {
    JsonReader list = root.Field("points");
    // Size takes the largest length allowed, so a list of five is an error rather than being cut
    // to four.
    for (size_t i = 0; i < list.Size(4); ++i) d.points.push_back(list.At(i).Vec3("at"));
  }
  // Must come after the last read: keys nobody asked for are reported here as unknown, so a field
  // read later would be refused as one.
  if (!root.Finish()) return root.error();
  return d;
}

TEST(JsonReader, ReadsAGoodDesign) {
  auto d = Read(R"({"count": 3, "speed": 2.5, "texts": {"name": "x"},
                    "points": [{"at": [1, 2, 3]}]})");
  ASSERT_TRUE(d) << d.error().Text();
  EXPECT_EQ(d->count, 3);
  EXPECT_EQ(d->limit, 7) << "an optional field left out keeps its default";
  EXPECT_FLOAT_EQ(d->speed, 2.5f);
  EXPECT_EQ(d->name, "x");
  ASSERT_EQ(d->points.size(), 1u);
  EXPECT_EQ(d->points[0], engine::Vec3(1, 2, 3));
}

struct Bad {
  // Becomes part of the test's name, so it must be unique and use only letters, digits and
  // underscores.
  const char* name;
  std::string text;
  std::string expected;  // the whole error line
  float coordinateLimit = kMaxCoordinate;
};

// GoogleTest finds this by argument lookup, so it has to share Bad's namespace; failures then show
// the case's name.
void PrintTo(const Bad& b, std::ostream* os) {
  *os << b.name;
}

class BadDesigns : public ::testing::TestWithParam<Bad> {};

TEST_P(BadDesigns, AreRefusedWithFilePointerAndReason) {
  auto d = Read(GetParam().text, GetParam().coordinateLimit);
  ASSERT_FALSE(d);
  EXPECT_EQ(d.error().Text(), GetParam().expected);
}

// Spliced into cases whose mistake lies elsewhere. Without it, a case such as misspelt_optional
// would report the missing /texts/name first, since unknown keys only surface in Finish.
const std::string kTexts = R"("texts": {"name": "x"})";

// Numbers fail at different stages: 1e999 is too big for a double and stops the parser at column
// 15, its last digit, while 1e39 parses but exceeds a float. 18446744073709551615 is the largest
// unsigned 64-bit value and would turn into -1 if read as signed, so the message must show it
// unchanged. In escaped_key the pointer writes / as ~1 and ~ as ~0. The last case passes 50 as its
// limit, which refuses a -60 that the default 10000 would accept.
INSTANTIATE_TEST_SUITE_P(
    Table, BadDesigns,
    ::testing::Values(
        Bad{"syntax", "{\n  \"count\": 3,\n  ]\n}",
            "d.json:3:3: not valid JSON: syntax error while parsing object key - unexpected ']'; "
            "expected string literal"},
        Bad{"overflow", R"({"count": 1e999})",
            "d.json:1:15: not valid JSON: number overflow parsing '1e999'"},
        Bad{"empty", "",
            "d.json:1:1: not valid JSON: syntax error while parsing value - "
            "unexpected end of input; expected '[', '{', or a literal"},
        Bad{"not_an_object", "[1]", "d.json: (document): expected an object"},
        Bad{"too_deep", std::string(200, '[') + std::string(200, ']'),
            "d.json: (document): nested too deeply (more than 128 levels)"},
        Bad{"unsigned_wraps", R"({"count": 18446744073709551615, )" + kTexts + "}",
            "d.json: /count: must be from 1 to 100, got 18446744073709551615"},
        Bad{"below_range", R"({"count": 0, )" + kTexts + "}",
            "d.json: /count: must be from 1 to 100, got 0"},
        Bad{"not_integer", R"({"count": 2.5, )" + kTexts + "}",
            "d.json: /count: expected an integer"},
        Bad{"optional_out_of_range", R"({"count": 1, "limit": -1, )" + kTexts + "}",
            "d.json: /limit: must be from 0 to 10, got -1"},
        Bad{"float_overflow", R"({"count": 1, "speed": 1e39, )" + kTexts + "}",
            "d.json: /speed: number out of range, got 1e+39"},
        Bad{"missing_nested", R"({"count": 1, "texts": {}})", "d.json: /texts/name: missing field"},
        Bad{"misspelt_required", R"({"count": 1, "texts": {"nmae": "x"}})",
            "d.json: /texts/name: missing field; is \"nmae\" misspelt?"},
        Bad{"misspelt_optional", R"({"count": 1, "sped": 3, )" + kTexts + "}",
            "d.json: /sped: unknown key; did you mean \"speed\"?"},
        Bad{"unknown", R"({"count": 1, "colour": 3, )" + kTexts + "}",
            "d.json: /colour: unknown key"},
        Bad{"unknown_nested", R"({"count": 1, "texts": {"name": "x", "title": "y"}})",
            "d.json: /texts/title: unknown key"},
        Bad{"unknown_in_list",
            R"({"count": 1, "points": [{"at": [0, 0, 0], "a": 1}], )" + kTexts + "}",
            "d.json: /points/0/a: unknown key; did you mean \"at\"?"},
        Bad{"escaped_key", R"({"count": 1, "a/b~c": 1, )" + kTexts + "}",
            "d.json: /a~1b~0c: unknown key"},
        Bad{"too_many", R"({"count": 1, "points": [{}, {}, {}, {}, {}], )" + kTexts + "}",
            "d.json: /points: has 5 elements, at most 4 allowed"},
        Bad{"far_point", R"({"count": 1, "points": [{"at": [0, 1e30, 0]}], )" + kTexts + "}",
            "d.json: /points/0/at: each of x, y, z must be within 10000 of 0, got 1e+30"},
        Bad{"outside_the_world", R"({"count": 1, "points": [{"at": [0, 0, -60]}], )" + kTexts + "}",
            "d.json: /points/0/at: each of x, y, z must be within 50 of 0, got -60", 50}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonReader, AMissingFileIsAnError) {
  JsonReader r = JsonReader::FromFile("/nonexistent/d.json");
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.error().Text(), "/nonexistent/d.json: (document): cannot be read");
}

TEST(ClosestWord, SuggestsOnlyLikelyMisspellings) {
  const std::vector<std::string> keys = {"magazineSize", "pool", "damage"};
  // One dropped letter or a change of case is close enough to suggest; colour resembles none of
  // the keys, so nothing is offered.
  EXPECT_EQ(ClosestWord("magazinSize", keys), "magazineSize");
  EXPECT_EQ(ClosestWord("Pool", keys), "pool");
  EXPECT_EQ(ClosestWord("colour", keys), "");
  EXPECT_EQ(ClosestWord("x", {}), "");
}

}  // namespace
}  // namespace qorvan::platform::data

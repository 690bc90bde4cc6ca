/*
 * Draws every random value from one shared generator with a fixed default seed, so a run repeats
 * only if the calls come in the same order. Seed restarts that sequence.
 */
#include "platform/engine/Random.h"

#include <cmath>
#include <random>

namespace qorvan::platform::engine {
namespace {

std::mt19937& Generator() {
  static std::mt19937 generator(12345u);
  return generator;
}

}  // namespace

void Random::Seed(uint32_t seed) {
  Generator().seed(seed);
}

float Random::Value() {
  return std::uniform_real_distribution<float>(0.0f, 1.0f)(Generator());
}

float Random::Range(float min, float max) {
  if (max < min) std::swap(min, max);
  return min + (max - min) * Value();
}

int Random::Range(int min, int maxExclusive) {
  // The distribution requires min <= max, so an empty range returns early and draws nothing.
  if (maxExclusive <= min) return min;
  return std::uniform_int_distribution<int>(min, maxExclusive - 1)(Generator());
}

Vec3 Random::InsideUnitSphere() {
  // Volume grows with the cube of the radius: a value of 0.125 gives radius 0.5, which encloses an
  // eighth of the ball.
  return OnUnitSphere() * std::cbrt(Value());
}

Vec2 Random::InsideUnitCircle() {
  const float angle = Range(0.0f, 6.2831853f);
  // Area grows with the square, so 0.25 maps to radius 0.5.
  const float r = std::sqrt(Value());
  return {r * std::cos(angle), r * std::sin(angle)};
}

Vec3 Random::OnUnitSphere() {
  const float z = Range(-1.0f, 1.0f);
  const float angle = Range(0.0f, 6.2831853f);
  const float r = std::sqrt(1 - z * z);
  return {r * std::cos(angle), r * std::sin(angle), z};
}

}  // namespace qorvan::platform::engine

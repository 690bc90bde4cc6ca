/*
 * Maps indexes 0 to 3 to the payload fields; any other index, even negative, yields
 * Value::Empty().
 */
#include "ai/runtime/EventDesc.h"

namespace qorvan::ai {

const Value& EventDesc::ValueAt(int32_t index) const {
  switch (index) {
    case 0:
      return Value0;
    case 1:
      return Value1;
    case 2:
      return Value2;
    case 3:
      return Value3;
    default:
      return Value::Empty();
  }
}

}  // namespace qorvan::ai

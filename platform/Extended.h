#pragma once

#include <cfloat>
#include <cstdint>

// The program's one real type: the 80-bit extended type with its 64-bit significand.
using Extended = long double;
static_assert(LDBL_MANT_DIG == 64, "Extended needs the 80-bit extended type");

using Integer = std::int32_t;
using Int64 = std::int64_t;

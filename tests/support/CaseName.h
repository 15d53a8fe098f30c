#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

// A test name made from a case's description: letters and digits kept, a sign before a number
// spelt out, every other run of characters one underscore, none at the ends ("N = -1: the grid
// emptied" gives N_minus1_the_grid_emptied).
std::string CaseName(std::string_view text);

// Names each instance of a parameterised test by the name field of its case.
struct ByCaseName {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const
    {
        return CaseName(info.param.name);
    }
};

namespace case_name {

// What gtest shows of a case, in the test list and beside a failure: its name. A test file
// brings it into the namespace of its cases with `using case_name::PrintTo;`.
template <class Case>
    requires requires(const Case& c) { std::string_view(c.name); }
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

} // namespace case_name

#pragma once

#include <functional>
#include <vector>

// Runs Work in as many child processes as Programs, all let go at one moment, each with its
// number from 0. Gives each child's exit status, which is what Work returns (0 to 255); -1 for
// a child that could not start or did not exit by itself, 1 when Work throws. In a child, Work
// keeps to files and plain data, and its test assertions do not reach the parent.
std::vector<int> RunTogether(int programs, const std::function<int(int program)>& work);

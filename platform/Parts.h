#pragma once

#include <functional>

// Runs Work(from, to) over the parts of the range First to Last - 1, each part on a processor of
// its own, and returns when all are done. The range is cut into as many parts as the machine
// has processors, at most eight and none smaller than LeastPerPart; a range too small for two
// runs whole on the calling thread. Work must touch nothing another part touches.
void ForEachPart(int first, int last, int leastPerPart, const std::function<void(int from, int to)>& work);

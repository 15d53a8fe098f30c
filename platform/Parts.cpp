/*
 * Cuts an integer range into near-equal parts and runs the callback on each, the first on the
 * calling thread, the rest on helper threads joined on return.
 */
#include "Parts.h"

#include <algorithm>
#include <cstdint>
#include <system_error>
#include <thread>
#include <vector>

void ForEachPart(int first, int last, int leastPerPart, const std::function<void(int from, int to)>& work)
{
    constexpr unsigned MostParts = 8;
    const int count = last - first;
    if (count <= 0)
        return;
    const unsigned processors = std::clamp(std::thread::hardware_concurrency(), 1u, MostParts);
    const int parts = std::clamp(count / std::max(leastPerPart, 1), 1, static_cast<int>(processors));
    // Ten items in 3 parts get the bounds 0, 3, 6 and 10; 64 bits keep the product from
    // overflowing.
    auto bound = [first, count, parts](int part) {
        return first + static_cast<int>(static_cast<std::int64_t>(count) * part / parts);
    };
    std::vector<std::jthread> helpers;
    helpers.reserve(static_cast<std::size_t>(parts));
    for (int part = 1; part < parts; ++part) {
        try {
            helpers.emplace_back(work, bound(part), bound(part + 1));
        } catch (const std::system_error&) {
            // No thread to be had, so the part runs here.
            work(bound(part), bound(part + 1));
        }
    }
    work(bound(0), bound(1));
}

// The bare floor of opening a document: the ORV text read with strtold, the rows sorted by X
// with std::stable_sort and the linear sums of each data set formed, in plain C++.
//   orv_floor FILE
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Binary mode leaves the line ends as they are in the file. A file that cannot be opened gives an
// empty text, and so no rows.
std::string ReadAll(const char* path)
{
    std::string text;
    std::FILE* file = std::fopen(path, "rb");
    if (!file)
        return text;
    char buffer[65536];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, got);
    std::fclose(file);
    return text;
}

using Row = std::array<long double, 5>;

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: orv_floor FILE\n");
        return 2;
    }
    const std::string text = ReadAll(argv[1]);
    const char* p = text.c_str();
    const char* const end = p + text.size();
    // Hands out the text up to the next line feed, without a carriage return before it, and moves
    // p behind it. A last line without a line feed is taken up to the end.
    auto nextLine = [&](std::string& line) {
        const char* eol = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        const char* stop = eol ? eol : end;
        line.assign(p, static_cast<std::size_t>(stop - p));
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        p = eol ? eol + 1 : end;
    };
    std::string line;
    // The first line holds no cell; it is read to move p past it.
    nextLine(line);
    std::vector<Row> rows;
    bool atMarker = false;
    while (p < end && !atMarker) {
        Row row;
        for (long double& value : row) {
            nextLine(line);
            // The marker ends the rows. It may come where a new row would start, so atMarker also
            // keeps the unfilled row from being added.
            if (line == "********") {
                atMarker = true;
                break;
            }
            // NaN stands for an empty cell, since zero would be taken for a measured value.
            value = line.empty() ? NAN : std::strtold(line.c_str(), nullptr);
        }
        if (!atMarker)
            rows.push_back(row);
    }
    // Rows with equal X keep their order from the file.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a[0] < b[0]; });
    long double sums[4][5] = {};
    for (const Row& row : rows)
        for (int k = 0; k < 4; ++k) {
            const long double x = row[0], y = row[k + 1];
            // An empty Y drops out of its own set alone; the other sets of the row still count.
            if (std::isnan(y))
                continue;
            // Count, x, y, x squared and x times y are the sums a least-squares line is computed
            // from.
            sums[k][0] += 1;
            sums[k][1] += x;
            sums[k][2] += y;
            sums[k][3] += x * x;
            sums[k][4] += x * y;
        }
    for (const auto& set : sums)
        std::printf("%.6Lg %.6Lg %.6Lg %.6Lg %.6Lg\n", set[0], set[1], set[2], set[3], set[4]);
    return 0;
}

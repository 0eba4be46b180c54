#include "core/kit/widgets/gridwidths.h"

#include <algorithm>
#include <numeric>

namespace {

int total(const std::vector<int> &widths)
{
    return std::accumulate(widths.begin(), widths.end(), 0);
}

// Spreads amount over the columns below their cap, in proportion to their
// weights; the pixels left by rounding go one each, from the first column on.
// What no column can take is left over.
void spread(std::vector<int> &widths, const std::vector<int> &caps, const std::vector<int> &weights, int amount)
{
    while (amount > 0) {
        long long weight = 0;
        for (size_t i = 0; i < widths.size(); ++i)
            if (widths[i] < caps[i])
                weight += std::max(1, weights[i]);
        if (weight == 0)
            return;
        int given = 0;
        for (size_t i = 0; i < widths.size(); ++i) {
            if (widths[i] >= caps[i])
                continue;
            const int share = int(amount * (long long)std::max(1, weights[i]) / weight);
            const int take = std::min(share, caps[i] - widths[i]);
            widths[i] += take;
            given += take;
        }
        if (given == 0)
            for (size_t i = 0; i < widths.size() && given < amount; ++i)
                if (widths[i] < caps[i]) {
                    ++widths[i];
                    ++given;
                }
        amount -= given;
    }
}

std::vector<int> each(std::span<const ColumnFit> columns, int ColumnFit::*member)
{
    std::vector<int> values;
    for (const ColumnFit &column : columns)
        values.push_back(column.*member);
    return values;
}

// Figures and codes whole; the wrapping columns share what they leave, in
// proportion to their designed widths, from their minimum up to their floor,
// and elide what a word needs beyond that. Where the figures and codes
// beside the wrapping columns' minimums are wider than the frame, each
// wrapping column keeps the narrower of its floor and its designed width,
// and the grid scrolls.
std::vector<int> namesInWhatIsLeft(std::span<const ColumnFit> columns, int frame)
{
    std::vector<int> widths(columns.size(), 0);
    std::vector<int> caps(columns.size(), 0);
    for (size_t i = 0; i < columns.size(); ++i) {
        const ColumnFit &column = columns[i];
        widths[i] = column.wraps ? std::min(column.minimum, column.floor) : column.natural;
        caps[i] = column.wraps ? column.floor : column.natural;
    }
    if (total(widths) > frame) {
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i].wraps)
                widths[i] = std::max(widths[i], std::min(columns[i].floor, columns[i].start));
        return widths;
    }
    spread(widths, caps, each(columns, &ColumnFit::start), frame - total(widths));
    return widths;
}

} // namespace

std::vector<int> FitColumns(std::span<const ColumnFit> columns, int frame)
{
    const std::vector<int> starts = each(columns, &ColumnFit::start);
    const std::vector<int> floors = each(columns, &ColumnFit::floor);
    const std::vector<int> leasts = each(columns, &ColumnFit::least);
    const std::vector<int> naturals = each(columns, &ColumnFit::natural);
    if (total(leasts) > frame) {
        if (total(floors) > frame)
            return namesInWhatIsLeft(columns, frame);
        std::vector<int> widths = floors;
        spread(widths, leasts, starts, frame - total(widths));
        return widths;
    }
    std::vector<int> widths = leasts;
    spread(widths, naturals, starts, frame - total(widths));
    int spare = frame - total(widths);
    if (spare <= 0)
        return widths;
    // Room to spare: each column towards the width its screen gave it, the
    // rest to the columns that wrap (to every column where none does).
    std::vector<int> designed(widths.size());
    for (size_t i = 0; i < widths.size(); ++i)
        designed[i] = std::max(widths[i], starts[i]);
    spread(widths, designed, std::vector<int>(widths.size(), 1), spare);
    const bool anyWraps = std::any_of(columns.begin(), columns.end(), [](const ColumnFit &c) { return c.wraps; });
    std::vector<int> open(widths.size());
    for (size_t i = 0; i < widths.size(); ++i)
        open[i] = columns[i].wraps || !anyWraps ? frame : widths[i];
    spread(widths, open, starts, frame - total(widths));
    return widths;
}

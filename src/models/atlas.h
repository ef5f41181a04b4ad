// Packs rectangles into a few square pages, by keeping the filled height of every column.
#pragma once

#include <algorithm>
#include <array>
#include <optional>

struct AtlasPlace {
    int page, x, y;
};

template <int Pages, int Size>
class Atlas {
public:
    // The leftmost of the lowest places on the first page that has room. The last column stays empty.
    std::optional<AtlasPlace> Allocate(int width, int height)
    {
        for (int page = 0; page < Pages; page++) {
            const auto columns = filled_[page].begin();
            AtlasPlace best = {page, 0, Size};
            for (int x = 0; x < Size - width; x++) {
                const auto first = columns + x, last = first + width;
                if (std::all_of(first, last, [&](int filled) { return filled < best.y; }))
                    best = {page, x, width > 0 ? *std::max_element(first, last) : 0};
            }
            if (best.y + height <= Size) {
                std::fill_n(columns + best.x, width, best.y + height);
                return best;
            }
        }
        return std::nullopt;
    }

    bool IsUsed(int page) const { return filled_[page][0] > 0; }
    void Clear() { filled_.fill({}); }

private:
    std::array<std::array<int, Size>, Pages> filled_{};
};

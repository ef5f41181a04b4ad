/*
 * Names places on a map from a text file of boxes. LOC_LoadLocations replaces the shared table,
 * and LOC_GetLocation picks the box nearest to a point, where a point inside has distance 0. The
 * table keeps the first 64 valid lines and ignores the rest.
 */
#include "client/locations.h"

#include "foundation/filesystem.h"
#include "foundation/text.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int MAX_LOCATIONS = 64;
constexpr float VERTICAL_MARGIN = 32; // a region reaches a little above and below its box
constexpr float HOPELESS_DISTANCE = 500000;

struct Location {
    Vector3 mins;
    Vector3 maxs;
    char name[32];
};

Location locations[MAX_LOCATIONS];
int num_locations;

std::string_view BareName(std::string_view text)
{
    // Text of nothing but blanks and quotes becomes empty, as the missing position is cut to the
    // text's size. Without a closing quote the rest is kept whole.
    text.remove_prefix(std::min(text.find_first_not_of(" \t\""), text.size()));
    return text.substr(0, text.rfind('"'));
}

// A line is two opposite corners and a name: x, y, z, x, y, z, "name".
bool ParseLocation(const char* line, Location& location)
{
    Vector3 a, b;
    int numbers_end = 0;
    // The %n stores where the numbers end but is not counted in the result, so a full match gives
    // 6.
    if (std::sscanf(line, "%f ,%f ,%f ,%f ,%f ,%f %n", &a.x, &a.y, &a.z, &b.x, &b.y, &b.z, &numbers_end) != 6)
        return false;

    for (int axis = 0; axis < 3; axis++) {
        location.mins[axis] = std::min(a[axis], b[axis]);
        location.maxs[axis] = std::max(a[axis], b[axis]);
    }
    location.mins.z -= VERTICAL_MARGIN;
    location.maxs.z += VERTICAL_MARGIN;

    const char* rest = line + numbers_end;
    COM_CopyString(location.name, BareName(*rest == ',' ? rest + 1 : rest));
    return true;
}

// Summed over the axes, and exactly 0 inside.
float DistanceOutside(const Location& location, const Vector3& point)
{
    // A point 30 beyond the box in x and 20 in y is at distance 50.
    float distance = 0;
    for (int axis = 0; axis < 3; axis++)
        distance += std::max({location.mins[axis] - point[axis], point[axis] - location.maxs[axis], 0.0f});
    return distance;
}

} // namespace

bool LOC_LoadLocations(const char* path)
{
    // Reset before opening, so a missing file does not leave the names of the previous map.
    num_locations = 0;
    FileReader file;
    if (COM_FOpenFile(path, file) < 0)
        return false;

    char line[256];
    while (num_locations < MAX_LOCATIONS && file.ReadLine(line)) {
        // A line that does not parse leaves the count alone, and the next one reuses its slot.
        if (ParseLocation(line, locations[num_locations]))
            num_locations++;
    }
    return true;
}

// The name may point into the table, so it must be used or copied before the next load.
const char* LOC_GetLocation(const Vector3& point)
{
    const char* name = "somewhere";
    float nearest = HOPELESS_DISTANCE;
    for (const Location& location : std::span(locations, size_t(num_locations))) {
        const float distance = DistanceOutside(location, point);
        // Strictly less, so where boxes overlap the one listed first wins.
        if (distance < nearest) {
            nearest = distance;
            name = location.name;
        }
    }
    return name;
}

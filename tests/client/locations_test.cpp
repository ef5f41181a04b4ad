/*
 * Loads a location file made of good and bad lines and checks which name each point gets.
 */
#include "client/locations.h"

#include "support/engine.h"

#include <gtest/gtest.h>

TEST(Locations, TheFirstBoxThatHoldsThePointElseTheNearest)
{
    support::WriteGameFile("locs/a.loc", "// not a location\n"
                                         "100, 100, 50, 0, 0, 0, \"hall\" \r\n"
                                         "50,50,0 , 300,100,50,\tthe \"old\" stairs\"\n"
                                         "1, 2, 3, \"too short\"\n"
                                         "0, 0, 500, 10, 10, 510, a name that is much too long to be kept whole");
    support::BootFoundation();
    ASSERT_TRUE(LOC_LoadLocations("locs/a.loc"));

    // The first point lies in two boxes and takes the earlier one. The point at height 400 lies in
    // none: the hall ends 350 below it and the last box starts 100 above, so that name wins, cut
    // to 31 characters.
    const struct {
        Vector3 point;
        const char* name;
    } cases[] = {
        {{70.1f, 70.7f, 10.3f}, "hall"},
        {{70, 70, 80}, "hall"},
        {{101, 70, 10}, "the \"old\" stairs"},
        {{-500, 0, 0}, "hall"},
        {{0, 0, 400}, "a name that is much too long to"},
    };
    for (const auto& [point, name] : cases)
        EXPECT_STREQ(LOC_GetLocation(point), name);

    // A failed load also drops the locations loaded before.
    EXPECT_FALSE(LOC_LoadLocations("locs/absent.loc"));
    EXPECT_STREQ(LOC_GetLocation({70, 70, 10}), "somewhere");
}

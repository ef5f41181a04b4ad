/*
 * Builds icons from geometric shapes. Small builders return Pieces, each a shape with a colour
 * ramp and a brightness; later pieces cover earlier ones, so their order matters. The lists pair
 * such drawings with picture names and leave the painting to their callers, while AddIndicators
 * paints its pictures at once and puts them in the archive. Between shapes, + joins and - cuts out
 * of what stands to its left.
 */
#include "samplegame/interface/icons.h"

namespace art {

namespace {

using enum Ramp;

// Every gun has a stock and a grip, and points to the right.
Pieces Gun(Pieces body)
{
    // Goes in front of the list, so that the gun's body is drawn over the stock.
    body.insert(body.begin(), {Polygon({{1, 6}, {9, 6}, {9, 13}, {6, 13}, {6, 10}, {1, 12}}), Timber, 0.65f});
    return body;
}

Pieces Scattergun(int barrels)
{
    Pieces body = {{Box(9, 6, 14, 2), Grey}, {Box(12, 8, 6, 2), Timber, 0.7f}, {Box(6, 5, 5, 4), Brass}};
    if (barrels == 2)
        body.push_back({Box(9, 3, 14, 2), Grey});
    return Gun(body);
}

Pieces Needler(Ramp color, bool heavy)
{
    Pieces body = {{Box(14, 5, 9, 2), Grey}, {Box(6, 4, 10, 5, 1), color}, {Box(11, 9, 3, 5), Grey, 0.5f}};
    // Two more barrels in one piece, at y 2 and 8, on either side of the first at y 5.
    if (heavy)
        body.push_back({Box(14, 2, 8, 2) + Box(15, 8, 7, 2), Grey});
    return Gun(body);
}

Pieces Lobber(Ramp color)
{
    return Gun({{Box(13, 4, 9, 5, 1), Grey, 0.55f}, {Disc(11, 8, 4.6f), color}, {Disc(11, 8, 1.5f), Brass}});
}

Pieces Launcher(Ramp color)
{
    // Not passed through Gun, so it brings its own grip. The rings come last to cover both ends of
    // the tube, which runs from x 2 to 18.
    return {{Box(8, 9, 3, 5), Timber},
            {Polygon({{18, 4}, {23, 6.5f}, {18, 9}}), Crimson, 0.7f},
            {Box(2, 4, 16, 5), color},
            {Box(1, 3, 3, 7) + Box(15, 3, 3, 7), Grey}};
}

Pieces Coilgun(Ramp glow)
{
    return Gun({{Box(6, 5, 17, 3), Grey}, {Box(10, 3, 2, 7) + Box(14, 3, 2, 7) + Box(18, 3, 2, 7), glow, 0.7f}});
}

Pieces Hammer()
{
    return {{Box(2, 7, 15, 2), Timber, 0.7f}, {Box(15, 2, 7, 12, 1), Slate, 0.7f}, {Box(15, 7, 7, 2), Spark}};
}

Shape Bolt(float x, float y, float size)
{
    // Drawn 8 units high around 0, so `size` is the height in pixels: with size 15 around y 13,
    // the tip at -4 lands on 13 - 7.5 = 5.5.
    std::vector<Point> corners = {{1, -4}, {-2.4f, 0.7f}, {-0.4f, 0.7f}, {-1, 4}, {2.4f, -0.9f}, {0.4f, -0.9f}};
    for (Point& corner : corners)
        corner = {x + corner.x * size / 8, y + corner.y * size / 8};
    return Polygon(corners);
}

// Side by side, each drawn by `round` from its left edge.
Pieces Rounds(int count, float spacing, const std::function<Pieces(float x)>& round)
{
    Pieces pieces;
    for (int index = 0; index < count; ++index) {
        // Three rounds spaced 6 start at x 3, 9 and 15, and two spaced 10 at 3 and 13, which keeps
        // them inside 24 pixels.
        for (const Piece& piece : round(3 + spacing * float(index)))
            pieces.push_back(piece);
    }
    return pieces;
}

Pieces Shells()
{
    return Rounds(3, 6, [](float x) {
        return Pieces{{Box(x, 4, 5, 13, 1), Crimson}, {Box(x, 16, 5, 4), Brass, 0.75f}};
    });
}

Pieces Nails(Ramp color)
{
    return Rounds(3, 6, [=](float x) {
        return Pieces{{Polygon({{x + 1, 5}, {x + 4, 5}, {x + 4, 15}, {x + 2.5f, 22}, {x + 1, 15}}) + Box(x, 3, 5, 2),
                       color, 0.7f}};
    });
}

Pieces Rockets(Ramp color)
{
    return Rounds(2, 10, [=](float x) {
        return Pieces{{Polygon({{x + 4, 12}, {x + 8, 21}, {x, 21}}), Grey, 0.5f},
                      {Polygon({{x + 4, 1}, {x + 7, 8}, {x + 1, 8}}), Crimson, 0.7f},
                      {Box(x + 1, 8, 6, 10), color}};
    });
}

Pieces Cell(Ramp glow)
{
    return {{Box(9, 2, 6, 3), Brass}, {Box(5, 4, 14, 18, 2), Slate, 0.4f}, {Bolt(12, 13, 15), glow, 0.8f}};
}

Pieces Shield(Ramp color, int stripes)
{
    Pieces pieces = {{Polygon({{12, 1}, {21, 4}, {21, 14}, {12, 23}, {3, 14}, {3, 4}}), color, 0.55f}};
    for (int stripe = 0; stripe < stripes; ++stripe) {
        // Keeps the stripes centred around y 9: one lies at 9, two at 7 and 11, three at 5, 9 and
        // 13.
        const float y = 11 + 4 * (float(stripe) - float(stripes) / 2);
        pieces.push_back({Stroke({{8, y}, {12, y + 3}, {16, y}}, 2), Sand, 0.9f});
    }
    return pieces;
}

// Lies in the upper half, since the first expansion pack stacks the two keys nine pixels apart.
Pieces Key(Ramp color)
{
    // The hole is cut last, from the finished outline. With a radius of 3.8 around y 5, the key
    // ends at 8.8, within the nine pixels.
    return {{Disc(5, 5, 3.8f) + Box(7, 4, 8, 2) + Box(10, 6, 2, 2) + Box(13, 6, 2, 3) - Disc(5, 5, 1.4f), color, 0.8f}};
}

Pieces Badge(Ramp color, const Shape& sign)
{
    // Both use the same ramp, so the sign stands out by brightness alone, 1 against 0.4.
    return {{Disc(8, 8, 7), color, 0.4f}, {sign, color, 1}};
}

} // namespace

std::vector<Icon> WeaponIcons()
{
    // The help page on the status bar shows the first entry.
    return {
        {"shotgun", Scattergun(1)},         {"sshotgun", Scattergun(2)}, {"nailgun", Needler(Slate, false)},
        {"snailgun", Needler(Slate, true)}, {"rlaunch", Lobber(Moss)},   {"srlaunch", Launcher(Moss)},
        {"lightng", Coilgun(Spark)},        {"laser", Coilgun(Crimson)}, {"mjolnir", Hammer()},
        {"gren_prox", Lobber(Jade)},        {"prox_gren", Lobber(Rust)}, {"prox", Lobber(Crimson)},
    };
}

std::vector<Icon> SpecialWeaponIcons()
{
    return {{"r_lava", Needler(Fire, false)},
            {"r_superlava", Needler(Fire, true)},
            {"r_gren", Lobber(Violet)},
            {"r_multirock", Launcher(Violet)},
            {"r_plasma", Coilgun(Signal)}};
}

std::vector<Icon> AmmunitionIcons()
{
    return {{"sb_shells", Shells()},       {"sb_nails", Nails(Grey)},   {"sb_rocket", Rockets(Moss)},
            {"sb_cells", Cell(Spark)},     {"r_ammolava", Nails(Fire)}, {"r_ammomulti", Rockets(Violet)},
            {"r_ammoplasma", Cell(Signal)}};
}

std::vector<Icon> ArmorIcons()
{
    return {{"sb_armor1", Shield(Slate, 1)}, {"sb_armor2", Shield(Azure, 2)}, {"sb_armor3", Shield(Violet, 3)}};
}

std::vector<Icon> ItemIcons()
{
    return {
        {"sb_key1", Key(Slate)},
        {"sb_key2", Key(Brass)},
        {"sb_invis", Badge(Slate, Polygon({{2, 8}, {8, 4}, {14, 8}, {8, 12}}) - Disc(8, 8, 2))},
        {"sb_invuln", Badge(Amber, Polygon({{4, 4}, {12, 4}, {12, 9}, {8, 13}, {4, 9}}))},
        {"sb_suit", Badge(Moss, Disc(8, 10, 3) + Polygon({{8, 2}, {11, 9}, {5, 9}}))},
        {"sb_quad", Badge(Azure, Bolt(8, 8, 12))},
        {"sb_wsuit", Badge(Teal, Stroke({{3, 9}, {6, 6}, {10, 10}, {13, 7}}, 2))},
        {"sb_eshld", Badge(Violet, Disc(8, 8, 4.5f) - Disc(8, 8, 2.5f))},
        {"r_shield1", Badge(Crimson, Box(7, 3, 2, 10) + Box(3, 7, 10, 2))},
        {"r_agrav1", Badge(Jade, Polygon({{8, 2}, {13, 8}, {3, 8}}) + Box(6, 8, 4, 5))},
    };
}

Pieces Helmet(Ramp metal, Ramp visor, int wounds)
{
    // One crack for each wound, so `wounds` must lie between 0 and 4.
    const Shape cracks[] = {Stroke({{7, 3}, {9, 6}, {8, 8}}, 1.2f), Stroke({{19, 14}, {16, 17}, {17, 20}}, 1.4f),
                            Stroke({{16, 3}, {15, 6}, {18, 8}}, 1.6f), Stroke({{5, 14}, {8, 17}, {6, 19}}, 2)};

    // The opening has brightness 0 and the eyes lie over it, dimming with each wound from 0.75
    // down to 0.43 at four.
    Pieces pieces = {
        {Disc(12, 10, 8.6f) + Polygon({{3, 10}, {21, 10}, {20, 19}, {15, 23}, {9, 23}, {4, 19}}), metal, 0.62f},
        {Box(11, 1, 2, 7), Brass, 0.75f},
        {Box(4, 9, 16, 5, 1) + Box(10, 13, 4, 9), Grey, 0},
        {Box(6, 10, 4, 3) + Box(14, 10, 4, 3), visor, 0.75f - 0.08f * float(wounds)},
    };
    // Cracks add up: two wounds show the first two, so a crack stays when the next one appears.
    for (int wound = 0; wound < wounds; ++wound)
        pieces.push_back({cracks[wound], Crimson, 0.35f});
    return pieces;
}

void AddIndicators(gamedata::Wad& wad)
{
    // The corners are listed so that two edges cross at (12, 12), which makes two triangles out of
    // one polygon.
    const Shape hourglass = Polygon({{8, 6}, {16, 6}, {8, 18}, {16, 18}});
    wad.AddPicture("disc",
                   Figure(24, 24, {{Disc(12, 12, 11), Brass}, {Disc(12, 12, 8.5f), Teal, 0.2f}, {hourglass, Sand, 1}}));

    // The pins run through from x 4 to 28; the chip over them leaves 4 pixels showing on each
    // side.
    const Pieces chip = {{Box(4, 11, 24, 2) + Box(4, 15, 24, 2) + Box(4, 19, 24, 2), Brass},
                         {Box(8, 8, 16, 16), Slate}};
    // The full-height box cuts the cable between x 16 and 20, so that its two halves lie apart.
    const Pieces pulled_plug = {{Box(1, 15, 30, 2) - Box(16, 0, 4, 32), Grey},
                                {Box(11, 12, 6, 2) + Box(11, 18, 6, 2), Brass, 0.8f},
                                {Box(5, 10, 7, 12, 2) + Box(20, 10, 7, 12, 2), Crimson}};
    // In the last piece the smaller disc sits one pixel to the right, so the ring is 3 pixels
    // thick on the left and 1 on the right, like a coil.
    const Pieces snail = {
        {Stroke({{3, 25}, {24, 25}, {26, 16}}, 4) + Stroke({{23, 9}, {26, 16}, {30, 10}}, 1.4f), Sand},
        {Disc(13, 16, 8.5f), Rust},
        {Disc(13, 17, 5) - Disc(14, 17, 3), Amber, 0.8f}};
    wad.AddPicture("ram", Figure(32, 32, chip));
    wad.AddPicture("net", Figure(32, 32, pulled_plug));
    wad.AddPicture("turtle", Figure(32, 32, snail));
}

} // namespace art

// Each texture is a function from a texel's place to its colour.
#include "samplegame/maps/textures.h"

#include "samplegame/noise.h"
#include "samplegame/palette.h"

#include <cstdlib>

namespace {

using Color = std::uint8_t;

// A texel's place in a pattern of rectangular blocks.
struct Block {
    // Every course is shifted by the stagger and wrapped at the period, so the pattern meets
    // itself at the texture's edge as long as the period is a multiple of the block width. With
    // blocks of 64 by 32 and a stagger of 32, texel (100, 40) lies in course 1: 132 wraps to 4, so
    // it is at x = 4, y = 8 of the first block.
    Block(int texel_x, int texel_y, int width, int height, int stagger = 0, int period = 128)
        : width(width), height(height), y(texel_y % height)
    {
        const int shifted = (texel_x + texel_y / height * stagger) % period;
        x = shifted % width;
        character = Speckle(shifted / width, texel_y / height, width);
    }

    // Is 0 on the outermost texels and grows inwards.
    int EdgeDistance() const { return std::min({x, y, width - 1 - x, height - 1 - y}); }
    // Doubling the coordinates keeps the centre, which falls between texels, in whole numbers. For
    // the even sizes used here the result starts at 1 around the centre: a block of 16 gives 1 to
    // 15.
    int Diamond() const { return (std::abs(2 * x - width + 1) + std::abs(2 * y - height + 1)) / 2; }
    float Radius() const { return std::hypot(float(2 * x - width + 1), float(2 * y - height + 1)) / 2; }

    // The brightness that a joint and an edge lit from the upper left add.
    float Relief() const
    {
        // The joint is tested first, so it stays dark where it meets the bright edge or the shaded
        // one.
        if (x == 0 || y == 0)
            return -0.22f;
        if (x == 1 || y == 1)
            return 0.09f;
        return x == width - 1 || y == height - 1 ? -0.1f : 0;
    }

    // The same for a rivet near each corner.
    float Rivets(int inset) const
    {
        // Measured from the rivet in the texel's own quarter of the block. The limit of 3 keeps
        // offsets up to one texel each way, a 3 by 3 dot, bright at the upper left and dark at the
        // lower right.
        const int across = x < width / 2 ? x - inset : x - (width - inset);
        const int down = y < height / 2 ? y - inset : y - (height - inset);
        return across * across + down * down > 3 ? 0 : across + down <= 0 ? 0.2f : -0.16f;
    }

    int width, height, x = 0, y;
    float character = 0; // the same throughout a block
};

// The period should divide the texture's width and height, or the clouds break at the seams.
// Textures of 64 texels therefore pass 64.
float Wear(int x, int y, int period = 128)
{
    return 0.2f * Clouds(x, y, 16, period, 7) + 0.06f * Speckle(x, y);
}

float Wave(float turns)
{
    return float(std::sin(2 * PI * turns));
}

// The block's character shifts all its texels alike, which sets neighbouring stones apart.
Color Masonry(Ramp ramp, float brightness, const Block& block, float wear)
{
    return Tone(ramp, brightness + 0.16f * block.character + block.Relief() + wear);
}

Color Ashlar(int x, int y)
{
    return Masonry(Ramp::Sand, 0.66f, {x, y, 64, 32, 32}, Wear(x, y));
}

Color Plinth(int x, int y)
{
    return Masonry(Ramp::Slate, 0.48f, {x, y, 32, 16, 16}, Wear(x, y));
}

Color Firebrick(int x, int y)
{
    return Masonry(Ramp::Rust, 0.5f, {x, y, 32, 16, 16}, 1.4f * Wear(x, y));
}

Color PoolTile(int x, int y)
{
    return Masonry(Ramp::Teal, 0.62f, {x, y, 16, 16}, 0.5f * Wear(x, y, 64));
}

Color Slab(int x, int y)
{
    return Masonry(Ramp::Sand, 0.8f, {x, y, 64, 32}, 0.6f * Wear(x, y));
}

Color Flagstones(int x, int y)
{
    const Block stone(x, y, 64, 64);
    // Cuts off the corners of each stone, so that where four meet they leave a small rust-coloured
    // diamond. It is tested before the moss, which would otherwise grow over it. A distance of
    // exactly 53 gives the stone a dark outline there.
    if (stone.Diamond() > 53)
        return Tone(Ramp::Rust, 0.55f + Wear(x, y));
    if (stone.EdgeDistance() < 3 && Clouds(x, y, 32, 128, 3) + 0.2f * Speckle(x, y) > 0.14f)
        return Tone(Ramp::Moss, 0.4f + 2 * Wear(x, y));
    return Masonry(Ramp::Slate, stone.Diamond() == 53 ? 0.35f : 0.6f, stone, Wear(x, y));
}

Color Mosaic(int x, int y)
{
    constexpr Ramp RINGS[] = {Ramp::Brass, Ramp::Teal, Ramp::Teal, Ramp::Sand, Ramp::Sand, Ramp::Rust, Ramp::Sand};
    // The pattern is drawn in tiles of 8 texels, and the field counts tiles, so 16 by 16 of them
    // span the texture.
    const Block tile(x, y, 8, 8), field(x / 8, y / 8, 16, 16);
    const bool border = y < 8 || y >= 120;
    // Subtracting 1 makes the innermost ring index 0. The seven colours then repeat outwards:
    // distance 1 is brass, and so is distance 8.
    const Ramp ramp = border ? Ramp::Teal : RINGS[(field.Diamond() - 1) % std::size(RINGS)];
    return Tone(ramp, (ramp == Ramp::Sand ? 0.76f : 0.56f) + 0.14f * tile.character + 0.5f * tile.Relief());
}

Color Frieze(int x, int y)
{
    const Block field(x, y, 32, 32);
    // Both mouldings start at a multiple of 4, so y % 4 darkens each in the same four steps. The
    // row at y = 4 is darker still, as the shadow of the upper one.
    if (y < 4 || y >= 28)
        return Tone(Ramp::Sand, 0.88f - 0.11f * float(y % 4) + 0.5f * Wear(x, y, 64));
    // Gilds a stud in the middle and, since halving joins two distances, a ring two texels thick
    // at 10 and 11.
    if (field.Diamond() < 4 || field.Diamond() / 2 == 5)
        return Tone(Ramp::Brass, (y < 16 ? 0.85f : 0.68f) + Wear(x, y, 64));
    return Tone(Ramp::Teal, (y == 4 ? 0.2f : 0.42f) + Wear(x, y, 64));
}

Color Fluting(int x, int y)
{
    const float joint = y % 64 == 0 ? -0.18f : 0;
    return Tone(Ramp::Sand, 0.76f + 0.09f * Wave(float(x) / 8) + joint + 0.6f * Wear(x, y, 64));
}

Color Planks(int x, int y)
{
    // Stretching y by 8 squeezes the clouds across the plank, so the grain runs along it.
    const float grain = 0.3f * Clouds(x, y * 8, 32, 128, 5);
    return Masonry(Ramp::Timber, 0.58f, {x, y, 128, 16, 48}, grain);
}

Color Crate(int x, int y)
{
    const Block side(x, y, 64, 64);
    if (side.EdgeDistance() < 6)
        return Tone(Ramp::Slate, 0.42f + side.Relief() + side.Rivets(3) + Wear(x, y));
    // The brace follows the diagonal x = y. It is 13 texels wide with a dark line on both sides,
    // and the iron rim, tested earlier, covers its ends.
    const int off_brace = std::abs(x - y);
    if (side.EdgeDistance() == 6 || off_brace == 7)
        return Shade(Ramp::Timber, 3);
    // Swapping x and y turns the boards upright.
    return off_brace < 7 ? Tone(Ramp::Timber, 0.75f + Wear(x, y)) : Planks(y, x);
}

Color IronPlate(int x, int y)
{
    const Block plate(x, y, 64, 32, 32);
    // Rust comes in patches where the clouds are dense, and the speckle frays their edges.
    const bool rusty = Clouds(x, y, 32, 128, 11) + 0.15f * Speckle(x, y) > 0.22f;
    return Masonry(rusty ? Ramp::Rust : Ramp::Slate, 0.5f, plate, plate.Rivets(5) + 0.7f * Wear(x, y));
}

Color Tread(int x, int y)
{
    const Block stud(x, y, 8, 8);
    // Neighbouring studs slope in opposite directions: one follows x = y, the next x + y = 7. A
    // slant of 0 is the ridge and 1 its shadow, and the outermost texels stay flat so that ridges
    // do not run together.
    const int slant = (x / 8 + y / 8) % 2 ? stud.x - stud.y : stud.x + stud.y - 7;
    const float ridge = stud.EdgeDistance() < 1 ? 0 : slant == 0 ? 0.16f : slant == 1 ? -0.1f : 0;
    return Masonry(Ramp::Grey, 0.54f, {x, y, 64, 64}, ridge + 0.6f * Wear(x, y));
}

Color Hazard(int x, int y)
{
    // The diagonal stripes repeat every 32 texels, the size of the texture, so they continue over
    // its edges.
    return (x + y) % 32 < 16 ? Tone(Ramp::Amber, 0.7f + Wear(x, y, 32)) : Tone(Ramp::Grey, 0.16f + Wear(x, y, 32));
}

Color Bronze(int x, int y)
{
    const Block plate(x, y, 32, 32);
    return Masonry(Ramp::Brass, 0.56f, plate, plate.Rivets(5) + Wear(x, y, 64));
}

Color Door(int x, int y)
{
    // The tests run from the centre outwards and the first match wins, so each radius needs only
    // its outer limit.
    const Block whole(x, y, 128, 128), panel(x, y, 32, 32);
    const float radius = whole.Radius();
    if (radius < 22 && whole.Diamond() % 14 < 4)
        return Tone(Ramp::Spark, 0.9f - radius / 40);
    if (radius < 26)
        return Tone(Ramp::Teal, 0.2f + Wear(x, y));
    // The wave makes one full turn across the ring's 7 texels, bright on the inside and dark on
    // the outside, which makes it look rounded.
    if (radius < 33)
        return Tone(Ramp::Brass, 0.72f + 0.2f * Wave((radius - 26) / 7) + Wear(x, y));
    if (whole.EdgeDistance() < 8 || panel.EdgeDistance() < 3)
        return Tone(Ramp::Brass, 0.58f + panel.Relief() + Wear(x, y));
    return Tone(Ramp::Jade, (panel.x == 3 || panel.y == 3 ? 0.2f : 0.42f) + panel.Rivets(8) + 1.3f * Wear(x, y));
}

Color Banner(int x, int y)
{
    const Block cloth(x, y, 48, 128), emblem(x, y, 48, 96);
    const float folds = 0.09f * Wave(float(x) / 16) + 0.04f * Speckle(x, y);
    // Three gilded parts: a border at 2 and 3 texels from the edge, the emblem, and chevrons near
    // the bottom. The y < 96 test is needed because the emblem's block starts again at 96.
    const bool gilded = cloth.EdgeDistance() / 2 == 1 ||
                        (y < 96 && emblem.Diamond() < 18 && emblem.Diamond() % 14 < 4) ||
                        (y > 100 && y < 120 && (y + std::abs(x - 24)) % 10 < 2 && cloth.EdgeDistance() > 3);
    return gilded ? Tone(Ramp::Brass, 0.8f + folds) : Tone(Ramp::Crimson, 0.45f + folds);
}

Color Lamp(int x, int y)
{
    const Block pane(x, y, 32, 32);
    if (pane.EdgeDistance() < 2 || pane.Diamond() == 15)
        return Tone(Ramp::Brass, 0.3f + pane.Relief());
    // Brightest in the middle of the pane and falling off with the radius.
    return Tone(Ramp::Fire, 1.05f - pane.Radius() / 40 + 0.05f * Speckle(x, y));
}

Color Mirror(int x, int y)
{
    return Tone(Ramp::Azure, 0.8f + 0.1f * Wave(float(x + y) / 64));
}

Color Water(int x, int y)
{
    // The clouds are near 0 only along thin winding lines. A crest is full there and gone at a
    // distance of 1/9, and squaring it narrows the line.
    const float crest = std::max(0.0f, 1 - 9 * std::abs(Clouds(x, y, 32, 64, 21)));
    return Tone(Ramp::Teal, 0.44f + 0.3f * crest * crest + 0.2f * Clouds(x, y, 16, 64, 2));
}

Color Lava(int x, int y)
{
    // Glows where the clouds cross 0 and darkens quickly to either side, which leaves bright veins
    // between dark crust.
    return Tone(Ramp::Fire, 0.78f - 2.6f * std::abs(Clouds(x, y, 16, 64, 31)));
}

Color Portal(int x, int y)
{
    return Tone(Ramp::Violet, 0.65f + 0.3f * Wave(3 * Clouds(x, y, 32, 64, 41)));
}

// The left half drifts in front of the right one, and is clear where it is black.
Color EveningSky(int x, int y)
{
    if (x >= 128)
        return Tone(Ramp::Azure, 0.5f + 0.35f * Clouds(x, y, 64, 128, 51) + 0.03f * Speckle(x, y));
    // The threshold keeps thin cloud clear. Above it, denser cloud is painted darker.
    const float density = Clouds(x, y, 32, 128, 61) - 0.07f;
    return density < 0 ? COLOR_BLACK : Tone(Ramp::Clay, 1 - 1.3f * density + 0.03f * Speckle(x, y));
}

// Chevrons of light that climb as the frames go by.
constexpr int BEACON_FRAMES = 4;
Color Beacon(int x, int y, int frame)
{
    const Block strip(x, y, 16, 64);
    // Texels of equal height form a chevron pointing up: the middle gets y + 8, the edge only y +
    // 1. The 8 also keeps the value positive, which the divisions below rely on.
    const int height = y + 8 - std::abs(2 * x - 15) / 2;
    if (strip.x < 2 || strip.x > 13)
        return Tone(Ramp::Brass, strip.x % 14 == 0 ? 0.7f : 0.4f);
    if (height % 16 >= 7)
        return Shade(Ramp::Teal, 2);
    // The brightest chevron is the one where the sum is a multiple of 4: number 0 in frame 0, 3 in
    // frame 1, 2 in frame 2. As y runs downwards, the light climbs.
    return Tone(Ramp::Spark, 1 - 0.3f * float((height / 16 + frame) % BEACON_FRAMES));
}

// The painter is called with texel positions inside this size, so the size must suit the periods
// used in it.
struct Design {
    const char* name;
    int width, height;
    Color (*paint)(int x, int y);
};

constexpr Design DESIGNS[] = {
    {"ashlar", 128, 128, Ashlar},  {"plinth", 128, 128, Plinth},     {"firebrick", 128, 128, Firebrick},
    {"pool", 64, 64, PoolTile},    {"slab", 128, 128, Slab},         {"flagstones", 128, 128, Flagstones},
    {"mosaic", 128, 128, Mosaic},  {"frieze", 64, 32, Frieze},       {"fluting", 64, 64, Fluting},
    {"planks", 128, 128, Planks},  {"crate", 64, 64, Crate},         {"iron", 128, 128, IronPlate},
    {"tread", 128, 128, Tread},    {"hazard", 32, 32, Hazard},       {"bronze", 64, 64, Bronze},
    {"door", 128, 128, Door},      {"banner", 48, 128, Banner},      {"lamp", 32, 32, Lamp},
    {"*water", 64, 64, Water},     {"*lava", 64, 64, Lava},          {"*portal", 64, 64, Portal},
    {"sky", 256, 128, EveningSky}, {MIRROR_TEXTURE, 64, 64, Mirror},
};

} // namespace

void AddTextures(gamedata::MapBuilder& map)
{
    using gamedata::Image;
    for (const Design& design : DESIGNS)
        map.AddTexture(design.name, Image::Paint(design.width, design.height, design.paint));
    // The beacon is not in the table because its painter also needs the frame. The names run from
    // "+0beacon" to "+3beacon", a prefix the Quake engine reads as an animation, and maps refer to
    // the first.
    for (int frame = 0; frame < BEACON_FRAMES; ++frame)
        map.AddTexture('+' + std::to_string(frame) + "beacon",
                       Image::Paint(16, 64, [&](int x, int y) { return Beacon(x, y, frame); }));
}

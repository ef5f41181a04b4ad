/*
 * Paints the menu art and adds it to the pack under fixed names. Banner sets a title on a ribbon
 * and List sets words under one another, while the plaque, the gem, the player and the box pieces
 * are built from shapes. The helpers return finished images for AddMenuPictures to name, apart
 * from AddBoxPieces, which adds its own.
 */
#include "samplegame/interface/menu_pictures.h"

#include "samplegame/interface/icons.h"
#include "samplegame/interface/lettering.h"

#include <cmath>
#include <numbers>

namespace art {

namespace {

using enum Ramp;
using gamedata::Pack;

constexpr Lettering TITLE{8, 10, 2, Sand};
constexpr Lettering ITEM{9, 11, 3, Amber};
// The same sizes as ITEM, so a dimmed word takes up the same space as the bright one.
constexpr Lettering DIMMED_ITEM{9, 11, 3, Slate, 0.5f};
constexpr int ITEM_SPACING = 20;
constexpr int BANNER_HEIGHT = 24;

// The network pages take their left margin from the title's edge, so this width keeps them clear of the plaque.
constexpr int MULTIPLAYER_TITLE_WIDTH = 208;

Image Banner(std::string_view text, int width)
{
    const auto ribbon = [=](float inset) {
        // The ends slope at 45 degrees, so moving them in by `inset` shifts the tips by about 1.4
        // times as much. That keeps the rim equally wide all round.
        const float left = inset * 1.4f, right = float(width) - left, top = inset, bottom = BANNER_HEIGHT - inset;
        const float middle = BANNER_HEIGHT / 2.0f, point = middle - inset;
        return Polygon({{left, middle},
                        {left + point, top},
                        {right - point, top},
                        {right, middle},
                        {right - point, bottom},
                        {left + point, bottom}});
    };
    // The inset of 1 leaves room for the dark line, which Figure draws within the picture's own
    // bounds.
    Image image = Figure(width, BANNER_HEIGHT, {{ribbon(1), Brass}});
    Sink(image, {ribbon(3), Teal, 0.22f});
    TITLE.DrawCentered(image, BANNER_HEIGHT / 2, text);
    return image;
}

Image Title(std::string_view text)
{
    // The extra 48 pixels make room for the pointed ends. PAUSED is 70 wide, so its banner is 118
    // and the canvas 128, with 5 clear pixels on either side.
    return PadSidesAndBelow(Banner(text, TITLE.WidthOf(text) + 2 * BANNER_HEIGHT));
}

// Words under one another; the first one's middle line is at `top`.
Image List(const std::vector<std::string_view>& words, const Lettering& lettering, int top, int spacing, int left = 2)
{
    int width = 0;
    for (const std::string_view word : words)
        width = std::max(width, lettering.WidthOf(word));

    // Ends half a row below the last middle line. Five menu items take 10 + 4 * 20 + 10 = 100
    // pixels, padded to 128.
    Image image = Blank(left + width + 2, top + spacing * (int(words.size()) - 1) + ITEM_SPACING / 2);
    for (const std::string_view word : words) {
        lettering.Draw(image, left, top, word);
        top += spacing;
    }
    return PadRightAndBelow(image);
}

Image Items(const std::vector<std::string_view>& words)
{
    return List(words, ITEM, ITEM_SPACING / 2, ITEM_SPACING);
}

// A pennant with the game's name down it.
Image Plaque()
{
    const auto cloth = [](float inset) {
        return Polygon({{3 + inset, 4},
                        {29 - inset, 4},
                        {29 - inset, 112 - inset},
                        {16, 127 - 1.5f * inset},
                        {3 + inset, 112 - inset}});
    };
    // The rod comes last, to cover the top edge of the cloth.
    Image image = Figure(32, 128, {{cloth(0), Brass}, {cloth(2), Teal, 0.25f}, {Box(1, 1, 30, 4, 2), Brass, 0.7f}});
    int y = 20;
    for (const char letter : std::string_view("KERFU")) {
        Lettering{10, 12, 2, Sand}.DrawCentered(image, y, {&letter, 1});
        y += 20;
    }
    return image;
}

// A gem that turns on its long axis. A quarter turn brings it back to the start.
Image Spinner(float turn)
{
    constexpr float RADIUS = 7, MIDDLE = 8;
    constexpr float QUARTER = std::numbers::pi_v<float> / 2;

    Pieces facets;
    for (int facet = -2; facet <= 0; ++facet) {
        // Facet edges lie a quarter turn apart, and clamping keeps the half that faces the viewer.
        // At turn 0 the first facet shrinks to nothing and two show; at 0.5 the inner edges are at
        // -45 and 45 degrees and three show.
        const float from = std::max(-QUARTER, (turn + float(facet)) * QUARTER);
        const float to = std::min(QUARTER, (turn + float(facet + 1)) * QUARTER);
        const Point left{MIDDLE + RADIUS * std::sin(from), 10}, right{MIDDLE + RADIUS * std::sin(to), 10};
        // from + to is twice the facet's middle angle, so facets turned left are brighter: at turn
        // 0 the left one gets about 0.8 and the right one 0.3.
        facets.push_back({Polygon({{MIDDLE, 1}, right, {MIDDLE, 19}, left}), Spark, 0.55f - 0.16f * (from + to)});
    }
    return Figure(16, 32, facets);
}

// The engine repaints Teal in the shirt's colour and Amber in the trousers'.
Image Player()
{
    Image image =
        Figure(48, 56,
               {
                   {Box(16, 36, 7, 15) + Box(25, 36, 7, 15) + Box(16, 35, 16, 6), Amber},
                   {Box(13, 50, 10, 5, 1) + Box(25, 50, 10, 5, 1), Timber, 0.5f},
                   {Stroke({{13, 24}, {9, 31}, {10, 36}}, 5) + Stroke({{35, 24}, {39, 31}, {38, 36}}, 5), Teal, 0.5f},
                   {Polygon({{13, 20}, {35, 20}, {32, 35}, {16, 35}}), Teal},
                   {Disc(13, 22, 4) + Disc(35, 22, 4) + Disc(10, 38, 3) + Disc(38, 38, 3), Slate},
                   {Box(15, 34, 18, 3), Timber, 0.5f},
                   {Box(22, 34, 4, 3), Brass, 0.8f},
               });
    image.Draw(12, -1, Figure(24, 24, Helmet(Slate, Spark, 0)));
    return image;
}

// Cuts one panel into three rows of three, so that neighbouring pieces join exactly. The frame's
// corners lie within the outer 8 pixels, which lets the middle pieces repeat without a seam.
void AddBoxPieces(Pack& pack)
{
    const Image box = Panel(32, 24);
    const auto add = [&](const std::string& name, int left, int top, int width) {
        AddPicture(pack, "box_" + name,
                   Image::Paint(width, 8, [&](int x, int y) { return box.At(left + x, top + y); }));
    };

    int top = 0;
    for (const std::string row : {"t", "m", "b"}) {
        add(row + "l", 0, top, 8);
        add(row + "m", 8, top, 16);
        add(row + "r", 24, top, 8);
        top += 8;
    }
    // The same cut as box_mm, under a second name.
    add("mm2", 8, 8, 16);
}

} // namespace

Image Panel(int width, int height)
{
    // The frame starts 4 pixels in and is 2 wide, so an 8-pixel edge piece holds 3 clear pixels,
    // the dark line, 2 of brass and 2 of ground.
    const auto inset = [=](float by) { return Box(by, by, float(width) - 2 * by, float(height) - 2 * by); };
    Image image = Figure(width, height, {{inset(4), Brass}});
    Sink(image, {inset(6), Slate, 0.07f});
    return image;
}

void AddMenuPictures(Pack& pack)
{
    constexpr std::pair<const char*, const char*> TITLES[] = {
        {"ttl_main", "MAIN MENU"}, {"ttl_sgl", "SINGLE PLAYER"}, {"ttl_cstm", "CONTROLS"}, {"p_load", "LOAD GAME"},
        {"p_save", "SAVE GAME"},   {"p_option", "OPTIONS"},      {"pause", "PAUSED"},      {"loading", "LOADING"},
        {"ranking", "RANKING"},    {"finale", "THE END"},
    };
    for (const auto& [name, text] : TITLES)
        AddPicture(pack, name, Title(text));
    // Not made by Title, which would centre it on a 256-pixel canvas and so move its edge.
    AddPicture(pack, "p_multi", Banner("MULTIPLAYER", MULTIPLAYER_TITLE_WIDTH));

    AddPicture(pack, "mainmenu", Items({"SINGLE PLAYER", "MULTIPLAYER", "OPTIONS", "HELP", "QUIT"}));
    AddPicture(pack, "sp_menu", Items({"NEW GAME", "LOAD", "SAVE"}));
    AddPicture(pack, "mp_menu", Items({"JOIN A GAME", "NEW GAME", "SETUP"}));

    // The network page sets these a little higher than the rows of its cursor.
    AddPicture(pack, "netmen4", List({"TCP/IP"}, ITEM, 13, 0));
    AddPicture(pack, "dim_tcp", List({"TCP/IP"}, DIMMED_ITEM, 13, 0));
    AddPicture(pack, "dim_ipx", List({"IPX"}, DIMMED_ITEM, 12, 0));

    AddPicture(pack, "complete", PadRightAndBelow(Banner("LEVEL DONE", 192)));
    AddPicture(pack, "inter", List({"TIME", "SECRETS", "KILLS"}, ITEM, 20, 40, 48));

    constexpr int SPINNER_FRAMES = 6;
    // The turns run from 0 to 5/6; a seventh frame, at 1, would repeat the first.
    for (int frame = 0; frame < SPINNER_FRAMES; ++frame)
        AddPicture(pack, "menudot" + std::to_string(frame + 1), Spinner(float(frame) / SPINNER_FRAMES));

    AddPicture(pack, "kplaque", Plaque());
    AddPicture(pack, "menuplyr", PadRightAndBelow(Player()));
    AddBoxPieces(pack);
}

} // namespace art

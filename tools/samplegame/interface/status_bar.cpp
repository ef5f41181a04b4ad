/*
 * Paints the status bar's lumps and adds them to the given Wad. The rows are raised strips with
 * sunken wells, and the weapons, numbers, icons and faces are separate small pictures.
 * AddStatusBar names the rows itself and leaves the rest to the Add functions, which derive the
 * lump names. Sizes are shared between the two groups, so a change to a slot or a digit has to be
 * matched by the wells.
 */
#include "samplegame/interface/status_bar.h"

#include "samplegame/interface/icons.h"
#include "samplegame/interface/lettering.h"

#include <array>

namespace art {

namespace {

using enum Ramp;
using gamedata::Wad;

constexpr int BAR_WIDTH = 320;
constexpr int ROW_HEIGHT = 24;
constexpr int SLOT_WIDTH = 24;
constexpr int SLOT_HEIGHT = 16;
constexpr float WELL_BRIGHTNESS = 0.08f;

Image Row()
{
    Image row(BAR_WIDTH, ROW_HEIGHT);
    Raise(row, {Box(0, 0, BAR_WIDTH, ROW_HEIGHT), Slate, 0.28f});
    return row;
}

void AddWell(Image& image, int x, int y, int width, int height)
{
    Sink(image, {Box(float(x), float(y), float(width), float(height), 2), Slate, WELL_BRIGHTNESS});
}

Image MainRow()
{
    Image row = Row();
    // Each group is a 24-pixel space and a 72-pixel well, as wide as three digits. The wells end
    // at 96, 208 and 320, and the diamonds below sit in the middle of the two gaps, at 104 and
    // 216.
    for (const int x : {0, 112, 224})
        AddWell(row, x + 24, 1, 72, ROW_HEIGHT - 2);
    for (const float x : {104.0f, 216.0f})
        Raise(row, {Polygon({{x, 7}, {x + 4, 12}, {x, 17}, {x - 4, 12}}), Brass, 0.4f});
    return row;
}

Image ScoreRow()
{
    Image row = Row();
    AddWell(row, 2, 2, BAR_WIDTH - 4, ROW_HEIGHT - 4);
    return row;
}

// Beside each counter is a lamp in the colour of its ammunition.
Image InventoryRow(const std::array<Ramp, 4>& ammunition)
{
    Image row = Row();
    int x = 3;
    for (const Ramp color : ammunition) {
        AddWell(row, x, 0, 42, 9);
        Raise(row, {Box(float(x + 33), 2, 6, 5, 1), color, 0.65f});
        // Four counters in steps of 48 take up 192 pixels, which is where the long well starts.
        x += 48;
    }
    AddWell(row, 192, 8, 127, SLOT_HEIGHT);
    return row;
}

// Opaque, since the expansion packs lay one weapon over another.
Image WeaponSlot(const Pieces& weapon, Ramp ground, float ground_brightness, float light)
{
    Image slot(SLOT_WIDTH, SLOT_HEIGHT);
    // The ground has to fill the whole slot before the weapon goes on top.
    Sink(slot, {Box(0, 0, SLOT_WIDTH, SLOT_HEIGHT), ground, ground_brightness});
    slot.Draw(0, 0, Figure(SLOT_WIDTH, SLOT_HEIGHT, weapon, light));
    return slot;
}

Image ActiveSlot(const Pieces& weapon)
{
    return WeaponSlot(weapon, Teal, 0.5f, 0.15f);
}

void AddWeapons(Wad& wad)
{
    // One brightness for each of the frames inva1_ to inva5_; adding a value here adds a lump to
    // every family.
    constexpr float FLASH[] = {0.9f, 0.7f, 0.5f, 0.3f, 0.6f};

    for (const Icon& weapon : WeaponIcons()) {
        const std::string name = weapon.name;
        wad.AddPicture("inv_" + name, WeaponSlot(weapon.pieces, Slate, 0.2f, -0.05f));
        wad.AddPicture("inv2_" + name, ActiveSlot(weapon.pieces));
        for (size_t frame = 0; frame < std::size(FLASH); ++frame)
            wad.AddPicture("inva" + std::to_string(frame + 1) + "_" + name,
                           WeaponSlot(weapon.pieces, Amber, FLASH[frame], 0));
    }
    // Here the icon's name is the whole lump name and not the end of a family's.
    for (const Icon& weapon : SpecialWeaponIcons())
        wad.AddPicture(weapon.name, ActiveSlot(weapon.pieces));
}

Image BigCharacter(char character, Ramp ramp, int width = 24)
{
    Image image = Blank(width, ROW_HEIGHT);
    // A character is 14 + 4 = 18 pixels wide, which leaves 3 on either side of 24. In a width of
    // 16 it starts at -1, yet a colon's dots still fall on the middle, at -1 + 2 + 7 = 8.
    Lettering{14, 14, 4, ramp}.DrawCentered(image, ROW_HEIGHT / 2, {&character, 1});
    return image;
}

void AddNumbers(Wad& wad, const std::string& prefix, Ramp ramp)
{
    for (char digit = '0'; digit <= '9'; ++digit)
        wad.AddPicture(prefix + digit, BigCharacter(digit, ramp));
    wad.AddPicture(prefix + "minus", BigCharacter('-', ramp));
}

void AddFaces(Wad& wad)
{
    const auto add = [&](const std::string& name, const Pieces& helmet) {
        wad.AddPicture(name, Figure(24, 24, helmet));
    };

    for (int wounds = 0; wounds < 5; ++wounds) {
        const std::string number = std::to_string(wounds + 1);
        // Wounds 0 to 4 become face1 to face5, and the visor turns from Spark to Fire at face4.
        add("face" + number, Helmet(Slate, wounds < 3 ? Spark : Fire, wounds));
        add("face_p" + number, Helmet(Clay, Crimson, wounds));
    }
    add("face_quad", Helmet(Azure, Spark, 0));
    add("face_invul2", Helmet(Brass, Fire, 0));
    // Relies on Helmet putting the eyes last in its list; a piece added after them would show up
    // here instead.
    add("face_invis", {Helmet(Slate, Spark, 0).back()}); // nothing but the eyes
    add("face_inv2", {Helmet(Brass, Fire, 0).back()});
}

void AddIcons(Wad& wad, const std::vector<Icon>& icons, int size)
{
    // `size` must be the canvas the icons were designed for, since Figure does not scale them.
    for (const Icon& icon : icons)
        wad.AddPicture(icon.name, Figure(size, size, icon.pieces));
}

void AddSigils(Wad& wad)
{
    int number = 1;
    // The order of the colours fixes the numbers: Crimson is sb_sigil1 and Violet sb_sigil4.
    for (const Ramp color : {Crimson, Amber, Jade, Violet}) {
        const Piece gem{Polygon({{4, 1}, {7.5f, 8}, {4, 15}, {0.5f, 8}}), color, 0.7f};
        wad.AddPicture("sb_sigil" + std::to_string(number++), Figure(8, 16, {gem}));
    }
}

} // namespace

void AddStatusBar(Wad& wad)
{
    // Lamp colours run from the left counter to the right. This one picture serves as both ibar
    // and r_invbar2.
    const Image inventory = InventoryRow({Crimson, Grey, Moss, Spark});
    wad.AddPicture("sbar", MainRow());
    wad.AddPicture("scorebar", ScoreRow());
    wad.AddPicture("ibar", inventory);
    wad.AddPicture("r_invbar1", InventoryRow({Crimson, Fire, Violet, Signal}));
    wad.AddPicture("r_invbar2", inventory);
    wad.AddPicture("r_teambord", Figure(24, 24, {{Box(0, 1, 24, 22), Brass}}));

    AddNumbers(wad, "num_", Sand);
    AddNumbers(wad, "anum_", Crimson);
    wad.AddPicture("num_colon", BigCharacter(':', Sand, 16));
    wad.AddPicture("num_slash", BigCharacter('/', Sand, 16));

    AddWeapons(wad);
    AddIcons(wad, AmmunitionIcons(), 24);
    AddIcons(wad, ArmorIcons(), 24);
    AddIcons(wad, ItemIcons(), 16);
    AddSigils(wad);
    AddFaces(wad);
}

} // namespace art

/*
 * Draws the inventory row above the main bar: the weapons and items the player holds, and the
 * ammunition counts. IsCompact decides between the row and a column down the right edge, and the
 * weapon and ammunition functions each ask it. Sbar_DrawInventory draws the background first and
 * the packs' weapons after the standard ones, because later pictures cover earlier ones in shared
 * slots.
 */
#include "ui/hud/inventory.h"

#include "foundation/arguments.h"
#include "models/draw.h"
#include "platform/video.h"
#include "ui/hud/drawing.h"
#include "ui/hud/items.h"
#include "ui/hud/pictures.h"
#include "ui/screen.h"
#include "ui/status_bar.h"
#include "ui/text.h"

#include <algorithm>
#include <bit>
#include <span>

namespace {

constexpr int SLOT_Y = -16;
constexpr int SLOT_WIDTH = 24;
constexpr int SLOT_HEIGHT = 16;
constexpr int ITEM_WIDTH = 16;
constexpr int SIGIL_WIDTH = 8;
constexpr int COUNTER_SPACING = 48;
constexpr int KEYS = 2;

constexpr int STANDARD_SLOTS = 7;
constexpr int GRENADE_SLOT = 4;
constexpr int FLASH_STEPS = 10; // of a tenth of a second

// Without a bar, weapons and ammunition go down the right edge of the screen.
bool IsCompact()
{
    return cl_sbar.value == 0 && viewsize.value >= VIEWSIZE_FULL;
}

int StateOf(int weapon)
{
    // A weapon is a single bit, and the number of that bit is its index into the pickup times.
    const float picked_up = cl.item_gettime[std::countr_zero(unsigned(weapon))];
    // Counts tenths of a second since the pickup: 0.35 seconds give step 3. A pickup time ahead of
    // cl.time counts as step 0.
    const int step = std::max(0, FloatToInt((cl.time - picked_up) * 10));
    if (step < FLASH_STEPS)
        return WEAPON_FIRST_FLASH + step % WEAPON_FLASH_FRAMES;
    return cl.stats[STAT_ACTIVEWEAPON] == weapon ? WEAPON_ACTIVE : WEAPON_HELD;
}

// The column ends just above the ammunition, so the first pack's two extra slots push it up.
void DrawCompactWeapon(int slot, const Pic* pic)
{
    const int slots = STANDARD_SLOTS + (com_tarvenor ? 2 : 0);
    // With 7 slots the last, 6, is at -68 - 16 = -84 and slot 0 at -180; with 9, slot 8 takes -84
    // and slot 0 moves up to -212.
    const int y = -68 - (slots - slot) * SLOT_HEIGHT;
    Draw_SubPic(vid.width - SLOT_WIDTH, Sbar_Y(y), pic, 0, 0, SLOT_WIDTH, SLOT_HEIGHT);
}

void DrawStandardWeapons()
{
    for (int slot = 0; slot < STANDARD_SLOTS; slot++) {
        if (!Sbar_Holds(IT_SHOTGUN, slot))
            continue;

        // The weapons' bits must follow one another from IT_SHOTGUN, in the order of the pictures.
        const Pic* pic = sbar_pics.weapons[slot][StateOf(IT_SHOTGUN << slot)];
        // In the column the shotgun comes topmost, and is left out on a screen 200 rows high or
        // less.
        if (!IsCompact())
            Sbar_DrawAlphaPic(slot * SLOT_WIDTH, SLOT_Y, pic);
        else if (slot > 0 || vid.height > 200)
            DrawCompactWeapon(slot, pic);
    }
}

// The column uses `slot` and ignores `x`; the row does the opposite.
void DrawTarvenorWeapon(int weapon, const WeaponPics& pics, int slot, int x)
{
    if (!Sbar_Holds(weapon))
        return;

    if (IsCompact())
        DrawCompactWeapon(slot, pics[StateOf(weapon)]);
    else
        Sbar_DrawPic(x, SLOT_Y, pics[StateOf(weapon)]);
}

void DrawTarvenorWeapons()
{
    const auto& pics = sbar_pics.tarvenor;
    // On the row these two fill 176 to 224, where DrawItems puts its first picture once the keys
    // are skipped.
    DrawTarvenorWeapon(TARVENOR_LASER, pics.laser, STANDARD_SLOTS, 176);
    DrawTarvenorWeapon(TARVENOR_MJOLNIR, pics.mjolnir, STANDARD_SLOTS + 1, 176 + SLOT_WIDTH);
    if (!Sbar_Holds(TARVENOR_PROXIMITY_GUN))
        return;

    // The proximity gun shares the grenade launcher's slot.
    constexpr int SHARED_X = GRENADE_SLOT * SLOT_WIDTH;
    // A launcher just picked up is shown in front while it flashes; otherwise the proximity gun
    // is, with or without the launcher behind it. The test needs the flash states to be numbered
    // above held and active.
    if (!Sbar_Holds(IT_GRENADE_LAUNCHER))
        DrawTarvenorWeapon(TARVENOR_PROXIMITY_GUN, pics.proximity, GRENADE_SLOT, SHARED_X);
    else if (StateOf(IT_GRENADE_LAUNCHER) >= WEAPON_FIRST_FLASH)
        DrawTarvenorWeapon(IT_GRENADE_LAUNCHER, pics.grenade_over_proximity, GRENADE_SLOT, SHARED_X);
    else
        DrawTarvenorWeapon(TARVENOR_PROXIMITY_GUN, pics.proximity_over_grenade, GRENADE_SLOT, SHARED_X);
}

// A special weapon covers its ordinary twin while it is in use.
void DrawPlenkWeapon()
{
    for (int index = 0; index < int(sbar_pics.plenk.weapons.size()); index++) {
        if (cl.stats[STAT_ACTIVEWEAPON] == PLENK_SPECIAL_WEAPONS << index)
            Sbar_DrawPic((index + 2) * SLOT_WIDTH, SLOT_Y, sbar_pics.plenk.weapons[index]);
    }
}

void DrawAmmunitionCounts()
{
    constexpr int PIECE_WIDTH = 42, PIECE_HEIGHT = 11; // of the inventory row, around one counter

    for (int kind = 0; kind <= STAT_CELLS - STAT_SHELLS; kind++) {
        const std::string_view count = Sbar_CounterText(cl.stats[STAT_SHELLS + kind]);
        if (IsCompact()) {
            const int x = vid.width - PIECE_WIDTH;
            const int y = vid.height - 92 + kind * PIECE_HEIGHT;
            // Cuts the counter's background out of the row: for kind 2 from 3 + 96 = 99. On the
            // row its digits start at 106, so 7 pixels into the piece is the same place.
            Draw_SubPic(x, y, sbar_pics.inventory_row, 3 + kind * COUNTER_SPACING, 0, PIECE_WIDTH, PIECE_HEIGHT);
            UI_DrawSmallDigits(x + 7, y, count);
        } else {
            UI_DrawSmallDigits(Sbar_X(10 + kind * COUNTER_SPACING), Sbar_Y(-SBAR_HEIGHT), count);
        }
    }
}

void DrawItemRun(int x, int spacing, int first_item, std::span<const Pic* const> pics)
{
    for (int index = 0; index < int(pics.size()); index++) {
        if (Sbar_Holds(first_item, index))
            Sbar_DrawPic(x + index * spacing, SLOT_Y, pics[index]);
    }
}

void DrawItems()
{
    constexpr int ITEMS_X = 192, EXTRAS_X = 288;

    // The first pack's weapons take the keys' place; its keys are on the main row.
    const int skipped = com_tarvenor ? KEYS : 0;
    // Position, first bit and first picture must skip the same two keys, the position moving from
    // 192 to 224, or pictures and items would no longer match.
    DrawItemRun(ITEMS_X + skipped * ITEM_WIDTH, ITEM_WIDTH, IT_KEY1 << skipped,
                std::span(sbar_pics.items).subspan(skipped));

    if (com_tarvenor)
        DrawItemRun(EXTRAS_X, ITEM_WIDTH, TARVENOR_ITEMS, sbar_pics.tarvenor.items);
    if (com_plenk)
        DrawItemRun(EXTRAS_X, ITEM_WIDTH, PLENK_ITEMS, sbar_pics.plenk.items);
    else
        DrawItemRun(EXTRAS_X, SIGIL_WIDTH, IT_SIGIL1, sbar_pics.sigils);
}

const Pic* RowPicture()
{
    if (!com_plenk)
        return sbar_pics.inventory_row;
    const bool special = cl.stats[STAT_ACTIVEWEAPON] >= PLENK_SPECIAL_WEAPONS;
    return special ? sbar_pics.plenk.special_inventory_row : sbar_pics.plenk.inventory_row;
}

} // namespace

void Sbar_DrawInventory()
{
    if (!IsCompact())
        Sbar_DrawAlphaPic(0, -SBAR_HEIGHT, RowPicture());

    DrawStandardWeapons();
    if (com_tarvenor)
        DrawTarvenorWeapons();
    if (com_plenk)
        DrawPlenkWeapon();
    DrawAmmunitionCounts();
    DrawItems();
}

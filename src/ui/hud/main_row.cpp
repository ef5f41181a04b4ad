/*
 * Paints the lower row afresh from the client's stats and item bits. Sbar_DrawMainRow lays down
 * the background first, because the rest is drawn over it. Small helpers pick a picture from
 * sbar_pics, which Sbar_LoadPics must have filled beforehand, and DrawGauge sets that picture
 * beside its figure.
 */
#include "ui/hud/main_row.h"

#include "foundation/arguments.h"
#include "host/variables.h"
#include "models/draw.h"
#include "ui/hud/drawing.h"
#include "ui/hud/items.h"
#include "ui/hud/pictures.h"
#include "ui/hud/ranking.h"
#include "ui/text.h"

#include <algorithm>
#include <span>

namespace {

// Each gauge is an icon with three big digits to its right.
constexpr int ARMOR_X = 0;
constexpr int HEALTH_X = 112;
constexpr int AMMUNITION_X = 224;
constexpr int ICON_WIDTH = 24;

// At these figures and below, the digits take the warning colour.
constexpr int LOW_ARMOR = 25;
constexpr int LOW_HEALTH = 25;
constexpr int LOW_AMMUNITION = 10;

constexpr int INVULNERABLE_ARMOR = 666;
constexpr int HEALTH_PER_FACE = 20;

// A null icon leaves the icon's place untouched. Health relies on this, since the face or the team
// badge is already drawn there.
void DrawGauge(int x, const Pic* icon, int value, bool warning)
{
    if (icon)
        Sbar_DrawPic(x, 0, icon);
    Sbar_DrawNum(x + ICON_WIDTH, 0, value, 3, warning);
}

const Pic* ArmorIcon()
{
    // Counts down from the last kind, so if several armour bits are set the highest one gives the
    // picture.
    for (int kind = int(sbar_pics.armor.size()) - 1; kind >= 0; kind--) {
        if (Sbar_Holds(com_plenk ? PLENK_ARMOR : IT_ARMOR1, kind))
            return sbar_pics.armor[kind];
    }
    return nullptr;
}

const Pic* FirstHeld(int first_item, std::span<const Pic* const> pics)
{
    for (int index = 0; index < int(pics.size()); index++) {
        if (Sbar_Holds(first_item, index))
            return pics[index];
    }
    return nullptr;
}

const Pic* AmmunitionIcon()
{
    if (!com_plenk)
        return FirstHeld(IT_SHELLS, sbar_pics.ammunition);

    // Ordinary ammunition wins if both runs have a bit set; the special run is searched only when
    // the first finds nothing.
    const Pic* ordinary = FirstHeld(PLENK_AMMUNITION, sbar_pics.ammunition);
    return ordinary ? ordinary : FirstHeld(PLENK_SPECIAL_AMMUNITION, sbar_pics.plenk.ammunition);
}

const Pic* Face()
{
    // The pair has to be tested before either power-up alone, or its own face would never show.
    // Quad in turn hides a single one of them.
    if (Sbar_Holds(IT_INVISIBILITY) && Sbar_Holds(IT_INVULNERABILITY))
        return sbar_pics.face_invisible_invulnerable;
    if (Sbar_Holds(IT_QUAD))
        return sbar_pics.face_quad;
    if (Sbar_Holds(IT_INVISIBILITY))
        return sbar_pics.face_invisible;
    if (Sbar_Holds(IT_INVULNERABILITY))
        return sbar_pics.face_invulnerable;

    // Health 45 gives step 2. Health 100 gives 5, which is clamped to 4, and a negative figure is
    // clamped to 0, so the index stays inside both arrays.
    const int step = std::clamp(cl.stats[STAT_HEALTH] / HEALTH_PER_FACE, 0, HEALTH_FACES - 1);
    return cl.time <= cl.faceanimtime ? sbar_pics.pain_faces[step] : sbar_pics.faces[step];
}

bool IsPlenkFlagGame()
{
    // The strict bounds admit the whole teamplay values 4, 5 and 6.
    return com_plenk && cl.maxclients != 1 && teamplay.value > 3 && teamplay.value < 7;
}

void DrawTeamBadge(const Scoreboard& viewer)
{
    // The colours and digits take positions converted by Sbar_X and Sbar_Y, while Sbar_DrawPic is
    // given the bar's own.
    const int x = Sbar_X(HEALTH_X + 1);
    const int y = Sbar_Y(3);

    Sbar_DrawPic(HEALTH_X, 0, sbar_pics.plenk.team_border);
    Sbar_DrawColors(x, y, 22, 9, 9, viewer.colors);

    // Plain characters would not stand out from top colour 0. They are set close to fit the badge.
    const auto draw = (viewer.colors & 0xf0) == 0 ? UI_DrawSmallDigits : Draw_String;
    const std::string_view frags = Sbar_CounterText(viewer.frags);
    for (int place = 0; place < int(frags.size()); place++)
        draw(x + 7 * place, y, frags.substr(place, 1));
}

void Sbar_DrawFace()
{
    // Without a viewer's line there are no colours or frags to show, so the ordinary face is
    // drawn.
    if (const Scoreboard* viewer = Sbar_ViewerScore(); viewer && IsPlenkFlagGame())
        DrawTeamBadge(*viewer);
    else
        Sbar_DrawPic(HEALTH_X, 0, Face());
}

void DrawTarvenorKeys()
{
    if (Sbar_Holds(IT_KEY1))
        Sbar_DrawPic(209, 3, sbar_pics.items[0]);
    if (Sbar_Holds(IT_KEY2))
        Sbar_DrawPic(209, 12, sbar_pics.items[1]);
}

} // namespace

void Sbar_DrawMainRow()
{
    Sbar_DrawAlphaPic(0, 0, sbar_pics.main_row);
    if (com_tarvenor)
        DrawTarvenorKeys();

    // Invulnerability hides the real armour figure behind 666, in the warning colour whatever
    // armour is left.
    if (Sbar_Holds(IT_INVULNERABILITY))
        DrawGauge(ARMOR_X, sbar_pics.disc, INVULNERABLE_ARMOR, true);
    else
        DrawGauge(ARMOR_X, ArmorIcon(), cl.stats[STAT_ARMOR], cl.stats[STAT_ARMOR] <= LOW_ARMOR);

    Sbar_DrawFace();
    DrawGauge(HEALTH_X, nullptr, cl.stats[STAT_HEALTH], cl.stats[STAT_HEALTH] <= LOW_HEALTH);
    DrawGauge(AMMUNITION_X, AmmunitionIcon(), cl.stats[STAT_AMMO], cl.stats[STAT_AMMO] <= LOW_AMMUNITION);
}

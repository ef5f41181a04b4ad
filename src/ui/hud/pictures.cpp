/*
 * Fills sbar_pics with pictures looked up by name in the graphics WAD. Sbar_LoadPics builds the
 * common set and then adds those of an expansion pack if its flag is set, so the flags must be
 * settled before the call. The order of names in a list matters, because the drawing code indexes
 * the arrays by item bit.
 */
#include "ui/hud/pictures.h"

#include "foundation/arguments.h"
#include "foundation/text.h"
#include "models/draw.h"

StatusPics sbar_pics;

namespace {

// The array's size follows the number of names, so a list that is too long or too short for its
// member in StatusPics does not compile.
template <typename... Names>
std::array<const Pic*, sizeof...(Names)> LoadAll(Names... names)
{
    return {Draw_PicFromWad(names)...};
}

// The prefix "num" gives num_0 to num_9 and num_minus.
DigitPics LoadDigits(const char* prefix)
{
    DigitPics pics;
    for (int digit = 0; digit < 10; digit++)
        pics.digits[digit] = Draw_PicFromWad(COM_FormatTemp("%s_%i", prefix, digit));
    pics.minus = Draw_PicFromWad(COM_FormatTemp("%s_minus", prefix));
    return pics;
}

WeaponPics LoadWeapon(const char* name)
{
    WeaponPics pics;
    pics[WEAPON_HELD] = Draw_PicFromWad(COM_FormatTemp("inv_%s", name));
    pics[WEAPON_ACTIVE] = Draw_PicFromWad(COM_FormatTemp("inv2_%s", name));
    // Flash names count from 1 while the slots follow the two resting states: frame 0 of the
    // shotgun is inva1_shotgun at index 2, and frame 4 is inva5_shotgun at index 6.
    for (int frame = 0; frame < WEAPON_FLASH_FRAMES; frame++)
        pics[WEAPON_FIRST_FLASH + frame] = Draw_PicFromWad(COM_FormatTemp("inva%i_%s", frame + 1, name));
    return pics;
}

void LoadFaces()
{
    // The names run the other way from the steps: step 0, the weakest, is face5 and step 4 is
    // face1. The pain faces must keep the same order, as one step indexes both arrays.
    for (int step = 0; step < HEALTH_FACES; step++) {
        sbar_pics.faces[step] = Draw_PicFromWad(COM_FormatTemp("face%i", HEALTH_FACES - step));
        sbar_pics.pain_faces[step] = Draw_PicFromWad(COM_FormatTemp("face_p%i", HEALTH_FACES - step));
    }
    sbar_pics.face_invisible = Draw_PicFromWad("face_invis");
    sbar_pics.face_invulnerable = Draw_PicFromWad("face_invul2");
    sbar_pics.face_invisible_invulnerable = Draw_PicFromWad("face_inv2");
    sbar_pics.face_quad = Draw_PicFromWad("face_quad");
}

void LoadTarvenorPics()
{
    // Designated initialisers have to follow the order in which the struct declares its members.
    sbar_pics.tarvenor = {
        .laser = LoadWeapon("laser"),
        .mjolnir = LoadWeapon("mjolnir"),
        .grenade_over_proximity = LoadWeapon("gren_prox"),
        .proximity_over_grenade = LoadWeapon("prox_gren"),
        .proximity = LoadWeapon("prox"),
        .items = LoadAll("sb_wsuit", "sb_eshld"),
    };
}

void LoadPlenkPics()
{
    sbar_pics.plenk = {
        .special_inventory_row = Draw_PicFromWad("r_invbar1"),
        .inventory_row = Draw_PicFromWad("r_invbar2"),
        .team_border = Draw_PicFromWad("r_teambord"),
        .weapons = LoadAll("r_lava", "r_superlava", "r_gren", "r_multirock", "r_plasma"),
        .ammunition = LoadAll("r_ammolava", "r_ammomulti", "r_ammoplasma"),
        .items = LoadAll("r_shield1", "r_agrav1"),
    };
}

} // namespace

void Sbar_LoadPics()
{
    sbar_pics.numbers = LoadDigits("num");
    sbar_pics.warning_numbers = LoadDigits("anum");
    sbar_pics.colon = Draw_PicFromWad("num_colon");
    sbar_pics.slash = Draw_PicFromWad("num_slash");

    sbar_pics.weapons = {LoadWeapon("shotgun"), LoadWeapon("sshotgun"), LoadWeapon("nailgun"), LoadWeapon("snailgun"),
                         LoadWeapon("rlaunch"), LoadWeapon("srlaunch"), LoadWeapon("lightng")};
    // These follow the order of the item bits, from IT_SHELLS and IT_ARMOR1 upwards; moving a name
    // would put the wrong icon beside a gauge.
    sbar_pics.ammunition = LoadAll("sb_shells", "sb_nails", "sb_rocket", "sb_cells");
    sbar_pics.armor = LoadAll("sb_armor1", "sb_armor2", "sb_armor3");
    sbar_pics.items = LoadAll("sb_key1", "sb_key2", "sb_invis", "sb_invuln", "sb_suit", "sb_quad");
    sbar_pics.sigils = LoadAll("sb_sigil1", "sb_sigil2", "sb_sigil3", "sb_sigil4");
    sbar_pics.disc = Draw_PicFromWad("disc");
    LoadFaces();

    sbar_pics.main_row = Draw_PicFromWad("sbar");
    sbar_pics.inventory_row = Draw_PicFromWad("ibar");
    sbar_pics.score_row = Draw_PicFromWad("scorebar");

    // With a flag off, that pack's pointers stay null from static initialisation, so drawing code
    // has to test the same flag before it uses them.
    if (com_tarvenor)
        LoadTarvenorPics();
    if (com_plenk)
        LoadPlenkPics();
}

/*
 * Runs the testing commands on the player whose command is being served. Typed locally, a command
 * is only forwarded; it takes effect when it comes back through the server with a client as its
 * source, and then only outside deathmatch. The switches share one reading of their argument and
 * differ in whether they change a flag or the movement type. Give writes straight into the
 * player's entity fields, with extra stores for the packs' weapons and ammunition.
 */
#include "host/cheats.h"

#include "foundation/arguments.h"
#include "foundation/command.h"
#include "foundation/console.h"
#include "foundation/text.h"
#include "host/clients.h"
#include "host/command_source.h"
#include "progs/progs.h"
#include "server/callbacks.h"
#include "server/entity_kinds.h"
#include "server/server.h"

#include <cstdlib>
#include <optional>

bool host_noclipping;

namespace {

// The first expansion pack's own weapons, by the key that selects them.
constexpr int IT_PACK_WEAPON_6A = 1 << 16;
constexpr int IT_PACK_WEAPON_9 = 1 << 23;
constexpr int IT_PACK_WEAPON_0 = 1 << 7;

// The second pack keeps each kind of ammunition in a field of its own; the standard field shows the kind in use.
struct PackAmmo {
    char letter;
    // A reference, so the table sees the field offset as it stands at the time of use, not as it
    // was when the table was built.
    const int& store;
    float EntityFields::*shown;
    // Tells which kind of weapon must be in hand for this ammunition to be the one shown.
    bool for_pack_weapons;
};
const PackAmmo PACK_AMMO[] = {
    {'n', fieldofs_ammo_nails1, &EntityFields::ammo_nails, false},
    {'l', fieldofs_ammo_lava_nails, &EntityFields::ammo_nails, true},
    {'r', fieldofs_ammo_rockets1, &EntityFields::ammo_rockets, false},
    {'m', fieldofs_ammo_multi_rockets, &EntityFields::ammo_rockets, true},
    {'c', fieldofs_ammo_cells1, &EntityFields::ammo_cells, false},
    {'p', fieldofs_ammo_plasma, &EntityFields::ammo_cells, true},
};

struct Armor {
    int most;
    float absorption;
    int item;
};
// Ordered by rising limit, because GiveArmor takes the first row that fits: 100 gives the first
// armor, 101 to 150 the second, 151 to 200 the third.
constexpr Armor ARMORS[] = {{100, 0.3f, IT_ARMOR1}, {150, 0.6f, IT_ARMOR2}, {200, 0.8f, IT_ARMOR3}};

// A cheat typed here goes to the server. True once it has arrived there, in a game that allows it.
bool MayCheat()
{
    // The forwarding comes first and ends the matter for a typed command, so the local deathmatch
    // setting is not consulted for it.
    return !Host_ForwardIfTyped() && !pr_globals->deathmatch;
}

// The state that the arguments ask for, which the client is told; nothing when they make no sense.
std::optional<bool> Switch(const char* command, const char* label, bool is_on)
{
    if (Cmd_Argc() > 2) {
        Con_Printf("%s [value] : toggle %s mode. values: 0 = off, 1 = on\n", command, command);
        return std::nullopt;
    }
    // Without an argument the present state is reversed. With one, any number but zero means on,
    // and text that isn't a number reads as 0 and so means off.
    const bool on = Cmd_Argc() == 2 ? std::atof(Cmd_Argv(1)) != 0 : !is_on;
    Host_ClientPrintf("%s %s\n", label, on ? "ON" : "OFF");
    return on;
}

void SwitchFlag(const char* command, const char* label, int flag)
{
    if (!MayCheat())
        return;
    // Tests whether there is an answer at all; the value inside, read as `*on`, then picks the
    // function to call.
    if (const auto on = Switch(command, label, HasFlag(*sv_player, flag)))
        (*on ? SetFlag : ClearFlag)(*sv_player, flag);
}

void SwitchMoveType(const char* command, const char* label, int type)
{
    if (!MayCheat())
        return;
    float& move_type = sv_player->fields.move_type;
    // Only this exact type counts as on, so `fly` during noclip switches to flying, not to
    // walking.
    if (const auto on = Switch(command, label, move_type == float(type))) {
        move_type = float(*on ? type : MOVETYPE_WALK);
        // Only the noclip command touches this variable; `fly` leaves it as it was.
        if (type == MOVETYPE_NOCLIP)
            host_noclipping = *on;
    }
}

void ChangeItems(EntityFields& player, int taken, int given)
{
    // The item bits live in a float field, so they are converted to an integer for the masking and
    // back. Clearing goes first, so a bit in both masks ends up set.
    player.items = float((FloatToInt(player.items) & ~taken) | given);
}

int WeaponItem(std::string_view key)
{
    // The pack's keys must be tested before the general rule, which would otherwise take "6a" for
    // a plain 6.
    if (com_tarvenor) {
        if (key.starts_with("6a"))
            return IT_PACK_WEAPON_6A;
        if (key[0] == '9')
            return IT_PACK_WEAPON_9;
        if (key[0] == '0')
            return IT_PACK_WEAPON_0;
    }
    // Each key above 2 is one bit further: 2 is IT_SHOTGUN itself and 5 is IT_SHOTGUN shifted by
    // 3. Keys 0 and 1 give no bits, so nothing is added.
    return key[0] >= '2' ? IT_SHOTGUN << (key[0] - '2') : 0;
}

void GiveArmor(EntityFields& player, int amount)
{
    for (const Armor& armor : ARMORS) {
        // An amount below 0 or above 200 fits no row and leaves the player's armor as it was.
        if (amount >= 0 && amount <= armor.most) {
            player.armor_type = armor.absorption;
            player.armor_value = float(amount);
            ChangeItems(player, IT_ARMOR1 | IT_ARMOR2 | IT_ARMOR3, armor.item);
            return;
        }
    }
}

void GiveShells(Edict& player, float amount)
{
    float* store = ED_ExtensionField(player, fieldofs_ammo_shells1);
    if (com_plenk && store)
        *store = amount;
    // Shells have a single kind, so the standard field is set whatever weapon is held.
    player.fields.ammo_shells = amount;
}

void GiveAmmo(Edict& player, const PackAmmo& ammo, float amount)
{
    if (com_plenk) {
        float* store = ED_ExtensionField(player, ammo.store);
        if (!store)
            return;
        *store = amount;
    }
    // Outside the second pack this is false, so the rows for pack weapons change nothing. Within
    // it, 'l' fills the lava nails but alters the displayed nails only while a pack weapon is
    // held; otherwise the count of another kind would be overwritten.
    const bool holds_pack_weapon = com_plenk && player.fields.weapon > IT_LIGHTNING;
    if (ammo.for_pack_weapons == holds_pack_weapon)
        player.fields.*ammo.shown = amount;
}

} // namespace

void Host_God_f()
{
    SwitchFlag("god", "godmode", FL_GODMODE);
}

void Host_Notarget_f()
{
    SwitchFlag("notarget", "notarget", FL_NOTARGET);
}

void Host_Noclip_f()
{
    SwitchMoveType("noclip", "noclip", MOVETYPE_NOCLIP);
}

void Host_Fly_f()
{
    SwitchMoveType("fly", "flymode", MOVETYPE_FLY);
}

void Host_Give_f()
{
    if (!MayCheat())
        return;
    Edict& player = *sv_player;
    const char* item = Cmd_Argv(1);
    const int amount = COM_ParseInt(Cmd_Argv(2));

    if (item[0] >= '0' && item[0] <= '9')
        ChangeItems(player.fields, 0, WeaponItem(item));
    else if (item[0] == 'h')
        player.fields.health = float(amount);
    else if (item[0] == 'a')
        GiveArmor(player.fields, amount);
    else if (item[0] == 's')
        GiveShells(player, float(amount));

    // None of the table's letters is handled above, so a single give never does both.
    for (const PackAmmo& ammo : PACK_AMMO) {
        if (item[0] == ammo.letter)
            GiveAmmo(player, ammo, float(amount));
    }
}

void Host_Kcexec_f()
{
    if (!MayCheat() || !developer.value)
        return;
    const FunctionValue function = ED_FindFunction(Cmd_Argv(1));
    // Index 0 means that no function was found. Built-in functions are refused as well.
    if (function && !pr_functions[function].IsBuiltin())
        SV_RunFor(*sv_player, function);
    else
        Con_Printf("bad function\n");
}

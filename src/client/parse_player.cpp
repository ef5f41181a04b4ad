/*
 * Reads the local player's state into cl. The client data opens with a word of bits that tell
 * which optional fields follow; an absent one is set to its default and does not keep its last
 * value. The reads follow the layout of the message, so their order must stay. CL_ParseStat
 * replaces one stat by number.
 */
#include "client/parse_player.h"

#include "client/client.h"
#include "client/messages.h"
#include "foundation/arguments.h"
#include "host/errors.h"

#include <initializer_list>

namespace {

int ReadByteChecked()
{
    const int value = MSG_ReadByte();
    CL_CheckRead();
    return value;
}

void ReadMotion(int bits)
{
    cl.viewheight = float(bits & CD_VIEWHEIGHT ? MSG_ReadChar() : DEFAULT_VIEWHEIGHT);
    cl.idealpitch = float(bits & CD_IDEALPITCH ? MSG_ReadChar() : 0);
    // The previous velocity has to be saved before the loop overwrites it; punch and velocity then
    // alternate by axis.
    cl.mvelocity[1] = cl.mvelocity[0];
    for (int axis = 0; axis < 3; axis++) {
        cl.punchangle[axis] = float(bits & CD_PUNCH[axis] ? MSG_ReadChar() : 0);
        cl.mvelocity[0][axis] = float(bits & CD_VELOCITY[axis] ? MSG_ReadChar() * VELOCITY_SCALE : 0);
    }
    cl.onground = bits & CD_ONGROUND;
    cl.inwater = bits & CD_INWATER;
}

void SetItems(int items)
{
    // Only bits that are newly set get a time: going from 5 to 13 stamps bit 3 alone.
    const int gained = items & ~cl.items;
    for (int bit = 0; bit < MAX_ITEMS; bit++) {
        if (gained & (1 << bit))
            cl.item_gettime[bit] = float(cl.time);
    }
    cl.items = items;
}

void SetHealth(int health)
{
    // Health that repeats unchanged leaves the place of death where it was.
    if (health != cl.stats[STAT_HEALTH] && health <= 0)
        cl.death_location = CL_ViewEntity().origin;
    cl.stats[STAT_HEALTH] = health;
}

// The expansion packs have more weapons than a byte has bits, so they send the bit's number.
int ActiveWeaponBit(int sent)
{
    if (standard_game)
        return sent;
    // A sent 5 becomes 32; a number too large for the item bits selects no weapon.
    return sent < MAX_ITEMS ? 1 << sent : 0;
}

} // namespace

void CL_ParseClientdata()
{
    const int bits = MSG_ReadShort();
    ReadMotion(bits);
    SetItems(MSG_ReadLong());
    cl.stats[STAT_WEAPONFRAME] = bits & CD_WEAPONFRAME ? ReadByteChecked() : 0;
    cl.stats[STAT_ARMOR] = bits & CD_ARMOR ? ReadByteChecked() : 0;
    cl.stats[STAT_WEAPON] = bits & CD_WEAPON ? ReadByteChecked() : 0;
    SetHealth(MSG_ReadShort());
    for (const Stat stat : {STAT_AMMO, STAT_SHELLS, STAT_NAILS, STAT_ROCKETS, STAT_CELLS})
        cl.stats[stat] = ReadByteChecked();
    cl.stats[STAT_ACTIVEWEAPON] = ActiveWeaponBit(ReadByteChecked());
}

void CL_ParseStat()
{
    const int stat = ReadByteChecked();
    if (stat >= MAX_STATS)
        Sys_Error("svc_updatestat: %i is invalid", stat);
    const int value = MSG_ReadLong();
    CL_CheckRead();
    // Here the value is a full long, whereas the client data sends this stat as a byte.
    if (stat == STAT_WEAPON && (value < 0 || value >= MAX_MODELS))
        Host_Error("CL_ParseServerMessage: bad weapon model %i", value);
    cl.stats[stat] = value;
}

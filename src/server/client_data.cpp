// What a client is told about its own player.

#include "foundation/arguments.h"
#include "progs/progs.h"
#include "server/entity_kinds.h"
#include "server/monster_move.h"
#include "server/server.h"
#include "server/world.h"

#include <bit>

namespace {

// The floor is probed at even distances ahead of the player.
constexpr int NUM_PROBES = 6;
// Probe i lies 36 + 12 * i units ahead, so the six cover 36 to 96 units.
constexpr float FIRST_PROBE = 36;
constexpr float PROBE_SPACING = 12;
constexpr float PROBE_DEPTH = 160;

// Where the extra item bits go.
constexpr int ITEMS2_SHIFT = 23;
constexpr int SERVER_FLAGS_SHIFT = 28;

// On an even slope or staircase the view tilts along it; where the floor ahead is unclear, the tilt stays as it is.
void SV_SetIdealPitch(Edict& player)
{
    if (!HasFlag(player, FL_ONGROUND))
        return;
    EntityFields& fields = player.fields;
    const Vector3 eye = fields.origin + Vector3{0, 0, fields.view_offset.z};
    const Vector3 ahead = SV_LevelMove(fields.angles[YAW], 1);

    float heights[NUM_PROBES];
    for (int i = 0; i < NUM_PROBES; i++) {
        const Trace floor = SV_TraceFloor(eye + ahead * (FIRST_PROBE + PROBE_SPACING * float(i)), PROBE_DEPTH, player);
        // all_solid means that the probe never left solid, and a fraction of 1 that it met no
        // floor within PROBE_DEPTH.
        if (floor.all_solid || floor.fraction == 1)
            return;
        heights[i] = floor.end_pos.z;
    }

    int rise = 0;
    int steps = 0;
    for (int i = 1; i < NUM_PROBES; i++) {
        const int step = FloatToInt(heights[i] - heights[i - 1]);
        // Level stretches are skipped, so a staircase may have treads wider than the probe
        // spacing: differences of 0, 8, 0, 8, 0 make two steps with a rise of 8. A later step of
        // another size, such as 8 and then 16, or 8 and then -8, ends the attempt below.
        if (step == 0)
            continue;
        if (steps > 0 && step != rise)
            return;
        rise = step;
        steps++;
    }
    // No step at all means level floor and a level view. A single step is too little to call a
    // slope and leaves ideal_pitch alone. With a rise of 8 and a scale of 0.5 the pitch becomes
    // -4.
    if (steps == 0)
        fields.ideal_pitch = 0;
    else if (steps > 1)
        fields.ideal_pitch = -float(rise) * sv_idealpitchscale.value;
}

void WriteWholeByte(Sizebuf& message, float value)
{
    MSG_WriteByte(message, FloatToInt(value));
}

void WriteDamage(EntityFields& player, Sizebuf& message)
{
    MSG_WriteByte(message, svc_damage);
    WriteWholeByte(message, player.damage_saved);
    WriteWholeByte(message, player.damage_taken);
    MSG_WritePosition(message, BoxCenter(PR_Edict(player.damage_inflictor)));
    // Cleared once written, so that SV_WriteClientData reports each hit a single time.
    player.damage_saved = player.damage_taken = 0;
}

// Chooses the optional fields of svc_clientdata. WriteStatus sends these bits first and then
// exactly the fields they announce, so a condition changed here changes the layout that the client
// has to read. CD_ITEMS and CD_WEAPON are set unconditionally because their data is written
// unconditionally; CD_ONGROUND and CD_INWATER have no data and are the whole message themselves.
int StatusBits(const Edict& player)
{
    const EntityFields& fields = player.fields;
    int bits = CD_ITEMS | CD_WEAPON;
    const auto set_if = [&](bool condition, int bit) { bits |= condition ? bit : 0; };

    set_if(fields.view_offset.z != DEFAULT_VIEWHEIGHT, CD_VIEWHEIGHT);
    set_if(fields.ideal_pitch != 0, CD_IDEALPITCH);
    set_if(HasFlag(player, FL_ONGROUND), CD_ONGROUND);
    set_if(fields.water_level >= WATER_LEVEL_WAIST, CD_INWATER);
    set_if(fields.weapon_frame != 0, CD_WEAPONFRAME);
    set_if(fields.armor_value != 0, CD_ARMOR);
    for (int axis = 0; axis < 3; axis++) {
        set_if(fields.punch_angle[axis] != 0, CD_PUNCH[axis]);
        set_if(fields.velocity[axis] != 0, CD_VELOCITY[axis]);
    }
    return bits;
}

// The top bits of the item word come from items2 where the game logic has that field, and
// otherwise from the server flags. An items2 of 1 becomes 1 << 23, while server flags of 1 become
// 1 << 28.
int ItemBits(Edict& player)
{
    const float* items2 = ED_ExtensionField(player, fieldofs_items2);
    const int extra =
        items2 ? FloatToInt(*items2) << ITEMS2_SHIFT : FloatToInt(pr_globals->server_flags) << SERVER_FLAGS_SHIFT;
    return FloatToInt(player.fields.items) | extra;
}

// The expansion packs have more weapon bits than fit a byte, so they send the bit's number.
int ActiveWeapon(const EntityFields& player)
{
    const int weapon = FloatToInt(player.weapon);
    // A weapon bit of 4096 is sent as 12. Zero is kept apart, since countr_zero would turn it into
    // 32.
    return standard_game || weapon == 0 ? weapon : std::countr_zero(unsigned(weapon));
}

void WriteStatus(Edict& player, Sizebuf& message)
{
    const EntityFields& fields = player.fields;
    const int bits = StatusBits(player);
    const auto write_if = [&](int bit, float value) {
        if (bits & bit)
            WriteWholeByte(message, value);
    };

    MSG_WriteByte(message, svc_clientdata);
    MSG_WriteShort(message, bits);
    write_if(CD_VIEWHEIGHT, fields.view_offset.z);
    write_if(CD_IDEALPITCH, fields.ideal_pitch);
    for (int axis = 0; axis < 3; axis++) {
        write_if(CD_PUNCH[axis], fields.punch_angle[axis]);
        // The bit was chosen by the undivided velocity; only the byte that is sent is scaled down.
        write_if(CD_VELOCITY[axis], fields.velocity[axis] / VELOCITY_SCALE);
    }
    MSG_WriteLong(message, ItemBits(player));
    write_if(CD_WEAPONFRAME, fields.weapon_frame);
    write_if(CD_ARMOR, fields.armor_value);
    MSG_WriteByte(message, SV_ModelIndex(PR_String(fields.weapon_model)));

    MSG_WriteShort(message, FloatToInt(fields.health));
    for (float ammo :
         {fields.current_ammo, fields.ammo_shells, fields.ammo_nails, fields.ammo_rockets, fields.ammo_cells})
        WriteWholeByte(message, ammo);
    MSG_WriteByte(message, ActiveWeapon(fields));
}

} // namespace

void SV_WriteClientData(Edict& player, Sizebuf& message)
{
    EntityFields& fields = player.fields;
    if (fields.damage_taken || fields.damage_saved)
        WriteDamage(fields, message);

    // Must come before WriteStatus, which sends the ideal_pitch that is set here.
    SV_SetIdealPitch(player);
    // The game logic asks for a forced view angle through fix_angle; clearing it keeps the view
    // from being forced again with the next message.
    if (fields.fix_angle) {
        SV_WriteSetAngle(message, fields.angles);
        fields.fix_angle = 0;
    }
    WriteStatus(player, message);
}

// The game protocol: the codes, bits, limits and records that server and client must agree on.
#pragma once

#include "foundation/math.h"

constexpr int PROTOCOL_VERSION = 15;

constexpr int MAX_MSGLEN = 8000;   // a reliable message
constexpr int MAX_DATAGRAM = 1024; // an unreliable message
constexpr int MAX_EDICTS = 2048;
constexpr int MAX_MODELS = 256; // model and sound indexes travel as one byte; index 0 means none
constexpr int MAX_SOUNDS = 256;
constexpr int MAX_LIGHTSTYLES = 64;
constexpr int MAX_SCOREBOARD = 16;
constexpr int MAX_SCOREBOARDNAME = 32;
constexpr int MAX_STATS = 32;
constexpr int MAX_TEAMS = 14;

enum GameType { GAME_COOP, GAME_DEATHMATCH };

// Server to client. A code byte with EU_SIGNAL set starts an entity update instead.
enum ServerMessage {
    svc_bad,
    svc_nop,
    svc_disconnect,
    svc_updatestat,       // byte stat, long value
    svc_version,          // long protocol
    svc_setview,          // short entity
    svc_sound,            // byte SND_ bits, their fields, short entity and channel, byte sound, 3 coords
    svc_time,             // float server time
    svc_print,            // string
    svc_stufftext,        // string of console commands, possibly led by an extra message
    svc_setangle,         // 3 angles
    svc_serverinfo,       // long protocol, byte slots, byte game type, string title, model names, sound names
    svc_lightstyle,       // byte style, string
    svc_updatename,       // byte slot, string
    svc_updatefrags,      // byte slot, short frags
    svc_clientdata,       // short CD_ bits, the player's data
    svc_stopsound,        // short entity and channel
    svc_updatecolors,     // byte slot, byte colours
    svc_particle,         // 3 coords, 3 chars direction, byte count, byte colour
    svc_damage,           // byte armor, byte blood, 3 coords source
    svc_spawnstatic,      // baseline
    svc_spawnbinary,      // obsolete
    svc_spawnbaseline,    // short entity, baseline
    svc_temp_entity,      // byte TE_ kind, its payload
    svc_setpause,         // byte
    svc_signonnum,        // byte stage
    svc_centerprint,      // string
    svc_killedmonster,    //
    svc_foundsecret,      //
    svc_spawnstaticsound, // 3 coords, byte sound, byte volume, byte attenuation
    svc_intermission,     //
    svc_finale,           // string
    svc_cdtrack,          // byte track, byte loop track
    svc_sellscreen,       //
    svc_cutscene,         // string
};

// Client to server.
enum ClientMessage {
    clc_nop = 1,
    clc_disconnect,
    clc_move,      // float server time, 3 angles, 3 shorts movement, byte BUTTON_ bits, byte impulse
    clc_stringcmd, // string
};

constexpr int BUTTON_ATTACK = 1;
constexpr int BUTTON_JUMP = 2;

// Extra messages ride at the start of a svc_stufftext, behind the marker, so that other programs can ignore them.
constexpr int HVC_MARKER = 1;
enum ExtraMessage { hvc_new_team = 2, hvc_erase_team, hvc_team_frags, hvc_match_time, hvc_reset_teams, hvc_ping_times };

// Entity update: which fields differ from the baseline. The per-axis origin bits are consecutive, the angles' are not.
constexpr int EU_MOREBITS = 0x0001;
constexpr int EU_ORIGIN0 = 0x0002;
constexpr int EU_ORIGIN1 = 0x0004;
constexpr int EU_ORIGIN2 = 0x0008;
constexpr int EU_ANGLE1 = 0x0010;
constexpr int EU_STEP = 0x0020;
constexpr int EU_FRAME = 0x0040;
constexpr int EU_SIGNAL = 0x0080;
constexpr int EU_ANGLE0 = 0x0100;
constexpr int EU_ANGLE2 = 0x0200;
constexpr int EU_MODEL = 0x0400;
constexpr int EU_COLORMAP = 0x0800;
constexpr int EU_SKIN = 0x1000;
constexpr int EU_EFFECTS = 0x2000;
constexpr int EU_LONGENTITY = 0x4000;
constexpr int EU_ORIGIN[3] = {EU_ORIGIN0, EU_ORIGIN1, EU_ORIGIN2};
constexpr int EU_ANGLE[3] = {EU_ANGLE0, EU_ANGLE1, EU_ANGLE2};

// svc_clientdata
constexpr int CD_VIEWHEIGHT = 0x0001;
constexpr int CD_IDEALPITCH = 0x0002;
constexpr int CD_PUNCH0 = 0x0004;
constexpr int CD_PUNCH1 = 0x0008;
constexpr int CD_PUNCH2 = 0x0010;
constexpr int CD_VELOCITY0 = 0x0020;
constexpr int CD_VELOCITY1 = 0x0040;
constexpr int CD_VELOCITY2 = 0x0080;
constexpr int CD_ITEMS = 0x0200;
constexpr int CD_ONGROUND = 0x0400;
constexpr int CD_INWATER = 0x0800;
constexpr int CD_WEAPONFRAME = 0x1000;
constexpr int CD_ARMOR = 0x2000;
constexpr int CD_WEAPON = 0x4000;
constexpr int CD_PUNCH[3] = {CD_PUNCH0, CD_PUNCH1, CD_PUNCH2};
constexpr int CD_VELOCITY[3] = {CD_VELOCITY0, CD_VELOCITY1, CD_VELOCITY2};
constexpr int DEFAULT_VIEWHEIGHT = 22;
constexpr int VELOCITY_SCALE = 16; // units per second in one step of a velocity byte

// svc_sound and svc_stopsound
constexpr int SND_VOLUME = 1;
constexpr int SND_ATTENUATION = 2;
constexpr int DEFAULT_SOUND_VOLUME = 255;
constexpr float DEFAULT_SOUND_ATTENUATION = 1;
constexpr int SOUND_ATTENUATION_SCALE = 64;
constexpr int SOUND_CHANNELS = 8; // entity and channel share a short: entity * SOUND_CHANNELS + channel

enum Stat {
    STAT_HEALTH = 0,
    STAT_WEAPON = 2, // model index
    STAT_AMMO,
    STAT_ARMOR,
    STAT_WEAPONFRAME,
    STAT_SHELLS,
    STAT_NAILS,
    STAT_ROCKETS,
    STAT_CELLS,
    STAT_ACTIVEWEAPON,
    STAT_TOTALSECRETS,
    STAT_TOTALMONSTERS,
    STAT_SECRETS,
    STAT_MONSTERS,
};

// Item bits of the standard game; the expansion packs give some of them other meanings.
constexpr int IT_SHOTGUN = 1 << 0;
constexpr int IT_SUPER_SHOTGUN = 1 << 1;
constexpr int IT_NAILGUN = 1 << 2;
constexpr int IT_SUPER_NAILGUN = 1 << 3;
constexpr int IT_GRENADE_LAUNCHER = 1 << 4;
constexpr int IT_ROCKET_LAUNCHER = 1 << 5;
constexpr int IT_LIGHTNING = 1 << 6;
constexpr int IT_SHELLS = 1 << 8;
constexpr int IT_NAILS = 1 << 9;
constexpr int IT_ROCKETS = 1 << 10;
constexpr int IT_CELLS = 1 << 11;
constexpr int IT_ARMOR1 = 1 << 13;
constexpr int IT_ARMOR2 = 1 << 14;
constexpr int IT_ARMOR3 = 1 << 15;
constexpr int IT_KEY1 = 1 << 17;
constexpr int IT_KEY2 = 1 << 18;
constexpr int IT_INVISIBILITY = 1 << 19;
constexpr int IT_INVULNERABILITY = 1 << 20;
constexpr int IT_SUIT = 1 << 21;
constexpr int IT_QUAD = 1 << 22;
constexpr int IT_SIGIL1 = 1 << 28; // the other three follow

// Entity effects
constexpr int EF_FIELD = 1;
constexpr int EF_MUZZLEFLASH = 2;
constexpr int EF_BRIGHTLIGHT = 4;
constexpr int EF_DIMLIGHT = 8;

// svc_temp_entity. The payload is 3 coords, unless noted.
enum TempEntityKind {
    TE_NAILHIT,
    TE_BIGNAILHIT,
    TE_BULLETHIT,
    TE_BLAST,
    TE_BANDBLAST,
    TE_BOLT1, // a beam: short owner, 3 coords start, 3 coords end
    TE_BOLT2, // a beam
    TE_MAGICHIT,
    TE_KNIGHTHIT,
    TE_BOLT3, // a beam
    TE_LAVABURST,
    TE_TELEBURST,
    TE_COLORBLAST, // 3 coords, byte first colour, byte colour count
    TE_BEAMLINE,   // a beam
};

// An entity's baseline: the values of the fields that an update leaves out.
struct EntityState {
    Vector3 origin;
    Vector3 angles;
    int modelindex;
    int frame;
    int colormap;
    int skin;
    int effects;
};

// What the player wants to do in one frame; speeds in units per second.
struct UserCmd {
    Vector3 viewangles;
    float forwardmove;
    float sidemove;
    float upmove;
};

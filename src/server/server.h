// The server's records, its console variables, and the entry points that the host and the game logic call.
#pragma once

#include "foundation/cvar.h"
#include "foundation/math.h"
#include "foundation/message.h"
#include "models/model.h"
#include "net/protocol.h"
#include "progs/globals.h"

#include <cstdint>
#include <span>

struct Edict;
struct KSocket;

constexpr int NUM_PING_TIMES = 16;
constexpr int MAX_SIGNON = 8192;

// One player slot.
struct Client {
    bool active;         // the slot holds a connection
    bool entered;        // has been given its player on this level; cleared by the greeting
    bool spawned;        // in the game; until then it gets no datagrams
    bool dropasap;       // drop it as soon as its reliable stream is free
    bool sendsignon;     // a sign-on stage is due although the client is not spawned
    double last_message; // realtime of the last message sent to it
    KSocket* netconnection;
    UserCmd cmd;     // its latest move
    Sizebuf message; // its reliable stream; an overflow drops the client
    uint8_t message_buffer[MAX_MSGLEN];
    Edict* edict; // number = slot + 1
    char name[32];
    int colors;
    float ping_times[NUM_PING_TIMES];
    unsigned num_pings;
    float spawn_parms[NUM_SPAWN_PARMS]; // what the game logic carries from level to level
    int old_frags;                      // frags as last announced
    double spam_time;                   // chat-flood clock
    double change_time;                 // last change of name or colour
    double flood_time;                  // runs ahead of realtime with every command that the others hear of
};

// What outlives a level.
struct ServerStatic {
    int maxclients;      // slots of the current game
    int maxclientslimit; // records allocated
    Client* clients;
    int serverflags;
    bool changelevel_issued;
};

enum class ServerPhase { loading, active }; // models and sounds can be precached only while loading

// The running level. All zero when there is none.
struct ServerState {
    bool active;
    bool paused;
    bool loadgame; // restored from a saved game: the player keeps its edict and spawn parms
    double time;
    int lastcheck; // the client that monsters look for, and since when
    double lastchecktime;
    char name[64];      // "start"
    char modelname[64]; // "maps/start.bsp"
    Model* worldmodel;
    const char* model_precache[MAX_MODELS]; // entry 0 is ""; a null entry, or the table's end, ends the list
    Model* models[MAX_MODELS];
    const char* sound_precache[MAX_SOUNDS];
    const char* lightstyles[MAX_LIGHTSTYLES];
    int num_edicts;
    int max_edicts;
    Edict* edicts; // pr_edict_size bytes apart: index them with EDICT_NUM
    ServerPhase state;
    Sizebuf datagram;          // this frame's unreliable broadcast; dropped whole when it overflows
    Sizebuf reliable_datagram; // append through SV_AppendReliable only
    bool reliable_spilled;     // it was handed on early in this frame
    Sizebuf signon;            // baselines and statics for joining clients
    uint8_t datagram_buffer[MAX_DATAGRAM];
    uint8_t reliable_datagram_buffer[MAX_DATAGRAM];
    uint8_t signon_buffer[MAX_SIGNON];
};

extern ServerStatic svs;
extern ServerState sv;
extern int current_skill; // 0..3, of the running level
extern Edict* sv_player;  // host_client's edict while its messages are read

extern Cvar sv_maxvelocity;
extern Cvar sv_gravity;
extern Cvar sv_friction;
extern Cvar edgefriction;
extern Cvar sv_stopspeed;
extern Cvar sv_maxspeed;
extern Cvar sv_accelerate;
extern Cvar sv_idealpitchscale;
extern Cvar sv_aim;
extern Cvar sv_nostep;
extern Cvar sv_altnoclip;
extern Cvar hv_fullpitch;
extern Cvar sv_cullentities;
extern Cvar sv_cullentities_notify;
extern Cvar sv_defaultmap;
extern Cvar sv_ipmasking;
extern Cvar sv_progs;
extern Cvar sv_allcolors;

// The slots of the current game, in use or not.
inline std::span<Client> SV_Clients()
{
    return {svs.clients, size_t(svs.maxclients)};
}

inline int SV_SlotNumber(const Client& client)
{
    return int(&client - svs.clients);
}

// Whether the edict of that number belongs to a slot.
inline bool SV_IsPlayerNumber(int number)
{
    return number >= 1 && number <= svs.maxclients;
}

void SV_Init();

// Starts a level; `name` may be sv.name or a command argument. When the map cannot be loaded it says so and leaves
// sv.active clear.
void SV_SpawnServer(const char* name);

// Has the game logic pack each player's state into its spawn parms, before a level change.
void SV_SaveSpawnParms();

// The precache index of a model; 0 for no name. A name that is not precached is fatal.
int SV_ModelIndex(const char* name);

// The index of a name in sv.model_precache or sv.sound_precache, or -1.
int SV_FindPrecached(std::span<const char* const> precache, const char* name);

// False while the game is paused, and while a lone player is in a menu or the console.
bool SV_TimeRuns();

// One server frame is these four calls in this order, with SV_Physics (server/physics.h) before the last.
void SV_ClearDatagram();
void SV_CheckForNewClients();
void SV_RunClients();
void SV_SendClientMessages();

// Both go into the frame's unreliable broadcast. The volume is 0..255, the attenuation 0..4, the channel 0..7.
void SV_StartParticle(const Vector3& origin, const Vector3& dir, int color, int count);
void SV_StartSound(const Edict& entity, int channel, const char* sample, int volume, float attenuation);

// Queues a message, or the next piece of one, for every client. A full reliable datagram is first handed on to the
// clients' own streams.
void SV_AppendReliable(const Sizebuf& message);

// Messages that several senders write.
void SV_WriteText(Sizebuf& message, ServerMessage code, const char* text); // a print or a stuffed command
void SV_WriteSetAngle(Sizebuf& message, const Vector3& angles);
void SV_WriteScore(Sizebuf& message, int slot, const char* name, int frags, int colors); // a whole scoreboard line
void SV_WriteBaseline(Sizebuf& message, const EntityState& state); // the body of a baseline or a static entity

// Writes a player's damage, forced angles and status, and clears the first two.
void SV_WriteClientData(Edict& player, Sizebuf& message);

// The visibility rows of all leaves within 8 units of the point, merged. Valid until the next call.
const VisRow& SV_GatherPVS(const Vector3& point, const Model& worldmodel);

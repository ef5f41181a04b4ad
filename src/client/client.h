// The client's state, and its life cycle: start-up, connecting, the signon, each frame's traffic, disconnecting.
#pragma once

#include "client/entity.h"
#include "foundation/math.h"
#include "foundation/message.h"
#include "net/protocol.h"

struct KSocket;
struct Sfx;

constexpr int SIGNONS = 4; // the signon stage at which the client is in the game
constexpr int MAX_DEMOS = 32;
constexpr int MAX_DEMONAME = 64;
constexpr int MAX_ITEMS = 32;

// Special readings of the match clock.
constexpr int SUDDEN_DEATH = 254;    // in cl.match_minutes
constexpr int NO_MATCH_CLOCK = 255;  // likewise
constexpr int MATCH_COUNTDOWN = 128; // added to cl.match_seconds before the match starts

// Bits of cl.paused.
constexpr int PAUSED_BY_SERVER = 1;
constexpr int PAUSED_LOCALLY = 2; // toggled by the pause command; holds a demo still

enum ConnectionState {
    CLIENT_DEDICATED, // the program has no client
    CLIENT_DISCONNECTED,
    CLIENT_CONNECTED, // also while a demo plays
};

enum Intermission { INTERMISSION_NONE, INTERMISSION_SCORES, INTERMISSION_FINALE, INTERMISSION_CUTSCENE };

enum CshiftKind { CSHIFT_CONTENTS, CSHIFT_DAMAGE, CSHIFT_BONUS, CSHIFT_POWERUP, NUM_CSHIFTS };

// A tint of the whole view.
struct Cshift {
    int destcolor[3];
    int percent;
};

struct Scoreboard {
    char name[MAX_SCOREBOARDNAME]; // empty for a free slot
    int frags;
    int colors; // top colour in the high nibble, bottom colour in the low one
    int ping;   // milliseconds
    int addr;   // the first three numbers of the IPv4 address
};

struct TeamScore {
    int colors;
    int frags;
};

// What outlives a level.
struct ClientStatic {
    ConnectionState state;
    char mapstring[64];
    char spawnparms[2048]; // sent with "spawn" during the signon

    int demonum; // the next demo of the loop; -1 while the loop is off
    char demos[MAX_DEMOS][MAX_DEMONAME];

    bool demorecording;
    bool demoplayback;
    bool timedemo;
    bool capturedemo; // a movie of the demo is being captured
    int forcetrack;   // the demo's CD track; -1 for none
    int td_lastframe;
    int td_startframe;
    float td_starttime;

    int signon; // 0..SIGNONS
    KSocket* netcon;
    Sizebuf message; // the reliable message to the server that is being built

    bool webdownload;
    double download_percent;   // 0..1
    bool disconnect_requested; // ends the download at its next step, and then the connection
};

// What belongs to one level. All zero is the valid state without a level.
struct ClientState {
    int movemessages; // taken from the send queue so far
    UserCmd cmd;      // the last one built

    int stats[MAX_STATS];
    int items;                     // IT_ bits
    float item_gettime[MAX_ITEMS]; // cl.time at which each bit was last set
    float faceanimtime;            // the status bar shows the pain face until then
    Cshift cshifts[NUM_CSHIFTS];

    // Pairs hold the last two values received, newest first.
    Vector3 mviewangles[2];
    Vector3 viewangles; // what the player steers and the client sends
    Vector3 lerpangles; // what is drawn: viewangles, smoothed in demos and after the server set them
    Vector3 mvelocity[2];
    Vector3 velocity;
    Vector3 punchangle;

    // Pitch drift
    float idealpitch;
    float pitchvel;
    bool nodrift;
    float driftmove;
    double laststop;

    float viewheight;
    int paused; // PAUSED_ bits
    bool onground;
    bool inwater;
    Intermission intermission;
    int completed_time; // whole seconds

    double mtime[2];             // server time stamps
    double time;                 // for drawing, lights and animation; always runs forward
    double streamtime;           // as time, but runs backwards while a demo is rewound
    double oldtime;              // the previous frame's time: what lights, particles and steps advance by
    float last_received_message; // realtime

    Model* model_precache[MAX_MODELS]; // entry 0 and unused entries are null
    Sfx* sound_precache[MAX_SOUNDS];
    int num_models; // one past the last entry that the greeting listed
    int num_sounds;

    char levelname[40];
    int viewentity; // always below MAX_EDICTS, but not necessarily a player
    int maxclients;
    int gametype; // a GameType, as the server sent it
    Model* worldmodel;
    Efrag* free_efrags;
    int num_entities;
    int num_statics;
    Entity viewent; // the weapon in front of the view
    int cdtrack;
    int looptrack;

    Scoreboard scores[MAX_SCOREBOARD]; // the first maxclients are in use
    TeamScore teamscores[MAX_TEAMS];
    bool teamgame;

    // The match clock: what remained at match_start_time.
    int match_minutes;
    int match_seconds;
    double match_start_time;
    double match_pause_time; // 0 while it runs

    // The replies to "ping" and "status" are shown only when the user asked for them.
    double last_ping_request;
    bool ping_requested;
    double last_status_request;
    bool status_requested;

    Vector3 death_location;
};

extern ClientStatic cls;
extern ClientState cl;

void CL_Init();

// Forgets the level.
void CL_ClearState();

// A connection that cannot be made is a Host_Error.
void CL_EstablishConnection(const char* host);

// Answers the signon stage just reached.
void CL_SignonReply();

// Ends the connection or the demo, and a local server with it. A download in progress is given up.
void CL_Disconnect();

// Also ends a local server that has no local player. During a download it only sets cls.disconnect_requested.
void CL_Disconnect_f();

// Queues the next demo of the start-up loop.
void CL_NextDemo();

// Parses all waiting messages, then places the entities for this frame.
void CL_ReadFromServer();

// Sends this frame's movement and the pending reliable message.
void CL_WriteToServer();

// Whether the connection leads to a server of this program's own kind.
bool CL_IsHolvarinServer();

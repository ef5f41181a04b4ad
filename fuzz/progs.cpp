// Game logic: loaded, and run on a server that a player joins.

#include "harness/game.h"
#include "support/arena.h"
#include "support/remote_player.h"

namespace fuzz {
namespace {

using gamedata::Operand;
using gamedata::ProgsAssembler;

// Has the engine load the input as its game logic, then plays five frames as a remote player,
// because much of the logic runs only for someone in the game.
void Run(Input input)
{
    Install("progs.dat", input);
    support::Run("map small");
    // Logic that fails to load leaves no server to join.
    if (!sv.active)
        return;

    support::RemotePlayer player;
    // These are the steps by which a client enters the game, and their order matters.
    for (const char* line : {"prespawn", "spawn", "begin"})
        player.Command(line);
    for (int frame = 0; frame < 5; frame++) {
        // The buttons count from 0 to 4, so the two lowest bits pass through all their
        // combinations. The move is sent before the frame, for the server to find it there, and
        // the answers are taken in after it.
        player.Send(support::Move{.forward = 200, .buttons = frame});
        RunFrames(1);
        player.Receive();
    }
    // Makes the engine print the player's entity, which is number 1, and the functions that ran,
    // after the logic has had its way with them.
    support::Run("edict 1; profile");
}

// Each letter stands for an argument.
// clang-format off
constexpr std::pair<const char*, const char*> CALLS[] = {
    {"angle_vectors", "v"}, {"set_origin", "ev"}, {"set_size", "evv"}, {"sound", "efsff"}, {"normalize", "v"},
    {"vector_to_yaw", "v"}, {"vector_to_angles", "v"}, {"trace_line", "vvfe"}, {"check_client", ""},
    {"find_radius", "vf"}, {"client_command", "es"}, {"client_print", "es"}, {"center_print", "es"},
    {"broadcast_print", "s"}, {"float_to_string", "f"}, {"vector_to_string", "v"}, {"print_edict", "e"},
    {"walk_step", "ff"}, {"drop_to_floor", ""}, {"light_style", "fs"}, {"round", "f"}, {"check_bottom", "e"},
    {"point_contents", "v"}, {"auto_aim", "ef"}, {"cvar", "s"}, {"next_edict", "e"}, {"particle", "vvff"},
    {"change_yaw", ""}, {"write_byte", "ff"}, {"write_coord", "ff"}, {"write_angle", "ff"}, {"write_string", "fs"},
    {"write_entity", "fe"}, {"move_to_goal", "f"}, {"ambient_sound", "vsff"}, {"set_spawn_parms", "e"},
    {"make_static", "e"}, {"remove", "e"}, {"change_level", "s"}, {"local_command", "s"},
};
// clang-format on

Operand Argument(ProgsAssembler& progs, char letter, size_t position)
{
    // The position varies the values: for "vsff" the vector is (0, 8, 30) and the numbers, at
    // positions 2 and 3, are 0.75 and 0.625. A number in first place is 1.
    switch (letter) {
    case 'e': return progs.Global("self");
    case 'v': return progs.Vector({float(position), 8, 30});
    case 's': return progs.String("misc/h2ohit1.wav");
    default: return progs.Float(1 - float(position) / 8);
    }
}

// The player makes the call in every frame.
Bytes Calling(const char* builtin, std::string_view letters)
{
    ProgsAssembler progs = support::ArenaProgs();
    std::vector<Operand> arguments;
    for (const char letter : letters)
        arguments.push_back(Argument(progs, letter, arguments.size()));

    progs.Begin("player_prethink_func");
    // The write builtins take their destination first, and the 1 that Argument() gives there means
    // the single player in msg_target.
    progs.Store(progs.Global("msg_target"), progs.Global("self"));
    progs.Call(builtin, arguments);
    progs.End();
    return progs.Build();
}

// The level's entities move in the given way, with numbers of their own for the fuzzer to spoil.
Bytes Moving(int move_type)
{
    ProgsAssembler progs = support::ArenaProgs();
    const Operand self = progs.Global("self");
    // The small level has entities of both classes, so these functions run as it spawns.
    for (const char* classname : {"warden", "door"}) {
        const bool brush = classname[0] == 'd';
        progs.Begin(classname);
        // A pusher has to be solid as a brush model, so the door keeps that pair and only the
        // warden gets the move type asked for.
        progs.Store(self, progs.Field("move_type"), progs.Float(float(brush ? MOVETYPE_PUSH : move_type)));
        progs.Store(self, progs.Field("solid"), progs.Float(float(brush ? SOLID_BSP : SOLID_BBOX)));
        progs.Store(self, progs.Field("velocity"), progs.Vector({-90, brush ? -20.0f : 40.0f, 10}));
        progs.Store(self, progs.Field("angular_velocity"), progs.Vector({0, brush ? 0.0f : 45.0f, 0}));
        progs.Store(self, progs.Field("next_think"), progs.Float(1.4f));
        // One function serves all three events, so that thinking, touching and blocking each have
        // something to call.
        for (const char* callback : {"think_func", "touch_func", "blocked_func"})
            progs.Store(self, progs.Field(callback), progs.Function("note"));
        progs.Call("set_model", {self, progs.String(brush ? "*1" : "progs/player.mdl")});
        progs.End();
    }
    return progs.Build();
}

Seeds Programs()
{
    // The game's own logic comes first, followed by one program for each builtin in CALLS and one
    // for each way of moving.
    Seeds seeds = {{GameFile("progs.dat")}};
    for (const auto& [builtin, letters] : CALLS)
        seeds.inputs.push_back(Calling(builtin, letters));
    for (const int move_type : {MOVETYPE_STEP, MOVETYPE_FLY, MOVETYPE_TOSS, MOVETYPE_NOCLIP, MOVETYPE_BOUNCE})
        seeds.inputs.push_back(Moving(move_type));
    return seeds;
}

} // namespace

// A dedicated server is enough, since the remote player stands in for a client and nothing needs
// to be drawn.
const Target TARGET = {StartServer, Programs, Run, ResetGame};

} // namespace fuzz

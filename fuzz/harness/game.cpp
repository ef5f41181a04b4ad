/*
 * Starts the engine as a server or a client, runs it in fixed steps of time, and puts it back
 * after each input. FinishStart() notes the variables, the port, the player slots and the free
 * space of an empty command buffer; ResetGame() compares against these notes, so one of the Start
 * functions must have run before it.
 */
#include "game.h"

#include "capture/capture.h"
#include "client/client.h"
#include "foundation/command.h"
#include "foundation/command/internal.h"
#include "foundation/filesystem.h"
#include "foundation/text.h"
#include "host/clients.h"
#include "host/errors.h"
#include "net/net.h"
#include "server/server.h"
#include "stand_ins.h"
#include "support/engine.h"
#include "ui/keys.h"
#include "ui/menu/menu.h"
#include "ui/screen.h"

#include <cstdlib>

namespace fuzz {
namespace {

constexpr const char* GAME = "loose"; // a folder without packs, in front of the sample game
constexpr double FRAME_SECONDS = 0.1;
constexpr int SIGNON_FRAMES = 8;

std::vector<std::pair<const Cvar*, std::string>> settings;
int empty_buffer_space;
int port, slots;

void Execute(const std::string& line)
{
    Cmd_ExecuteString(line.c_str(), src_command);
}

bool SigningOn()
{
    return cls.state == CLIENT_CONNECTED && cls.signon < SIGNONS;
}

void FinishStart()
{
    support::RunFrames(2);
    // The two frames let the start-up commands run first; otherwise a buffer that still held some
    // would count as empty.
    empty_buffer_space = Cbuf_FreeSpace();
    port = host_port;
    slots = svs.maxclients;
    for (const Cvar* variable = cvar_vars; variable; variable = variable->next)
        settings.emplace_back(variable, variable->string);
    // Ends whatever start-up began, so that the first input meets the same state as later ones.
    ResetGame();
}

void ForgetAliases()
{
    // Each round renames the head of the list and removes it by that name, until the list is
    // empty.
    while (cmd_alias) {
        COM_CopyString(cmd_alias->name, "a"); // not every name can be written as an argument
        Execute("unalias a");
    }
}

bool CommandsPending()
{
    return Cbuf_FreeSpace() < empty_buffer_space;
}

// By running them, since nothing else empties the buffer.
void DrainCommands()
{
    // Aliases go first in each round, since a pair that call each other, like a and b in
    // ConsoleSeeds(), would refill the buffer forever. An error ends only its round, and the loop
    // goes on with the commands that are left.
    while (CommandsPending()) {
        try {
            ForgetAliases();
            Cbuf_Execute();
        } catch (const support::FatalError&) {
        } catch (const HostAbortFrame&) {
        } catch (const Quit&) {
        }
    }
    ForgetAliases();
}

// Without the goodbyes, which would run the game logic and wait for answers.
void EndGame()
{
    for (Client& client : SV_Clients()) {
        // Host_DropClient() works on this global, not on an argument.
        host_client = &client;
        Host_DropClient(true);
    }
    Host_ShutdownServer(true);
    cls.demonum = -1;
    CL_Disconnect();
    Capture_Stop();
}

void RestoreNetwork()
{
    // This must follow EndGame(), because the engine refuses "maxplayers" while a server runs.
    if (svs.maxclients != slots || listening != (slots > 1))
        Execute("maxplayers " + std::to_string(slots));
    if (host_port != port)
        Execute("port " + std::to_string(port));
}

void RestoreVariables()
{
    for (const auto& [variable, text] : settings) {
        if (variable->string != text)
            Cvar_Set(*variable, text.c_str());
    }
}

} // namespace

void StartServer()
{
    Install("config.cfg", gamedata::ToBytes("map small\n"));
    Install("maps/small.bsp", SmallLevel().Build());
    support::BootDedicatedServer(4, {"-game", GAME});
    FinishStart();
}

void StartClient()
{
    // Mesa's software renderer then takes every call and all its data, but spends no time on pixels.
    setenv("LP_NO_RAST", "true", false);
    Install("maps/small.bsp", SmallLevel().Build());
    support::BootClient({"-game", GAME, "-simsound", "-width", "320", "-height", "200"});
    scr_skipupdate = true; // or every print would draw the console
    FinishStart();
}

void ResetGame()
{
    // Ending the game and setting variables can queue commands of their own, so all the steps
    // repeat until the buffer stays empty.
    do {
        DrainCommands();
        EndGame();
        RestoreNetwork();
        RestoreVariables();
    } while (CommandsPending());
    // The input may itself have used "gamedir", after which Install() would write to a folder that
    // is no longer searched.
    if (!std::string_view(com_gamedir).ends_with(std::string("/") + GAME))
        Execute(std::string("gamedir ") + GAME);
    Menu_Close();
    key_dest = KEYDEST_GAME;
}

void Install(const std::string& name, Input file)
{
    support::WriteGameFile(std::string("../") + GAME + "/" + name, file);
}

Bytes GameFile(const char* name)
{
    const uint8_t* file = COM_LoadTempFile(name);
    if (!file)
        throw std::runtime_error(std::string("the game lacks ") + name);
    // Copied, because the next temporary load may reuse the engine's memory.
    return {file, file + com_filesize};
}

void RunFrames(int count)
{
    for (int frame = 0; frame < count; frame++) {
        PassTime(FRAME_SECONDS);
        Host_Frame(FRAME_SECONDS);
        // Drawing waits until sign-on is over, and updates are let through for this one call only.
        if (!SigningOn()) {
            scr_skipupdate = false;
            SCR_UpdateScreen();
            scr_skipupdate = true;
        }
    }
}

bool SignOn()
{
    for (int frame = 0; frame < SIGNON_FRAMES && SigningOn(); frame++)
        RunFrames(1);
    return cls.signon == SIGNONS;
}

void Play()
{
    // Each "wait" leaves the rest for the next frame: the buttons go down in the first frame and
    // come up in the fourth, which is why four are run.
    Cbuf_AddText("+forward; +attack; +right; wait; wait; wait; -forward; -attack; -right\n");
    RunFrames(4);
}

} // namespace fuzz

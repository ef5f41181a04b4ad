/*
 * Ends the running game after an error and throws HostAbortFrame, so neither function returns to
 * its caller. Both shut the local server down first. A dedicated server then stops in Sys_Error,
 * while a client disconnects or moves on to the next demo.
 */
#include "host/errors.h"

#include "client/client.h"
#include "client/demo.h"
#include "foundation/console.h"
#include "foundation/text.h"
#include "host/clients.h"
#include "ui/screen.h"

namespace {

bool handling_error;

struct HandlingError {
    HandlingError() { handling_error = true; }
    ~HandlingError() { handling_error = false; }
};

} // namespace

void Host_Error(const char* format, ...)
{
    // The flag is still set here only if the clean-up below has failed in turn; the throw destroys
    // `mark` and so clears it.
    if (handling_error)
        Sys_Error("Host_Error: recursively entered");
    const HandlingError mark;
    SCR_EndLoadingPlaque();

    char message[1024];
    FORMAT_ARGUMENTS(message, format);
    Con_Printf("Host_Error: %s\n", message);

    Host_ShutdownServer(false);
    if (cls.state == CLIENT_DEDICATED)
        Sys_Error("Host_Error: %s\n", message);

    CL_Disconnect();
    cls.demonum = -1;
    cl.intermission = INTERMISSION_NONE;
    throw HostAbortFrame{};
}

void Host_EndGame(const char* format, ...)
{
    char message[1024];
    FORMAT_ARGUMENTS(message, format);
    Con_DevPrintf("Host_EndGame: %s\n", message);

    Host_ShutdownServer(false);
    if (cls.state == CLIENT_DEDICATED)
        Sys_Error("Host_EndGame: %s\n", message);

    if (cls.demonum != -1) {
        CL_StopPlayback();
        CL_NextDemo();
    } else {
        CL_Disconnect();
    }
    throw HostAbortFrame{};
}

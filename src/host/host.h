// The program's spine: start-up, the frame and shutdown.
#pragma once

#include <cstdint>

struct HostParms {
    const char* basedir;
    const char* cachedir; // may be null
    int argc;
    const char* const* argv;
    void* membase;
    int memsize;
};

extern HostParms host_parms;        // its `basedir` follows "-basedir"
extern const uint8_t* host_basepal; // 256 colours of three bytes
extern bool host_cmdlinedemo;       // a demo was named on the command line
extern bool host_scripts_started;   // the first frame has reached the start-up script

extern double realtime;       // seconds of real time
extern double host_frametime; // the filtered length of this frame
extern double host_time;      // the sum of the frame times, from 1
extern int host_framecount;

// The smallest heap that the game named on the command line can run in.
int Host_MinimumMemory();

void Host_Init(HostParms& parms);

// One turn of the main loop, `time` seconds after the last. Recoverable errors end here.
void Host_Frame(double time);

// Advances `realtime`; when a frame is due, sets `host_frametime` and returns true.
bool Host_ComputeFrameTime(double time);
void Host_ServerFrame();

// Frees everything that belongs to the current map, and resets `sv` and `cl`.
void Host_ClearMemory();

void Host_Shutdown();

// Recording every network event of a run (-record), and running again from that file alone (-playback).
#pragma once

struct HostParms;

// Opens the recording. Under -playback the recorded arguments become the command line.
void Host_InitVCR(HostParms& parms);

// Called at the start of every frame that runs, once host_frametime is known. While recording or
// replaying, it ties the host's clocks and the random numbers to the times in the file.
void VCR_BeginFrame();

// Called before the program quits: a replay, which nobody tells to quit, could not follow the farewells.
void VCR_StopRecording();

// Demo playback: a recording's messages in place of a server's, at any speed and in either direction.
#pragma once

void CL_Playdemo_f();
void CL_TimeDemo_f();

// Does nothing unless a demo plays.
void CL_StopPlayback();

bool CL_IsRewinding();

// Puts the demo's next message into net_message; false when none is due, or the demo has ended.
bool CL_ReadDemoMessage();

// The commands that run the loop of demos shown while nobody plays.
#pragma once

void Host_Startdemos_f();
void Host_Demos_f();
void Host_Stopdemo_f();

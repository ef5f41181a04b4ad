// How players present themselves, and what they may learn of each other.
#pragma once

void Host_Name_f();
void Host_Color_f();
void Host_Status_f();
void Host_Ping_f();

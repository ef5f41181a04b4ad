// The engine's clock.
#pragma once

void Sys_InitTimer();

// Seconds since the first call.
double Sys_Seconds();

// Yields the processor for a millisecond.
void Sys_Sleep();

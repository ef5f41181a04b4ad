// Lets a front-end process type into the dedicated console and read its screen.
#pragma once

// The three inherited descriptors: shared memory, the request event and the reply event.
// Does nothing when one of them is 0.
void KHost_Init(int file, int parent_event, int child_event);

// Tells the bridge's thread to end; does not wait for it.
void KHost_Shutdown();

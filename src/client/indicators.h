// Two small read-outs over the game view.
#pragma once

// The player's position, while developer is 2 or more.
void V_DrawPosition();

// The sound volume, for two seconds after a volume command.
void V_DrawVolumeBar();

// The sounds of water and wind, as loud as the map says for the leaf that the listener is in.
#pragma once

void S_RegisterAmbientVariables();
void S_PrecacheAmbientSounds();
void S_UpdateAmbientSounds();

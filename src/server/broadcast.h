// What goes to all clients alike: the frame's sounds and particles, and the reliable datagram.
#pragma once

// Announces changed scores, and moves the reliable datagram into the clients' own streams.
void SV_UpdateToReliableMessages();

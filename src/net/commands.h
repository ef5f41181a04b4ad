// The commands that set up a server's network side: listen, maxplayers and port.
#pragma once

void NET_Listen_f();
void NET_MaxPlayers_f();
void NET_Port_f();

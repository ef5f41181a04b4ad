// Connections between clients and servers, whatever carries them.
#pragma once

#include "foundation/cvar.h"
#include "foundation/message.h"
#include "net/socket.h"

// The numbers are those stored in recordings.
enum class Received { Error = -1, Nothing = 0, Reliable = 1, Unreliable = 2 };
enum class Sent { Error = -1, Dropped = 0, Ok = 1 };

constexpr int NET_STANDARD_PORT = 26000;
constexpr const char* NET_UNNAMED_HOST = "UNNAMED"; // the hostname until somebody sets one

extern double net_time;           // Sys_Seconds at the start of the latest network call
extern int net_activeconnections; // counted by the server
extern bool listening;            // the server accepts remote connections
extern int host_port;
extern int default_host_port;

extern Cvar net_messagetimeout;
extern Cvar net_connecttimeout;
extern Cvar hostname;
extern Cvar hv_password;

void NET_Init();
void NET_Shutdown();

// Runs the searches and remote requests that are due; called once a frame.
void NET_Poll();

// `host` is "local", an address with an optional port, or the name of a server on the local network;
// null or empty asks for the only server there. Blocks until it has an answer; null on failure.
KSocket* NET_Connect(const char* host);

// The next connection that the server should take, or null. Answers queries on the way, so that a
// remote console command may have ended or replaced the level when it returns.
KSocket* NET_CheckNewConnections();

// Leaves the message in net_message. After an error the caller drops the connection.
Received NET_GetMessage(KSocket* sock);

// A reliable message may be sent only while NET_CanSendMessage holds.
bool NET_CanSendMessage(KSocket* sock);
Sent NET_SendMessage(KSocket* sock, const Sizebuf& message);
Sent NET_SendUnreliableMessage(KSocket* sock, const Sizebuf& message);

// Sends a reliable message to every client and waits for the acknowledgements, for `seconds` at most.
// Returns the number of clients that it did not reach.
int NET_SendToAll(const Sizebuf& message, int seconds);

// Ignores null and closed connections.
void NET_Close(KSocket* sock);

// The peer's address as other players may see it: without its last number while sv_ipmasking is set.
const char* NET_PublicAddress(const KSocket& sock);

// The age of a connection. The game asks here rather than at net_time, which a replay cannot reproduce.
double NET_SecondsConnected(const KSocket& sock);

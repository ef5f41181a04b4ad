/*
 * Takes one control request from a LAN driver's accept socket and answers its sender. The query
 * handlers here read their fields from net_message and send one reply, or none when the game name,
 * player number or rule name is unknown. A connect request is checked for game, protocol, ban, a
 * recent acceptance and password, in that order, before it gets a record and a socket. That record
 * is what the caller receives; null stands for the other outcomes.
 */
#include "net/control_requests.h"

#include "foundation/text.h"
#include "net/ban.h"
#include "net/control.h"
#include "net/rcon.h"
#include "net/udp_driver.h"
#include "progs/edict.h"
#include "server/server.h"

#include <string>

namespace {

// A connect request that comes again this soon only means that our answer was lost.
constexpr double RETRY_SECONDS = 2;

void AnswerServerInfo(const ControlLink& asker)
{
    if (MSG_ReadString() != NET_GAME_NAME)
        return;

    ControlMessage reply(CTRL_REP_SERVER_INFO);
    reply.String(WINS_AddrToString(asker.lan->GetSocketAddr(asker.socket))).String(hostname.string).String(sv.name);
    reply.Byte(net_activeconnections).Byte(svs.maxclients).Byte(NET_PROTOCOL_VERSION).Send(asker);
}

// Counts active clients from 0 and skips the empty slots: with slots 0 and 2 active, number 1
// gives slot 2. A negative number finds no one.
const Client* NthActiveClient(int number)
{
    for (const Client& client : SV_Clients()) {
        if (client.active && number-- == 0)
            return &client;
    }
    return nullptr;
}

void AnswerPlayerInfo(const ControlLink& asker)
{
    const int number = MSG_ReadByte();
    const Client* client = NthActiveClient(number);
    if (!client)
        return;

    const KSocket& sock = *client->netconnection;
    ControlMessage reply(CTRL_REP_PLAYER_INFO);
    reply.Byte(number).String(client->name).Long(client->colors).Long(FloatToInt(client->edict->fields.frags));
    reply.Long(FloatToInt(NET_SecondsConnected(sock))).String(NET_PublicAddress(sock)).Send(asker);
}

// The asker walks the rules by sending back the last name it got. An unknown name gets no reply,
// while the end of the list gets one without fields, so the asker can tell that it is done.
void AnswerRuleInfo(const ControlLink& asker)
{
    const Cvar* rule = cvar_vars;
    if (const char* previous_name = MSG_ReadString(); *previous_name) {
        const Cvar* previous = Cvar_FindVar(previous_name);
        if (!previous)
            return;
        rule = previous->next;
    }
    while (rule && !rule->server)
        rule = rule->next;

    ControlMessage reply(CTRL_REP_RULE_INFO);
    if (rule)
        reply.String(rule->name).String(rule->string);
    reply.Send(asker);
}

// Returns null, as the request's result.
KSocket* Datagram_SendReject(const ControlLink& asker, std::string_view reason)
{
    ControlMessage(CTRL_REP_REJECT).String(reason).Send(asker);
    return nullptr;
}

std::string PasswordRejection()
{
    constexpr char HIGHLIGHT = char(0x80);

    std::string text = "\x1d"
                       "Server is password protected\x1f";
    // Setting the top bit turns 0x1d into 0x9d, for instance. The lines appended below keep their
    // plain characters.
    for (char& glyph : text)
        glyph |= HIGHLIGHT;
    return text + "\nYou must use Holvarin v3.1 or above\n(" HOLVARIN_HOMEPAGE_URL
                  ") and set hv_password to the server password\n";
}

// Once a connection is RETRY_SECONDS old it no longer counts, and a request from its address is
// treated as a new one.
const KSocket* FindJustAccepted(NetAddress peer)
{
    for (const KSocket* sock = net_activesockets; sock; sock = sock->next) {
        if (sock->driver == DRIVER_DATAGRAM && sock->addr == peer && net_time - sock->connect_time < RETRY_SECONDS)
            return sock;
    }
    return nullptr;
}

int OwnPort(const KSocket& sock)
{
    return sock.landriver->GetSocketAddr(sock.socket).port;
}

// With hv_password at 0 any request passes. Otherwise msg_badread fails a request that ends before
// the number, whatever value the read returned.
bool ReadPasswordMatches()
{
    const int password = MSG_ReadLong();
    return hv_password.value == 0 || (!msg_badread && password == FloatToInt(hv_password.value));
}

// Each client gets a socket of its own.
KSocket* Accept(const ControlLink& asker, const PeerDescription& peer)
{
    KSocket* sock = NET_NewKSocket();
    if (!sock)
        return Datagram_SendReject(asker, "Server is full.\n");

    // The record is already taken at this point, so it must be given back when no socket opens. No
    // reply goes out then, and the client's next attempt starts afresh.
    const ControlLink link = {asker.lan, asker.lan->OpenSocket(0), asker.peer};
    if (link.socket == os::NO_SOCKET) {
        NET_FreeKSocket(*sock);
        return nullptr;
    }
    Control_Establish(*sock, link, peer);
    // The channel will then take over the port from which the client first sends a well-formed
    // packet.
    sock->adopt_address = peer.ChangesPort();

    ControlMessage reply(CTRL_REP_ACCEPT);
    Control_WriteOwnDescription(reply.Long(OwnPort(*sock)));
    // The answer leaves through the accept socket, not the new one, because the client passes over
    // packets from any address but the one it asked.
    reply.Send(asker);
    return sock;
}

KSocket* AnswerConnect(const ControlLink& asker)
{
    if (MSG_ReadString() != NET_GAME_NAME)
        return nullptr;
    if (MSG_ReadByte() != NET_PROTOCOL_VERSION)
        return Datagram_SendReject(asker, "Incompatible version.\n");
    if (NET_IsBanned(asker.peer))
        return Datagram_SendReject(asker, "You have been banned.\n");

    // A repeated request is told the port of the connection it already has, so it does not use up
    // a second record and socket.
    if (const KSocket* accepted = FindJustAccepted(asker.peer)) {
        ControlMessage(CTRL_REP_ACCEPT).Long(OwnPort(*accepted)).Send(asker);
        return nullptr;
    }

    // A zero blavik_address matches no peer here.
    const bool from_proxy_address = blavik_address && asker.peer.ip == blavik_address;
    // This must be noted before the description is read, while the read position still shows
    // whether anything follows the required fields.
    const bool undescribed = msg_readcount == net_message.cursize;
    PeerDescription peer = Control_ReadDescription();
    if (undescribed && from_proxy_address)
        peer.kind = PEER_BLAVIK;

    const bool trusted_proxy = from_proxy_address && peer.kind == PEER_BLAVIK;
    if (!ReadPasswordMatches() && !trusted_proxy)
        return Datagram_SendReject(asker, PasswordRejection());
    return Accept(asker, peer);
}

} // namespace

KSocket* Datagram_HandleControlRequest(LanDriver& lan)
{
    ControlLink asker = {&lan, lan.CheckNewConnections(), {}};
    if (asker.socket == os::NO_SOCKET)
        return nullptr;

    // Read errors, malformed packets and other codes match no case and go unanswered.
    switch (Control_Read(lan, asker.socket, asker.peer)) {
    case CTRL_REQ_CONNECT: return AnswerConnect(asker);
    case CTRL_REQ_SERVER_INFO: AnswerServerInfo(asker); break;
    case CTRL_REQ_PLAYER_INFO: AnswerPlayerInfo(asker); break;
    case CTRL_REQ_RULE_INFO: AnswerRuleInfo(asker); break;
    case CTRL_REQ_RCON: Rcon_AnswerRequest(asker); break;
    }
    return nullptr;
}

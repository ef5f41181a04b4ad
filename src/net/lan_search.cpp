/*
 * Asks the local network for servers and turns the answers into host cache entries. One call sends
 * at most one request and then takes a limited number of packets, so a search has to call again
 * for answers that come later. Each suitable reply is parsed into a local entry, which reaches the
 * shared hostcache only once it is complete, new and uniquely named.
 */
#include "net/lan_search.h"

#include "foundation/text.h"
#include "net/control.h"
#include "net/search.h"

#include <algorithm>

namespace {

// "alpha" becomes "alpha0", then "alpha1".
void MakeNameUnique(HostCacheEntry& host)
{
    // A final '9' or letter gets a "0" behind it, so "alpha9" becomes "alpha90"; a name that fills
    // its array has its last character raised instead.
    while (NET_FindCachedHost(host.name)) {
        const std::size_t length = std::string_view(host.name).size();
        if (length == 0 || (length < sizeof host.name - 1 && host.name[length - 1] > '8'))
            COM_AppendString(host.name, "0");
        else
            host.name[length - 1]++;
    }
}

bool IsCached(NetAddress address)
{
    const auto hosts = NET_CachedHosts();
    return std::any_of(hosts.begin(), hosts.end(), [&](const HostCacheEntry& host) { return host.addr == address; });
}

void CacheServerInfo(LanDriver& lan, NetAddress sender)
{
    // Only numbers are taken: a name would let any stranger keep us waiting for a look-up.
    HostCacheEntry host = {};
    host.addr = WINS_ParsePartialAddress(MSG_ReadString(), sender).value_or(sender);
    // A repeated answer must stop here, or it would get a new name and a second entry.
    if (IsCached(host.addr))
        return;

    COM_CopyString(host.name, MSG_ReadString());
    COM_CopyString(host.map, MSG_ReadString());
    host.users = MSG_ReadByte();
    host.maxusers = MSG_ReadByte();
    // A server with another protocol version stays in the list, marked: "alpha" becomes "*alpha".
    if (MSG_ReadByte() != NET_PROTOCOL_VERSION)
        COM_CopyString(host.name, COM_FormatTemp("*%s", host.name));
    // One check covers all the reads above, because nothing has been stored yet.
    if (msg_badread)
        return;

    host.driver = net_driverlevel;
    host.ldriver = &lan;
    COM_CopyString(host.cname, WINS_AddrToString(host.addr));
    // This must come before the entry is stored, or the name would clash with itself.
    MakeNameUnique(host);
    hostcache[hostcache_count++] = host;
}

} // namespace

void Datagram_SearchLan(LanDriver& lan, bool broadcast)
{
    // With a full cache no answer could be entered, so none is asked for.
    if (broadcast && hostcache_count < HOSTCACHESIZE) {
        ControlMessage request(CTRL_REQ_SERVER_INFO);
        lan.Broadcast(lan.controlSock, request.String(NET_GAME_NAME).Byte(NET_PROTOCOL_VERSION).Finish());
    }

    const NetAddress own = lan.GetSocketAddr(lan.controlSock);
    // The limit keeps a steady stream of packets from holding the caller here; packets of other
    // kinds count too.
    for (int packets = 0; packets < MAX_PACKETS_PER_CALL; packets++) {
        NetAddress sender;
        const int code = Control_Read(lan, lan.controlSock, sender);
        if (code == CTRL_NOTHING || code == CTRL_READ_ERROR)
            break;

        const bool elsewhere = WINS_AddrCompare(sender, own) == AddressMatch::Different;
        if (code == CTRL_REP_SERVER_INFO && elsewhere && hostcache_count < HOSTCACHESIZE)
            CacheServerInfo(lan, sender);
    }
}

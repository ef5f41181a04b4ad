/*
 * Holds one address and mask pair, which the ban command prints or replaces and against which a
 * connecting peer is checked.
 */
#include "net/ban.h"

#include "foundation/command.h"
#include "foundation/text.h"
#include "host/command_source.h"

namespace {

constexpr std::uint32_t ONE_ADDRESS = 0xffffffff;

std::uint32_t ban_address = 0;
std::uint32_t ban_mask = ONE_ADDRESS;

void PrintBan()
{
    if (ban_address)
        Host_ReplyPrintf("Banning %s [%s]\n", WINS_IpToString(ban_address), WINS_IpToString(ban_mask));
    else
        Host_ReplyPrintf("Banning not active\n");
}

void SetBan()
{
    const bool off = Cmd_Argc() == 2 && COM_EqualNoCase(Cmd_Argv(1), "off");
    const std::optional<std::uint32_t> address = off ? 0 : WINS_ParseIp(Cmd_Argv(1));
    const std::optional<std::uint32_t> mask = Cmd_Argc() == 2 ? ONE_ADDRESS : WINS_ParseIp(Cmd_Argv(2));
    if (Cmd_Argc() > 3 || !address || !mask) {
        Host_ReplyPrintf("BAN ip_address [mask]\n");
        return;
    }
    // Both texts have parsed by now, so a bad mask leaves the earlier ban in force.
    ban_address = *address;
    ban_mask = *mask;
}

} // namespace

bool NET_IsBanned(NetAddress address)
{
    return (address.ip & ban_mask) == ban_address;
}

void NET_Ban_f()
{
    if (!Host_AdmitAdminCommand())
        return;

    if (Cmd_Argc() < 2)
        PrintBan();
    else
        SetBan();
}

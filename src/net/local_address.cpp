/*
 * Chooses one address from a list by either of two rules and reports on the console where there
 * was something to decide. The first rule looks no further than the second entry, while the other
 * ranks up to three entries by their class. Both read entry 0 without a check, hence the need for
 * a list that is not empty.
 */
#include "net/local_address.h"

#include "foundation/console.h"
#include "net/address.h"

#include <algorithm>

std::uint32_t WINS_ChooseFirstAddress(std::span<const std::uint32_t> addresses)
{
    const std::uint32_t first = addresses[0];
    if (WINS_ClassifyAddress(first) != AddressClass::Invalid)
        return first;

    Con_DevPrintf("WINS_GetLocalAddress: ip address #0 (%s) is invalid, checking next ...\n", WINS_IpToString(first));
    // Address #1 is taken without being classified itself.
    if (addresses.size() > 1) {
        Con_DevPrintf("WINS_GetLocalAddress: ip address #1 (%s) found.  Using.\n", WINS_IpToString(addresses[1]));
        return addresses[1];
    }
    Con_DevPrintf("WINS_GetLocalAddress: ip address #1 does not exist\n");
    Con_DevPrintf("WINS_GetLocalAddress: Warning continuing with #0\n");
    Con_Printf("Invalid IP (%s): Is internet/network connected?\n", WINS_IpToString(first));
    return first;
}

std::uint32_t WINS_ChooseBestAddress(std::span<const std::uint32_t> addresses)
{
    constexpr std::size_t CANDIDATES = 3;
    constexpr int BAR_LENGTH = 36;
    // Indexed by the value of AddressClass, whose order also serves as the ranking below.
    constexpr const char* CLASS_LABELS[] = {"unresolvable ", "local network", "internet     "};

    std::uint32_t best = addresses[0];
    if (addresses.size() == 1)
        return best;

    Con_Printf("\nMultiple IPs found\n%s", Con_MakeBarLine(BAR_LENGTH));
    for (std::size_t i = 0; i < std::min(addresses.size(), CANDIDATES); i++) {
        const AddressClass kind = WINS_ClassifyAddress(addresses[i]);
        Con_Printf("ip #%zu: %s %s\n", i, CLASS_LABELS[int(kind)], WINS_IpToString(addresses[i]));
        // Equal classes replace the earlier choice: internet, local, internet gives #2, while
        // local, internet, local gives #1.
        if (kind >= WINS_ClassifyAddress(best))
            best = addresses[i];
    }
    Con_Printf("%s", Con_MakeBarLine(BAR_LENGTH));
    Con_Printf("Using ip %s\n", WINS_IpToString(best));
    Con_Printf("%s", Con_MakeBarLine(BAR_LENGTH));
    return best;
}

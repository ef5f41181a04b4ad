/*
 * Checks the parsing of typed addresses and the choice of one address among several of the
 * machine's own. Both tests are tables that run the functions on text and compare the result as
 * text, without opening a socket.
 */
#include "net/address.h"
#include "net/local_address.h"
#include "support/engine.h"

#include <gtest/gtest.h>

TEST(Address, PartialTextsAreCompletedFromOurOwn)
{
    const NetAddress own = {*WINS_ParseIp("192.168.1.20"), 26000};
    // The given parts replace the last bytes of our own address, so .3.4 keeps 192.168, and a port
    // left out is ours. A part may have at most three digits, which refuses 0001 although its
    // value is 1.
    const struct {
        const char* text;
        const char* address;
    } cases[] = {
        {"7", "192.168.1.7:26000"},
        {".3.4", "192.168.3.4:26000"},
        {"10.0.0.1:27000", "10.0.0.1:27000"},
        {"255.255.255.255", "255.255.255.255:26000"},
        {"1234.1", "refused"},
        {"0001", "refused"},
        {"1.256", "refused"},
        {"1.2.3.4.5", "refused"},
        {"1..2", "refused"},
        {"12x", "refused"},
    };
    for (const auto& [text, expected] : cases) {
        const auto address = WINS_ParsePartialAddress(text, own);
        EXPECT_STREQ(address ? WINS_AddrToString(*address) : "refused", expected) << text;
    }
    // The full parser does not fill in a missing part.
    EXPECT_FALSE(WINS_ParseIp("10.0.1"));
}

TEST(Address, TheOwnAddressIsChosenByClassOrByOrder)
{
    support::BootFoundation();
    const struct {
        std::vector<const char*> addresses;
        const char* best;
        const char* first;
    } cases[] = {
        {{"10.0.0.5", "84.1.2.3"}, "84.1.2.3", "10.0.0.5"},
        {{"84.1.2.3", "85.1.2.3"}, "85.1.2.3", "84.1.2.3"},
        {{"172.32.0.1", "172.31.0.1", "192.168.0.1", "9.9.9.9"}, "172.32.0.1", "172.32.0.1"},
        {{"169.254.1.1", "172.16.0.1", "0.1.2.3"}, "172.16.0.1", "172.16.0.1"},
        {{"169.254.1.1"}, "169.254.1.1", "169.254.1.1"},
    };
    for (const auto& [texts, best, first] : cases) {
        std::vector<uint32_t> addresses;
        addresses.reserve(texts.size());
        for (const char* text : texts)
            addresses.push_back(*WINS_ParseIp(text));
        EXPECT_STREQ(WINS_IpToString(WINS_ChooseBestAddress(addresses)), best);
        EXPECT_STREQ(WINS_IpToString(WINS_ChooseFirstAddress(addresses)), first);
    }
}

/*
 * Turns IPv4 addresses and ports into text and back, and compares and classifies them. An address
 * is one 32-bit number with its first part in the highest byte. ParseDotted reads one to four
 * parts; WINS_ParseIp insists on four, while WINS_ParsePartialAddress takes the leading parts that
 * are left out from its defaults.
 */
#include "net/address.h"

#include "foundation/text.h"

#include <charconv>

namespace {

constexpr int IP_PARTS = 4;
// Refuses long runs of leading zeros, such as 0010, which would otherwise pass as 10.
constexpr int MAX_PART_DIGITS = 3;

struct DottedNumbers {
    std::uint32_t value = 0; // a byte for each, the last one lowest
    int count = 0;
};

// "10.1" gives the value 0x0a01 and a count of 2. Empty text, a dot at the end or a fifth part
// gives nothing.
std::optional<DottedNumbers> ParseDotted(std::string_view text)
{
    DottedNumbers numbers;
    while (numbers.count < IP_PARTS) {
        // Being a byte, it makes from_chars report anything above 255 as an error.
        std::uint8_t part = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), part);
        const auto digits = std::size_t(end - text.data());
        if (error != std::errc() || digits > MAX_PART_DIGITS)
            break;

        numbers.value = numbers.value << 8 | part;
        numbers.count++;
        if (digits == text.size())
            return numbers;
        if (text[digits] != '.')
            break;
        text.remove_prefix(digits + 1);
    }
    return std::nullopt;
}

} // namespace

const char* WINS_IpToString(std::uint32_t ip)
{
    return COM_FormatTemp("%u.%u.%u.%u", ip >> 24, ip >> 16 & 255, ip >> 8 & 255, ip & 255);
}

const char* WINS_AddrToString(NetAddress address)
{
    return COM_FormatTemp("%s:%d", WINS_IpToString(address.ip), address.port);
}

std::optional<std::uint32_t> WINS_ParseIp(const char* text)
{
    const auto numbers = ParseDotted(text);
    if (!numbers || numbers->count != IP_PARTS)
        return std::nullopt;
    return numbers->value;
}

std::optional<NetAddress> WINS_ParsePartialAddress(const char* text, NetAddress defaults)
{
    if (*text == '.')
        text++;
    const std::string_view whole = text;
    const std::size_t colon = whole.find(':');
    const auto numbers = ParseDotted(whole.substr(0, colon));
    if (!numbers)
        return std::nullopt;

    // Ones for the parts that come from the defaults: 0xffff0000 after two parts. The shift is
    // done in 64 bits because four parts shift by 32, which a 32-bit value does not allow.
    const auto kept = std::uint32_t(~std::uint64_t(0) << 8 * numbers->count);
    const int port = colon == whole.npos ? defaults.port : COM_ParseInt(text + colon + 1);
    return NetAddress{(defaults.ip & kept) | numbers->value, std::uint16_t(port)};
}

AddressMatch WINS_AddrCompare(NetAddress a, NetAddress b)
{
    if (a.ip != b.ip)
        return AddressMatch::Different;
    return a.port == b.port ? AddressMatch::Same : AddressMatch::SameMachine;
}

AddressClass WINS_ClassifyAddress(std::uint32_t ip)
{
    constexpr struct {
        std::uint32_t network;
        int bits;
        AddressClass kind;
    } RANGES[] = {
        {0x00000000, 8, AddressClass::Invalid},       // 0.x.x.x
        {0xa9fe0000, 16, AddressClass::Invalid},      // 169.254.x.x, self-assigned
        {0x0a000000, 8, AddressClass::LocalNetwork},  // 10.x.x.x
        {0xac100000, 12, AddressClass::LocalNetwork}, // 172.16.x.x to 172.31.x.x
        {0xc0a80000, 16, AddressClass::LocalNetwork}, // 192.168.x.x
    };
    for (const auto& [network, bits, kind] : RANGES) {
        if ((ip ^ network) >> (32 - bits) == 0)
            return kind;
    }
    return AddressClass::Internet;
}

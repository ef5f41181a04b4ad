/*
 * Tests the protocol that carries messages over UDP: chunks, acknowledgements, resends, stale
 * packets, timeouts and changes of address. Most tests have a bare socket play the other end,
 * which sends handmade packets and compares the replies byte for byte. The last one joins two real
 * connections through a relay that loses, repeats and reorders datagrams. Time is simulated by
 * moving a connection's time stamps back instead of waiting.
 */
#include "fixture.h"
#include "foundation/random.h"
#include "foundation/text.h"
#include "host/clients.h"
#include "net/statistics.h"

#include <gmock/gmock.h>

#include <vector>

namespace {

// LAST_CHUNK is CHUNK with the bit 0x08, which ends a message.
constexpr uint32_t CHUNK = 0x01, ACK = 0x02, LAST_CHUNK = 0x09, UNRELIABLE = 0x10;

// The first word holds the flags above a 16-bit length that counts the 8 bytes of header; the
// second is the sequence number. Packet(ACK, 0) is 00 02 00 08 00 00 00 00. Passing a length of 0
// or more makes the header lie about the size.
std::string Packet(uint32_t flags, uint32_t sequence, const std::string& data = "", int length = -1)
{
    return BigEndian(flags << 16 | (length < 0 ? data.size() + 8 : length)) + BigEndian(sequence) + data;
}

class Channel : public testing::Test {
protected:
    void SetUp() override
    {
        BootNetwork();
        sock = ConnectionTo(peer.Address());
    }

    Received Deliver(const std::string& datagram) { return Deliver(datagram, peer); }
    Received Deliver(const std::string& datagram, const BareSocket& from)
    {
        from.Send(datagram, AddressOf(sock));
        // One call reads past datagrams that it ignores, so its result may belong to a later one.
        return NET_GetMessage(sock);
    }

    BareSocket peer;
    KSocket* sock;
};

// Passes datagrams between two connections, but drops a fifth, repeats a fifth and holds a fifth back.
class BadRelay {
public:
    NetAddress Address() const { return socket_.Address(); }

    // Traffic from a goes to b, and from anywhere else to a. Both ends are connected to the
    // relay's address, so neither sees the other's.
    void Pass(NetAddress a, NetAddress b)
    {
        while (const auto datagram = socket_.Receive()) {
            const NetAddress to = socket_.sender == a ? b : a;
            // Fate 0 is lost, 1 is held back, 2 is sent now and held for a repeat, and 3 and 4 are
            // sent once.
            const int fate = random_.Next() % 5;
            if (fate == 1 || fate == 2)
                held_.emplace_back(*datagram, to);
            if (fate >= 2)
                socket_.Send(*datagram, to);
        }
        // At most one held datagram leaves in a pass, picked at random, so it can arrive behind
        // newer ones.
        if (!held_.empty() && random_.Next() % 3 == 0) {
            const auto chosen = held_.begin() + random_.Next() % held_.size();
            socket_.Send(chosen->first, chosen->second);
            held_.erase(chosen);
        }
    }

private:
    BareSocket socket_;
    RandomGenerator random_{7};
    std::vector<std::pair<std::string, NetAddress>> held_;
};

// The size is also the seed, so a failing message can be made again from its length alone.
std::string NumberedMessage(int size)
{
    RandomGenerator random(size);
    std::string message(size, '\0');
    for (char& byte : message)
        byte = char(random.Next());
    return message;
}

} // namespace

TEST_F(Channel, ALongMessageGoesOutChunkByChunkAndIsResent)
{
    // Exactly 1024 bytes still fit in one chunk; one byte more needs a second.
    const std::string full(1024, 'x');
    SendReliable(sock, full);
    EXPECT_EQ(peer.Receive(), Packet(LAST_CHUNK, 0, full));
    Deliver(Packet(ACK, 0));

    SendReliable(sock, full + "y");
    EXPECT_EQ(peer.Receive(), Packet(CHUNK, 1, full));
    Deliver(Packet(ACK, 0));
    EXPECT_EQ(peer.Receive(), std::nullopt) << "an old acknowledgement releases nothing";
    // Makes the last send look older than the resend wait; the next read then sends the chunk
    // again, under the same sequence number.
    sock->last_send_time -= 1.1;
    NET_GetMessage(sock);
    EXPECT_EQ(peer.Receive(), Packet(CHUNK, 1, full));

    Deliver(Packet(ACK, 1));
    EXPECT_EQ(peer.Receive(), Packet(LAST_CHUNK, 2, "y"));
    // The last chunk is out but not acknowledged, so the channel is still busy.
    EXPECT_FALSE(NET_CanSendMessage(sock));
    Deliver(Packet(ACK, 2));
    EXPECT_TRUE(NET_CanSendMessage(sock));
}

TEST_F(Channel, UnreliableMessagesMayBeLostButNeverComeLate)
{
    EXPECT_EQ(Deliver(Packet(UNRELIABLE, 2, "two")), Received::Unreliable);
    EXPECT_EQ(Deliver(Packet(UNRELIABLE, 5, "five") + "beyond its length"), Received::Unreliable);
    EXPECT_EQ(LastMessage(), "five");
    EXPECT_EQ(Deliver(Packet(UNRELIABLE, 4, "four")), Received::Nothing);
    // Starting at 2 skips 0 and 1, and going from 2 to 5 skips 3 and 4. The late 4 is thrown away
    // without changing the count.
    EXPECT_THAT(support::Run("net_stats\n"), testing::HasSubstr("droppedDatagrams           = 4\n"));
}

TEST_F(Channel, ShortPacketsAreIgnoredAndOverlongOnesEndTheConnection)
{
    // Nothing, less than a header, a length below the header's 8, a length of 0, and a length of
    // 13 where 12 bytes came. The connection survives each, and the sound packet behind them is
    // still read.
    for (const std::string& datagram : {std::string(), std::string(7, '\0'), Packet(UNRELIABLE, 0, "data", 7),
                                        Packet(LAST_CHUNK, 0, "data", 0), Packet(LAST_CHUNK, 0, "data", 13)})
        peer.Send(datagram, AddressOf(sock));
    EXPECT_EQ(Deliver(Packet(LAST_CHUNK, 0, "sound")), Received::Reliable);
    EXPECT_EQ(LastMessage(), "sound");
    EXPECT_EQ(net_stats.short_packet_count, 5u);

    EXPECT_EQ(Deliver(Packet(UNRELIABLE, 0, "", 2000), BareSocket()), Received::Nothing) << "from a stranger";
    // Unlike the 13 above, a length of 2000 is an error in itself, but only when it comes from the
    // peer.
    EXPECT_EQ(Deliver(Packet(UNRELIABLE, 0, "", 2000)), Received::Error);
    EXPECT_THAT(support::TakeOutput(), testing::EndsWith("Invalid length\n"));
}

TEST_F(Channel, AMessageThatOutgrowsItsBufferEndsTheConnection)
{
    // Eight chunks make 8192 bytes, which still fit; the ninth adds one byte too many.
    for (int sequence = 0; sequence < 8; sequence++)
        ASSERT_EQ(Deliver(Packet(CHUNK, sequence, std::string(1024, 'x'))), Received::Nothing);
    EXPECT_EQ(Deliver(Packet(LAST_CHUNK, 8, "x")), Received::Error);
}

TEST_F(Channel, APeerMayMoveToAnotherPortOnceButNotToAnotherMachine)
{
    const BareSocket other_machine(os::IP_LOOPBACK + 1), other_port;
    sock->adopt_address = true;

    EXPECT_EQ(Deliver(Packet(UNRELIABLE, 0), other_machine), Received::Nothing);
    // The first packet from a new port of the same machine moves the connection there. After that
    // the old port is a stranger, and its next packet is ignored.
    EXPECT_EQ(Deliver(Packet(UNRELIABLE, 0), other_port), Received::Unreliable);
    EXPECT_STREQ(sock->address, WINS_AddrToString(other_port.Address()));
    EXPECT_EQ(Deliver(Packet(UNRELIABLE, 1), peer), Received::Nothing);
}

TEST_F(Channel, SilenceClosesAConnectionSoonerBeforeItsClientHasAName)
{
    sv.active = true;
    host_client = svs.clients;
    host_client->netconnection = sock;
    COM_CopyString(host_client->name, "ann");
    sock->last_message_time -= 100;
    EXPECT_EQ(NET_GetMessage(sock), Received::Nothing);

    // The same 100 seconds of silence are too long under this name.
    COM_CopyString(host_client->name, "unconnected");
    EXPECT_EQ(NET_GetMessage(sock), Received::Error);
    EXPECT_TRUE(sock->disconnected);

    COM_CopyString(host_client->name, "ann");
    // The error disconnected the old socket, so the longer limit needs a new one.
    sock = ConnectionTo(peer.Address());
    sock->last_message_time -= 301;
    EXPECT_EQ(NET_GetMessage(sock), Received::Error);
}

TEST_F(Channel, SendingToAllCountsTheClientsThatDoNotAcknowledge)
{
    BareSocket silent;
    // Slot 1 stays inactive, so the loop over the clients has to step across a gap.
    svs.clients[0].netconnection = sock;
    svs.clients[2].netconnection = ConnectionTo(silent.Address());
    svs.clients[0].active = svs.clients[2].active = true;
    peer.Send(Packet(ACK, 0), AddressOf(sock)); // read only once the message has gone

    std::string text = "all";
    EXPECT_EQ(NET_SendToAll(MessageOver(text), 1), 1);
    EXPECT_EQ(peer.Receive(), Packet(LAST_CHUNK, 0, "all"));
    EXPECT_EQ(silent.Receive(), Packet(LAST_CHUNK, 0, "all"));
}

TEST_F(Channel, ReliableMessagesArriveWholeOnceAndInOrderThroughABadRelay)
{
    std::vector<std::string> messages;
    for (int size = 1; size < NET_MAXMESSAGE; size += 97)
        messages.push_back(NumberedMessage(size));
    // Sizes on both sides of each chunk boundary, where a wrong split or end mark would show.
    for (int size = 1024; size <= NET_MAXMESSAGE; size += 1024)
        messages.insert(messages.end(), {NumberedMessage(size - 1), NumberedMessage(size)});

    BadRelay relay;
    struct End {
        KSocket* sock;
        size_t sent = 0;
        std::vector<std::string> received = {};
    } ends[] = {{ConnectionTo(relay.Address())}, {ConnectionTo(relay.Address())}};

    for (int turn = 0; turn < 20000; turn++) {
        for (End& end : ends) {
            if (end.sent < messages.size() && NET_CanSendMessage(end.sock))
                SendReliable(end.sock, messages[end.sent++]);
            end.sock->last_send_time -= 0.3; // so that resends do not take real seconds
            // No unreliable messages are sent here, so another result means that nothing is
            // waiting or that the connection has failed.
            while (NET_GetMessage(end.sock) == Received::Reliable)
                end.received.push_back(LastMessage());
        }
        relay.Pass(AddressOf(ends[0].sock), AddressOf(ends[1].sock));
    }

    for (const End& end : ends)
        EXPECT_TRUE(end.received == messages) << end.received.size() << " of " << messages.size();
    // Shows that the relay really did harm; without losses and repeats the comparison above would
    // prove little.
    EXPECT_GT(net_stats.packets_resent, 100u);
    EXPECT_GT(net_stats.received_duplicate_count, 100u);
}

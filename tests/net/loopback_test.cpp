/*
 * Tests the connection between a client and a server in the same process, which passes messages
 * through a queue in memory. The fixture connects to "local" and then accepts on the server's
 * side; each test sends at one end and reads at the other.
 */
#include "fixture.h"

#include <gtest/gtest.h>

class Loopback : public testing::Test {
protected:
    void SetUp() override
    {
        BootNetwork();
        client = NET_Connect("local");
        server = NET_CheckNewConnections();
        ASSERT_TRUE(client && server);
    }

    KSocket* client;
    KSocket* server;
};

TEST_F(Loopback, MessagesKeepTheirOrderAndOneReliableIsInFlight)
{
    SendUnreliable(client, "a");
    SendReliable(client, "thirteen long");
    SendUnreliable(client, "");

    EXPECT_EQ(NET_GetMessage(server), Received::Unreliable);
    EXPECT_EQ(LastMessage(), "a");
    // The channel is busy from the send until the other end has read the message.
    EXPECT_FALSE(NET_CanSendMessage(client));
    EXPECT_EQ(NET_GetMessage(server), Received::Reliable);
    EXPECT_EQ(LastMessage(), "thirteen long");
    EXPECT_TRUE(NET_CanSendMessage(client));
    EXPECT_EQ(NET_GetMessage(server), Received::Unreliable);

    // Silence does not close a loopback connection, however long.
    server->last_message_time -= 1000;
    EXPECT_EQ(NET_GetMessage(server), Received::Nothing);
}

TEST_F(Loopback, AFullQueueLosesOnlyUnreliableMessages)
{
    ASSERT_EQ(SendUnreliable(server, std::string(8177, 'x')), Sent::Ok); // takes 8184 bytes
    // Each message takes 4 bytes more than its text, rounded up to a multiple of 4. Five letters
    // need 12, and 8184 + 12 is over 8192; four need 8 and fit exactly.
    EXPECT_EQ(SendUnreliable(server, "12345"), Sent::Dropped);
    EXPECT_EQ(SendUnreliable(server, "1234"), Sent::Ok);

    // A reliable message pushes out the waiting unreliable ones, as the client's first read below
    // shows. It takes 8004 bytes, and 204 more make 8208, which is fatal.
    EXPECT_EQ(SendReliable(server, std::string(8000, 'x')), Sent::Ok);
    EXPECT_EQ(support::FatalErrorOf([&] { SendReliable(server, std::string(200, 'x')); }),
              "Loop_SendMessage: overflow\n");
    EXPECT_EQ(NET_GetMessage(client), Received::Reliable);
}

TEST_F(Loopback, ClosingOneEndBreaksTheOther)
{
    NET_Close(client);
    EXPECT_EQ(SendReliable(server, "x"), Sent::Error);
    EXPECT_FALSE(NET_CanSendMessage(server));
    EXPECT_EQ(NET_GetMessage(client), Received::Error);
    NET_Close(server);

    // The name must match in case.
    EXPECT_EQ(NET_Connect("LOCAL"), nullptr);
    NET_Close(NET_Connect("local"));
    EXPECT_EQ(NET_CheckNewConnections(), nullptr) << "the client gave up first";
}

/*
 * Pins the byte layout of network messages and the exact results of the checksum and math helpers.
 * The message tests write through the global net_message into a fixed buffer, then call
 * MSG_BeginReading before the first read. Most expectations are exact bytes or floats, so a change
 * in rounding or byte order fails here.
 */
#include "foundation/crc.h"
#include "foundation/math.h"
#include "foundation/message.h"
#include "support/engine.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

class Message : public testing::Test {
protected:
    void SetUp() override { net_message = SZ_Over(storage_); }
    // Widened to int so that bytes compare with plain numbers such as 0xfe.
    static std::vector<int> Written() { return {net_message.data, net_message.data + net_message.cursize}; }

private:
    uint8_t storage_[4096]{};
};

TEST_F(Message, FieldsHaveTheirWireForm)
{
    MSG_WriteShort(net_message, -2);
    MSG_WriteLong(net_message, 0x01020304);
    MSG_WriteFloat(net_message, 1);
    // Coordinates travel as eighths in a short: -10.99 * 8 = -87.92 is cut to -87, or 0xffa9, and
    // reads back as -87 / 8 = -10.875.
    MSG_WriteCoord(net_message, -10.99f);
    // An angle is one byte of 256 steps, cut and wrapped: -90 gives -64, stored as 192. Reading
    // treats the byte as signed, so 255 comes back as -1 step, or -1.40625 degrees. NAN has to
    // become 0.
    for (const float degrees : {359.9f, -90.0f, 90.7f, NAN})
        MSG_WriteAngle(net_message, degrees);
    // 180 degrees is step 32768 of 65536. As a signed short that is -32768, hence -180 on reading.
    MSG_WriteAngle16(net_message, 180);
    EXPECT_THAT(Written(), ElementsAre(0xfe, 0xff, 4, 3, 2, 1, 0, 0, 0x80, 0x3f, 0xa9, 0xff, 255, 192, 64, 0, 0, 0x80));

    MSG_BeginReading();
    EXPECT_EQ(MSG_ReadShort(), -2);
    EXPECT_EQ(MSG_ReadLong(), 0x01020304);
    EXPECT_EQ(MSG_ReadFloat(), 1);
    EXPECT_EQ(MSG_ReadCoord(), -10.875f);
    for (const float degrees : {-1.40625f, -90.0f, 90.0f, 0.0f})
        EXPECT_EQ(MSG_ReadAngle(), degrees);
    EXPECT_EQ(MSG_ReadAngle16(), -180);
    EXPECT_FALSE(msg_badread);
}

TEST_F(Message, AReadPastTheEndConsumesNothing)
{
    SZ_Write(net_message, "abc", 3);
    MSG_BeginReading();
    EXPECT_EQ(MSG_ReadLong(), -1);
    EXPECT_TRUE(msg_badread);
    // The long needed four bytes and found three. The position has not moved, so 'a' is still
    // next.
    EXPECT_EQ(MSG_ReadByte(), 'a');
}

TEST_F(Message, StringsJoinAndEnd)
{
    SZ_Print(net_message, "ab");
    SZ_Print(net_message, "cd\xff");
    // Each SZ_Print writes over the zero left by the one before. Reading stops at the 0xff as it
    // would at a zero, and the long run is handed out in pieces of at most 2047, losing nothing:
    // 2047 + 953 = 3000.
    SZ_Print(net_message, std::string(3000, 'x').c_str());

    MSG_BeginReading();
    EXPECT_STREQ(MSG_ReadString(), "abcd");
    EXPECT_EQ(MSG_ReadString(), std::string(2047, 'x'));
    EXPECT_EQ(MSG_ReadString(), std::string(953, 'x'));
}

TEST_F(Message, OverflowIsFatalUnlessAllowed)
{
    support::BootFoundation();
    uint8_t storage[8];
    Sizebuf buffer = SZ_Over(storage);
    const auto reserve = [&](int length) { return support::FatalErrorOf([&] { SZ_GetSpace(buffer, length); }); };

    EXPECT_EQ(reserve(6), "");
    EXPECT_EQ(reserve(5), "SZ_GetSpace: overflow without allowoverflow set");
    buffer.allowoverflow = true;
    EXPECT_EQ(reserve(10), "SZ_GetSpace: 10 is > full buffer size");
    // With 6 of 8 bytes used, 5 more don't fit. The buffer now starts over, leaving a size of 5
    // and the overflowed flag, where a request larger than the whole buffer stays fatal.
    EXPECT_EQ(reserve(5), "");
    EXPECT_TRUE(buffer.overflowed);
    EXPECT_EQ(buffer.cursize, 5);
}

TEST(Crc, MatchesThePublishedCheckValue)
{
    const uint8_t digits[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    EXPECT_EQ(CRC_Block(digits), 0x29b1);
    EXPECT_EQ(CRC_Block({}), 0xffff);
}

TEST(Math, Angles)
{
    EXPECT_EQ(WrapAngle(-90), 270);
    EXPECT_EQ(WrapAngle(360), 0);
    // Angles are cut to steps of 360 / 65536 degrees: 725.3 is step 132036, which wraps to 964,
    // and 964 * 360 / 65536 = 5.29541015625.
    EXPECT_EQ(WrapAngle(725.3f), 5.29541015625f);

    const Axes axes = AnglesToVectors({30, 90, 90});
    EXPECT_LT(VectorLength(axes.forward - Vector3{0, 0.8660254f, -0.5f}), 1e-6);
    EXPECT_LT(VectorLength(axes.right - Vector3{0, -0.5f, -0.8660254f}), 1e-6);
    EXPECT_LT(VectorLength(axes.up - Vector3{1, 0, 0}), 1e-6);
}

TEST(Math, BoxSides)
{
    const Plane plane{{0.7071f, -0.7071f, 0}, 0, PLANE_NON_AXIAL, 2};
    EXPECT_EQ(BoxOnPlaneSide({-1, -1, -1}, {1, 1, 1}, plane), SIDE_BOTH);
    // The sign follows x - y. This box has its least value at x = 2, y = 1, still above 0; the
    // next has its greatest at x = 1, y = 2, below 0.
    EXPECT_EQ(BoxOnPlaneSide({2, 0, 0}, {3, 1, 1}, plane), SIDE_FRONT);
    EXPECT_EQ(BoxOnPlaneSide({0, 2, 0}, {1, 3, 1}, plane), SIDE_BACK);
}

TEST(Math, EveryFloatBecomesAnInteger)
{
    EXPECT_EQ(FloatToInt(-2.9), -2);
    EXPECT_EQ(FloatToInt(NAN), 0);
    // Values out of range stop at the nearest limit, since a plain cast of them is undefined in
    // C++.
    EXPECT_EQ(FloatToInt(1e30), INT32_MAX);
    EXPECT_EQ(FloatToInt(-INFINITY), INT32_MIN);
}

} // namespace

/*
 * Packs values into byte buffers and unpacks them from net_message. Writes reserve their bytes
 * through SZ_GetSpace, which alone decides what happens when a buffer is full. Reads advance
 * msg_readcount, so MSG_BeginReading must be called before each new message is parsed. As -1 can
 * also be a genuine value, msg_badread is what tells a failed read; it stays set until the next
 * MSG_BeginReading.
 */
#include "foundation/message.h"

#include "foundation/console.h"
#include "foundation/math.h"
#include "foundation/memory.h"

#include <algorithm>
#include <bit>
#include <cstring>

Sizebuf net_message;
int msg_readcount;
bool msg_badread;

namespace {

constexpr int MIN_SIZEBUF = 256;
constexpr int COORD_STEPS = 8; // to a unit

// Sends the low `width` bytes and drops the higher bits without notice: 0x1234 with width 2
// becomes 0x34, 0x12.
void WriteLittleEndian(Sizebuf& buffer, uint32_t value, int width)
{
    uint8_t* out = SZ_GetSpace(buffer, width);
    for (int i = 0; i < width; i++)
        out[i] = uint8_t(value >> (8 * i));
}

// The fraction of a degree is dropped before scaling; peers rely on the resulting steps.
int ScaleAngle(float degrees, int steps_to_a_turn)
{
    // The product needs 64 bits, since 65536 steps times a large angle exceeds an int. With 256
    // steps, 90 degrees gives 64 and 450 gives 320 % 256, again 64. For -90 the result is -64,
    // which goes out as the byte 192.
    return int(int64_t(FloatToInt(degrees)) * steps_to_a_turn / 360 % steps_to_a_turn);
}

bool CanRead(int width)
{
    if (msg_readcount + width <= net_message.cursize)
        return true;
    msg_badread = true;
    return false;
}

template <typename Integer>
int ReadLittleEndian()
{
    if (!CanRead(sizeof(Integer)))
        return -1;
    uint32_t value = 0;
    for (size_t i = 0; i < sizeof(Integer); i++)
        value |= uint32_t(net_message.data[msg_readcount++]) << (8 * i);
    // The cast sets the sign: a byte 0xFF reads as -1 through int8_t and as 255 through uint8_t.
    return Integer(value);
}

} // namespace

void SZ_Alloc(Sizebuf& buffer, int size)
{
    buffer.maxsize = std::max(size, MIN_SIZEBUF);
    buffer.data = Hunk_AllocArray<uint8_t>(buffer.maxsize, "sizebuf").data();
    buffer.cursize = 0;
}

void SZ_Clear(Sizebuf& buffer)
{
    buffer.cursize = 0;
}

uint8_t* SZ_GetSpace(Sizebuf& buffer, int length)
{
    // With 250 of 256 bytes used, a request for 10 empties an overflowing buffer and returns its
    // start, so the old contents are lost and the new write is kept. A length above maxsize would
    // not fit even then, and is fatal.
    if (length > buffer.room()) {
        if (!buffer.allowoverflow)
            Sys_Error("SZ_GetSpace: overflow without allowoverflow set");
        if (length > buffer.maxsize)
            Sys_Error("SZ_GetSpace: %i is > full buffer size", length);
        buffer.overflowed = true;
        Con_Printf("SZ_GetSpace: overflow");
        SZ_Clear(buffer);
    }
    buffer.cursize += length;
    return buffer.data + buffer.cursize - length;
}

void SZ_Write(Sizebuf& buffer, const void* data, int length)
{
    std::copy_n(static_cast<const uint8_t*>(data), length, SZ_GetSpace(buffer, length));
}

void SZ_Write(Sizebuf& buffer, std::span<const uint8_t> bytes)
{
    SZ_Write(buffer, bytes.data(), int(bytes.size()));
}

void SZ_Print(Sizebuf& buffer, const char* text)
{
    // Drops the old terminator so that the texts join: "ab" followed by "cd" is stored as "abcd"
    // with a single NUL.
    if (buffer.cursize > 0 && buffer.data[buffer.cursize - 1] == '\0')
        buffer.cursize--;
    MSG_WriteString(buffer, text);
}

void MSG_WriteByte(Sizebuf& buffer, int value)
{
    WriteLittleEndian(buffer, value, 1);
}

void MSG_WriteShort(Sizebuf& buffer, int value)
{
    WriteLittleEndian(buffer, value, 2);
}

void MSG_WriteLong(Sizebuf& buffer, int value)
{
    WriteLittleEndian(buffer, value, 4);
}

void MSG_WriteFloat(Sizebuf& buffer, float value)
{
    WriteLittleEndian(buffer, std::bit_cast<uint32_t>(value), 4);
}

void MSG_WriteString(Sizebuf& buffer, const char* text)
{
    if (!text)
        text = "";
    SZ_Write(buffer, text, int(std::strlen(text)) + 1);
}

// Eighths of a unit in 16 bits cover -4096 to 4095.875; 10.5 travels as 84.
void MSG_WriteCoord(Sizebuf& buffer, float coordinate)
{
    MSG_WriteShort(buffer, FloatToInt(coordinate * COORD_STEPS));
}

void MSG_WritePosition(Sizebuf& buffer, const Vector3& position)
{
    for (int axis = 0; axis < 3; axis++)
        MSG_WriteCoord(buffer, position[axis]);
}

void MSG_WriteAngle(Sizebuf& buffer, float degrees)
{
    MSG_WriteByte(buffer, ScaleAngle(degrees, 256));
}

void MSG_WriteAngle16(Sizebuf& buffer, float degrees)
{
    MSG_WriteShort(buffer, ScaleAngle(degrees, 65536));
}

void MSG_BeginReading()
{
    msg_readcount = 0;
    msg_badread = false;
}

int MSG_ReadChar()
{
    return ReadLittleEndian<int8_t>();
}

int MSG_ReadByte()
{
    return ReadLittleEndian<uint8_t>();
}

// Does not advance, but at the end of the message it sets msg_badread like a real read.
int MSG_PeekByte()
{
    return CanRead(1) ? net_message.data[msg_readcount] : -1;
}

int MSG_ReadShort()
{
    return ReadLittleEndian<int16_t>();
}

int MSG_ReadLong()
{
    return ReadLittleEndian<int32_t>();
}

float MSG_ReadFloat()
{
    // Checked here first because the -1 of a failed MSG_ReadLong, taken as float bits, would be a
    // NaN.
    return CanRead(4) ? std::bit_cast<float>(MSG_ReadLong()) : -1;
}

const char* MSG_ReadString()
{
    static char text[2048];

    size_t length = 0;
    while (length < sizeof text - 1) {
        const int c = MSG_ReadChar();
        if (c == 0 || c == -1) // a byte 255 ends the string like the end of the message
            break;
        text[length++] = char(c);
    }
    text[length] = '\0';
    return text;
}

float MSG_ReadCoord()
{
    return float(MSG_ReadShort()) / COORD_STEPS;
}

Vector3 MSG_ReadPosition()
{
    // Braces guarantee evaluation from left to right, which keeps the axes in the order they were
    // written; function arguments in parentheses would not.
    return {MSG_ReadCoord(), MSG_ReadCoord(), MSG_ReadCoord()};
}

float MSG_ReadAngle()
{
    // The signed byte puts the result between -180 and just under 180: 64 reads as 90 degrees, and
    // 192 as -90.
    return float(MSG_ReadChar()) * (360.0f / 256);
}

float MSG_ReadAngle16()
{
    return float(MSG_ReadShort()) * (360.0f / 65536);
}

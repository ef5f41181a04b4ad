// Message buffers, and the field types that the game protocol is made of. All fields are little-endian.
#pragma once

#include "foundation/math.h"

#include <cstdint>
#include <span>

struct Sizebuf {
    bool allowoverflow = false; // running out of room empties the buffer instead of ending the program
    bool overflowed = false;    // ... and sets this, which only the owner clears
    uint8_t* data = nullptr;
    int maxsize = 0;
    int cursize = 0;

    std::span<const uint8_t> contents() const { return {data, size_t(cursize)}; }
    int room() const { return maxsize - cursize; }
};

// An empty buffer in the caller's storage.
inline Sizebuf SZ_Over(std::span<uint8_t> storage)
{
    return {.data = storage.data(), .maxsize = int(storage.size())};
}

void SZ_Alloc(Sizebuf& buffer, int size); // storage from the hunk
void SZ_Clear(Sizebuf& buffer);
uint8_t* SZ_GetSpace(Sizebuf& buffer, int length);
void SZ_Write(Sizebuf& buffer, const void* data, int length);
void SZ_Write(Sizebuf& buffer, std::span<const uint8_t> bytes);
void SZ_Print(Sizebuf& buffer, const char* text); // continues a string that ends the buffer

void MSG_WriteByte(Sizebuf& buffer, int value);
void MSG_WriteShort(Sizebuf& buffer, int value);
void MSG_WriteLong(Sizebuf& buffer, int value);
void MSG_WriteFloat(Sizebuf& buffer, float value);
void MSG_WriteString(Sizebuf& buffer, const char* text);
void MSG_WriteCoord(Sizebuf& buffer, float coordinate);
void MSG_WritePosition(Sizebuf& buffer, const Vector3& position); // three coordinates
void MSG_WriteAngle(Sizebuf& buffer, float degrees);
void MSG_WriteAngle16(Sizebuf& buffer, float degrees);

// The message being parsed; the network layer gives it its storage.
extern Sizebuf net_message;
extern int msg_readcount;
extern bool msg_badread;

// A read past the end does not advance, sets `msg_badread` and reads as -1.
void MSG_BeginReading();
int MSG_ReadChar();
int MSG_ReadByte();
int MSG_PeekByte();
int MSG_ReadShort();
int MSG_ReadLong();
float MSG_ReadFloat();
const char* MSG_ReadString(); // valid until the next call
float MSG_ReadCoord();
Vector3 MSG_ReadPosition();
float MSG_ReadAngle();
float MSG_ReadAngle16();

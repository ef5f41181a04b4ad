// The bounds-checked little-endian reader through which bytes from outside are parsed.
#pragma once

#include "foundation/math.h"

#include <bit>
#include <cstdint>
#include <span>
#include <string_view>

// A read or seek outside the bytes yields zeros or nothing and marks the reader as failed, for good: a parser reads a
// whole record and then asks once.
class ByteReader {
public:
    ByteReader() = default;
    explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    bool Failed() const { return failed_; }
    int64_t Size() const { return int64_t(bytes_.size()); }
    int64_t Position() const { return position_; }
    int64_t Remaining() const { return Size() - position_; }

    bool Contains(int64_t offset, int64_t length) const
    {
        return offset >= 0 && length >= 0 && offset <= Size() && length <= Size() - offset;
    }

    // A reader of its own for a range of the bytes; one that has failed when the range is not inside them.
    ByteReader Slice(int64_t offset, int64_t length) const
    {
        ByteReader slice;
        if (Contains(offset, length))
            slice.bytes_ = bytes_.subspan(size_t(offset), size_t(length));
        else
            slice.failed_ = true;
        return slice;
    }

    void Seek(int64_t offset)
    {
        if (Contains(offset, 0))
            position_ = offset;
        else
            failed_ = true;
    }

    std::span<const uint8_t> Bytes(int64_t count)
    {
        if (!Contains(position_, count)) {
            failed_ = true;
            return {};
        }
        position_ += count;
        return bytes_.subspan(size_t(position_ - count), size_t(count));
    }

    void Skip(int64_t count) { Bytes(count); }

    // A text field of a fixed width, up to its first NUL if it has one.
    std::string_view Text(int64_t width)
    {
        const auto field = Bytes(width);
        const std::string_view text(reinterpret_cast<const char*>(field.data()), field.size());
        return text.substr(0, text.find('\0'));
    }

    uint8_t U8() { return uint8_t(Unsigned(1)); }
    uint16_t U16() { return uint16_t(Unsigned(2)); }
    int16_t I16() { return int16_t(Unsigned(2)); }
    uint32_t U32() { return Unsigned(4); }
    int32_t I32() { return int32_t(Unsigned(4)); }
    float Float() { return std::bit_cast<float>(Unsigned(4)); }
    Vector3 Vector() { return {Float(), Float(), Float()}; }

private:
    uint32_t Unsigned(int width)
    {
        uint32_t value = 0;
        int shift = 0;
        for (const uint32_t byte : Bytes(width)) {
            value |= byte << shift;
            shift += 8;
        }
        return value;
    }

    std::span<const uint8_t> bytes_;
    int64_t position_ = 0;
    bool failed_ = false;
};

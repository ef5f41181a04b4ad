// Little-endian byte buffers: what every writer of this library produces.
#pragma once

#include "foundation/math.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gamedata {

using Bytes = std::vector<std::uint8_t>;

// Appends fields to a buffer; calls chain. Input that a format cannot hold throws a std::exception, here and in all
// the writers built on this one.
class ByteWriter {
public:
    ByteWriter& Byte(int value);
    ByteWriter& Short(int value);
    ByteWriter& Long(std::int64_t value);
    ByteWriter& Float(float value);
    ByteWriter& Vector(const Vector3& value);
    ByteWriter& Text(std::string_view text);                    // without a terminator
    ByteWriter& Name(std::string_view name, std::size_t width); // filled with NULs to the width
    ByteWriter& Append(std::span<const std::uint8_t> data);
    ByteWriter& Align(std::size_t multiple);

    int size() const { return int(bytes.size()); }

    Bytes bytes;
};

Bytes ToBytes(std::string_view text);

// Access to single fields of a finished file, with which a test damages a sound one.
std::int32_t LongAt(const Bytes& file, std::size_t offset);
void PatchLong(Bytes& file, std::size_t offset, std::int32_t value);
void PatchShort(Bytes& file, std::size_t offset, int value);

// Creates the folders on the way. The file appears whole or not at all.
void WriteFile(const std::string& path, const Bytes& data);

} // namespace gamedata

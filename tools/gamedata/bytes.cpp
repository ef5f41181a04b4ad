/*
 * Builds binary files in memory, low byte first, and reads, patches and saves them. The larger
 * writers are made of smaller ones, down to Byte, and return the writer so that calls can be
 * chained.
 */
#include "gamedata/bytes.h"

#include <bit>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace gamedata {

ByteWriter& ByteWriter::Byte(int value)
{
    bytes.push_back(std::uint8_t(value));
    return *this;
}

// Takes signed and unsigned values alike, so -1 and 65535 both give FF FF, while 70000 throws.
ByteWriter& ByteWriter::Short(int value)
{
    if (value < INT16_MIN || value > UINT16_MAX)
        throw std::out_of_range(std::to_string(value) + " does not fit 16 bits");
    return Byte(value).Byte(value >> 8);
}

// Each half is masked to 0 to 65535, so the check in Short never fails. The 64-bit parameter also
// admits unsigned 32-bit values, as Float passes; higher bits are dropped.
ByteWriter& ByteWriter::Long(std::int64_t value)
{
    return Short(int(value & 0xffff)).Short(int(value >> 16 & 0xffff));
}

ByteWriter& ByteWriter::Float(float value)
{
    return Long(std::bit_cast<std::uint32_t>(value));
}

ByteWriter& ByteWriter::Vector(const Vector3& value)
{
    return Float(value.x).Float(value.y).Float(value.z);
}

ByteWriter& ByteWriter::Text(std::string_view text)
{
    for (const char letter : text)
        Byte(letter);
    return *this;
}

// The name must be shorter than the field, which leaves at least one zero after it.
ByteWriter& ByteWriter::Name(std::string_view name, std::size_t width)
{
    if (name.size() >= width)
        throw std::length_error("name too long: " + std::string(name));
    return Text(name).Append(Bytes(width - name.size()));
}

ByteWriter& ByteWriter::Append(std::span<const std::uint8_t> data)
{
    bytes.insert(bytes.end(), data.begin(), data.end());
    return *this;
}

// Adds nothing when the size already fits. The multiple must not be zero.
ByteWriter& ByteWriter::Align(std::size_t multiple)
{
    while (bytes.size() % multiple != 0)
        Byte(0);
    return *this;
}

Bytes ToBytes(std::string_view text)
{
    return {text.begin(), text.end()};
}

std::int32_t LongAt(const Bytes& file, std::size_t offset)
{
    // Unsigned, so that the top byte can be shifted into bit 31.
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= std::uint32_t(file.at(offset + i)) << 8 * i;
    return std::int32_t(value);
}

// Overwrites in place and keeps the low 16 bits without the range check of Short, which PatchLong
// relies on.
void PatchShort(Bytes& file, std::size_t offset, int value)
{
    file.at(offset) = std::uint8_t(value);
    file.at(offset + 1) = std::uint8_t(value >> 8);
}

void PatchLong(Bytes& file, std::size_t offset, std::int32_t value)
{
    PatchShort(file, offset, value);
    PatchShort(file, offset + 2, value >> 16);
}

void WriteFile(const std::string& path, const Bytes& data)
{
    // A bare file name has no parent path until it is made absolute.
    std::filesystem::create_directories(std::filesystem::absolute(path).parent_path());

    const std::string unfinished = path + ".part";
    std::ofstream file(unfinished, std::ios::binary);
    file.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
    // Closing flushes what is buffered, so the check after it also catches late write errors. The
    // rename comes last, so a failed write leaves an existing file at the path as it was.
    file.close();
    if (!file)
        throw std::runtime_error("cannot write " + path);
    std::filesystem::rename(unfinished, path);
}

} // namespace gamedata

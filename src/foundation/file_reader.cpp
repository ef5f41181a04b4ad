/*
 * Presents a byte range of an open file as a stream with its own positions, counted from the start
 * of the range. Reads are cut at the range's end, so bytes behind a pack member never show.
 */
#include "foundation/file_reader.h"

#include <algorithm>
#include <cstdint>

FileReader::FileReader(os::File file, long start, int length)
    : file_(std::move(file)), start_(start), length_(file_ ? length : 0)
{
    Seek(0);
}

void FileReader::Seek(int position)
{
    position_ = std::clamp(position, 0, length_);
    if (file_)
        std::fseek(file_.get(), start_ + position_, SEEK_SET);
}

int FileReader::Read(void* destination, int count)
{
    count = std::min(count, length_ - position_);
    if (count <= 0)
        return 0;
    const int got = int(std::fread(destination, 1, count, file_.get()));
    position_ += got;
    return got;
}

int FileReader::ReadByte()
{
    uint8_t byte = 0;
    return Read(&byte, 1) == 1 ? byte : -1;
}

bool FileReader::ReadLine(std::span<char> line)
{
    int c = ReadByte();
    if (c < 0)
        return false;

    size_t length = 0;
    // Characters that do not fit are still consumed, so the next call starts on the next line:
    // four chars of room turn "hello" into "hel".
    for (; c >= 0 && c != '\n'; c = ReadByte()) {
        if (length + 1 < line.size())
            line[length++] = char(c);
    }
    if (length > 0 && line[length - 1] == '\r')
        length--;
    line[length] = '\0';
    return true;
}

// A file of the game data opened as a stream. A pack member reads like a file of its own, and ends where it ends.
#pragma once

#include "os/files.h"

#include <span>

class FileReader {
public:
    FileReader() = default;
    // The `length` bytes of the file from `start` on.
    FileReader(os::File file, long start, int length);

    explicit operator bool() const { return file_ != nullptr; }
    void Close() { *this = {}; }

    int Length() const { return length_; }
    int Tell() const { return position_; }
    void Seek(int position);

    int Read(void* destination, int count); // returns the number of bytes read
    int ReadByte();                         // -1 at the end

    // The next line without its LF or CR LF, cut to fit; false at the end.
    bool ReadLine(std::span<char> line);

private:
    os::File file_;
    long start_ = 0;
    int length_ = 0;
    int position_ = 0;
};

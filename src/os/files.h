// Files and folders. Where a name does not exist as written, one that differs only in case is taken: of several such
// names in one folder, the first that the folder lists.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <span>
#include <string>

namespace os {

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<FILE, FileCloser>;

// Each returns null on failure, with errno set. A folder or a device is not a file to read.
File OpenForReading(const char* path);
File OpenForWriting(const char* path);
File OpenForAppending(const char* path);
File CreateNewFile(const char* path); // fails when it exists

// Closes a file that was written; false when any write to it failed.
bool FinishWriting(File file);

void MakeFolder(const char* path);
bool RemoveFile(const char* path);
bool RenameToNewFile(const char* from, const char* to); // fails when `to` exists

// Reads a file from the start through the caller's buffer, and asks nothing of the heap, so that a file can be read
// again in every frame.
class FileStream {
public:
    // Fails as OpenForReading does.
    FileStream(const char* path, std::span<char> buffer);
    ~FileStream();
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    explicit operator bool() const { return descriptor_ >= 0; }

    // The next byte, or -1 at the end of the file or once a read has failed.
    int Get() { return position_ < end_ || Refill() ? static_cast<unsigned char>(buffer_[position_++]) : -1; }

private:
    bool Refill();

    int descriptor_ = -1;
    std::span<char> buffer_;
    size_t position_ = 0;
    size_t end_ = 0;
};

// Writes a file's next version beside it. Whatever happens, the path holds the old file or the whole new one.
class FileReplacement {
public:
    explicit FileReplacement(const char* path);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    explicit operator bool() const { return file_ != nullptr; }
    FILE* get() const { return file_.get(); }

    // False when any write failed; the old file then stays.
    [[nodiscard]] bool Commit();

private:
    std::string path_;
    std::string temporary_;
    File file_;
};

// Empty on failure.
std::string ExecutablePath();
std::string WorkingFolder();

} // namespace os

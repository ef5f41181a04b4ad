/*
 * Opens, creates, renames and replaces files through POSIX calls, tolerating names whose case
 * differs from the disk's. Reads resolve the whole path with FindPathToRead, which corrects it
 * name by name in the caller's buffer; writes resolve just the folder and keep the last name as
 * given. FileStream works on the bare descriptor to stay off the heap. FileReplacement writes a
 * temporary file and publishes it by a rename.
 */
#include "os/files.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace os {
namespace {

// The process's umask takes bits away: with 022, files get 0644 and folders 0755.
constexpr mode_t FILE_MODE = 0666;
constexpr mode_t FOLDER_MODE = 0777;

bool Exists(const std::string& path)
{
    return access(path.c_str(), F_OK) == 0;
}

// Replaces the last name of `path` with an entry of its folder that differs only in case; false when there is none.
bool MatchInFolder(std::span<char> path, size_t name_start)
{
    char* const name = path.data() + name_start;
    // Cutting the path at the name leaves its folder: for "data/Maps" and name_start 5, "data/" is
    // opened. The caller must have terminated the name itself.
    const char saved = std::exchange(*name, '\0');
    const int folder = open(name_start > 0 ? path.data() : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    *name = saved;
    if (folder < 0)
        return false;

    const size_t length = std::strlen(name);
    // Raw directory reads go into this stack buffer, where opendir would allocate.
    alignas(dirent64) char entries[4096];
    bool found = false;
    for (ssize_t size = 0; !found && (size = getdents64(folder, entries, sizeof entries)) > 0;) {
        for (ssize_t offset = 0; !found && offset < size;) {
            const auto* entry = reinterpret_cast<const dirent64*>(entries + offset);
            offset += entry->d_reclen;
            // Equal length lets the name be overwritten in place, without shifting the rest of the
            // path.
            found = std::strlen(entry->d_name) == length && strcasecmp(entry->d_name, name) == 0;
            if (found)
                std::memcpy(name, entry->d_name, length);
        }
    }
    close(folder);
    return found;
}

// An existing path that differs from `path` at most in the case of its names, found without the heap. The first match
// in each folder is taken, and never given up for the next. False when the path does not fit, or some name has no
// match.
bool FindPathToRead(const char* path, std::span<char> found)
{
    const size_t length = std::strlen(path);
    if (length >= found.size())
        return false;
    std::memcpy(found.data(), path, length + 1);
    if (access(found.data(), F_OK) == 0)
        return true;

    // Works from left to right, as a folder must be right before the next name can be looked up in
    // it. In "Data/Maps", "Data" (start 0, end 4) may become "data"; then start 5 searches
    // "data/". An empty name, from a leading or doubled slash, passes.
    for (size_t start = 0; start < length;) {
        const size_t end = std::min<size_t>(std::strcspn(found.data() + start, "/") + start, length);
        const char separator = std::exchange(found[end], '\0');
        const bool exists = end == start || access(found.data(), F_OK) == 0 || MatchInFolder(found, start);
        found[end] = separator;
        if (!exists)
            return false;
        start = end + 1;
    }
    return true;
}

std::string PathToRead(const std::string& path)
{
    char found[PATH_MAX];
    // Without a match the path goes back as given, so that the caller's own system call meets the
    // missing name.
    return FindPathToRead(path.c_str(), found) ? std::string(found) : path;
}

// A new file keeps its name, but goes into the folder that a read would look in.
std::string PathToWrite(const std::string& path)
{
    // Without a slash, npos + 1 wraps to 0: the folder is empty and the whole path is the name.
    const size_t name_start = path.rfind('/') + 1;
    return PathToRead(path.substr(0, name_start)) + path.substr(name_start);
}

bool IsRegularFile(int descriptor)
{
    struct stat status {};
    return fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
}

File Open(const std::string& path, int flags, const char* mode)
{
    const int descriptor = open(path.c_str(), flags | O_CLOEXEC, FILE_MODE);
    File file(descriptor >= 0 ? fdopen(descriptor, mode) : nullptr);
    if (descriptor >= 0 && !file)
        close(descriptor);
    return file;
}

} // namespace

File OpenForReading(const char* path)
{
    // Without O_NONBLOCK, opening a named pipe would wait for a writer.
    File file = Open(PathToRead(path), O_RDONLY | O_NONBLOCK, "rb");
    if (file && !IsRegularFile(fileno(file.get()))) {
        // Closing comes first, as it may change errno.
        file.reset();
        errno = EISDIR;
    }
    return file;
}

FileStream::FileStream(const char* path, std::span<char> buffer) : buffer_(buffer)
{
    char found[PATH_MAX];
    if (!FindPathToRead(path, found)) {
        errno = ENOENT;
        return;
    }
    descriptor_ = open(found, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor_ >= 0 && !IsRegularFile(descriptor_)) {
        close(std::exchange(descriptor_, -1));
        errno = EISDIR;
    }
}

FileStream::~FileStream()
{
    if (descriptor_ >= 0)
        close(descriptor_);
}

bool FileStream::Refill()
{
    // Lets Get return -1 on a stream that failed to open.
    if (descriptor_ < 0 || buffer_.empty())
        return false;
    ssize_t size = 0;
    do
        size = read(descriptor_, buffer_.data(), buffer_.size());
    while (size < 0 && errno == EINTR);
    // After the end or an error both are 0, so another Get tries to read again.
    position_ = 0;
    end_ = size_t(std::max<ssize_t>(size, 0));
    return end_ > 0;
}

File OpenForWriting(const char* path)
{
    return Open(PathToWrite(path), O_WRONLY | O_CREAT | O_TRUNC, "wb");
}

File OpenForAppending(const char* path)
{
    return Open(PathToWrite(path), O_WRONLY | O_CREAT | O_APPEND, "ab");
}

File CreateNewFile(const char* path)
{
    return Open(PathToWrite(path), O_WRONLY | O_CREAT | O_EXCL, "wb");
}

bool FinishWriting(File file)
{
    if (!file)
        return false;
    // Looked up before the close, which frees the stream. The close can fail as well, since it
    // writes out what is still buffered.
    const bool written = !std::ferror(file.get());
    return std::fclose(file.release()) == 0 && written;
}

void MakeFolder(const char* path)
{
    // A folder that exists under another case is not doubled. Missing parents are not created.
    if (!Exists(PathToRead(path)))
        mkdir(PathToWrite(path).c_str(), FOLDER_MODE);
}

bool RemoveFile(const char* path)
{
    return unlink(PathToWrite(path).c_str()) == 0;
}

bool RenameToNewFile(const char* from, const char* to)
{
    // A target that differs only in case blocks the rename too, while `from` needs its last name
    // exact.
    return !Exists(PathToRead(to)) && rename(PathToWrite(from).c_str(), PathToWrite(to).c_str()) == 0;
}

// Members initialise in declaration order, and each needs the one before. For "cfg", process 42
// writes "cfg.42.tmp" in the same folder.
FileReplacement::FileReplacement(const char* path)
    : path_(PathToWrite(path)), temporary_(path_ + "." + std::to_string(getpid()) + ".tmp"),
      file_(OpenForWriting(temporary_.c_str()))
{
}

// Commit empties file_, so the temporary file is removed here just when Commit was not called.
FileReplacement::~FileReplacement()
{
    if (file_)
        unlink(temporary_.c_str());
}

bool FileReplacement::Commit()
{
    if (!file_)
        return false;
    // The data must reach the disk before the rename, or a crash could leave the path on an
    // incomplete file.
    const bool stored = std::fflush(file_.get()) == 0 && fsync(fileno(file_.get())) == 0;
    // FinishWriting stands first, so that the file is closed even when storing it failed.
    if (FinishWriting(std::move(file_)) && stored && rename(temporary_.c_str(), path_.c_str()) == 0)
        return true;
    unlink(temporary_.c_str());
    return false;
}

std::string ExecutablePath()
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    // readlink adds no terminator, so the length bounds the text.
    return length > 0 ? std::string(path, length) : "";
}

std::string WorkingFolder()
{
    char path[PATH_MAX];
    return getcwd(path, sizeof path) ? path : "";
}

} // namespace os

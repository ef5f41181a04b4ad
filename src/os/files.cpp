#include "os/files.h"

#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {
namespace {

constexpr mode_t FILE_MODE = 0666;
constexpr mode_t FOLDER_MODE = 0777;

bool Exists(const std::string& path)
{
    return access(path.c_str(), F_OK) == 0;
}

// An existing path that continues `found` (empty, or ending in '/') with `rest`, ignoring the case of `rest`.
std::optional<std::string> MatchIgnoringCase(const std::string& found, std::string_view rest)
{
    if (rest.empty())
        return found;

    const std::string name(rest.substr(0, rest.find('/')));
    const char* separator = name.size() < rest.size() ? "/" : "";
    rest.remove_prefix(std::min(name.size() + 1, rest.size()));
    const auto descend = [&](const std::string& entry) {
        const std::string path = found + entry + separator;
        return Exists(path) ? MatchIgnoringCase(path, rest) : std::nullopt;
    };

    if (auto match = descend(name))
        return match;
    const std::unique_ptr<DIR, int (*)(DIR*)> folder(opendir(found.empty() ? "." : found.c_str()), closedir);
    while (const dirent* entry = folder ? readdir(folder.get()) : nullptr) {
        if (name == entry->d_name || strcasecmp(name.c_str(), entry->d_name) != 0)
            continue;
        if (auto match = descend(entry->d_name))
            return match;
    }
    return std::nullopt;
}

std::string PathToRead(const std::string& path)
{
    return Exists(path) ? path : MatchIgnoringCase("", path).value_or(path);
}

// A new file keeps its name, but goes into the folder that a read would look in.
std::string PathToWrite(const std::string& path)
{
    const size_t name_start = path.rfind('/') + 1;
    return PathToRead(path.substr(0, name_start)) + path.substr(name_start);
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
    struct stat status {};
    if (file && (fstat(fileno(file.get()), &status) != 0 || !S_ISREG(status.st_mode))) {
        file.reset();
        errno = EISDIR;
    }
    return file;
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
    const bool written = !std::ferror(file.get());
    return std::fclose(file.release()) == 0 && written;
}

void MakeFolder(const char* path)
{
    if (!Exists(PathToRead(path)))
        mkdir(PathToWrite(path).c_str(), FOLDER_MODE);
}

bool RemoveFile(const char* path)
{
    return unlink(PathToWrite(path).c_str()) == 0;
}

bool RenameToNewFile(const char* from, const char* to)
{
    return !Exists(PathToRead(to)) && rename(PathToWrite(from).c_str(), PathToWrite(to).c_str()) == 0;
}

FileReplacement::FileReplacement(const char* path)
    : path_(PathToWrite(path)), temporary_(path_ + "." + std::to_string(getpid()) + ".tmp"),
      file_(OpenForWriting(temporary_.c_str()))
{
}

FileReplacement::~FileReplacement()
{
    if (file_)
        unlink(temporary_.c_str());
}

bool FileReplacement::Commit()
{
    if (!file_)
        return false;
    const bool stored = std::fflush(file_.get()) == 0 && fsync(fileno(file_.get())) == 0;
    if (FinishWriting(std::move(file_)) && stored && rename(temporary_.c_str(), path_.c_str()) == 0)
        return true;
    unlink(temporary_.c_str());
    return false;
}

std::string ExecutablePath()
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    return length > 0 ? std::string(path, length) : "";
}

std::string WorkingFolder()
{
    char path[PATH_MAX];
    return getcwd(path, sizeof path) ? path : "";
}

} // namespace os

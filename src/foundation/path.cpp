#include "foundation/path.h"

#include "foundation/text.h"

#include <cstring>

namespace {

// A '.' that opens the path does not count.
bool HasExtension(const char* path)
{
    const char* dot = std::strrchr(COM_SkipPath(path), '.');
    return dot && dot != path;
}

} // namespace

const char* COM_SkipPath(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

void COM_StripExtension(const char* path, std::span<char> out)
{
    const std::string_view whole = path;
    COM_CopyString(out, whole.substr(0, whole.rfind('.')));
}

const char* COM_FileExtension(const char* path)
{
    static char extension[8];
    const char* dot = std::strrchr(path, '.');
    COM_CopyString(extension, dot ? dot + 1 : "");
    return extension;
}

void COM_FileBase(const char* path, std::span<char> out)
{
    const char* dot = std::strrchr(path, '.');
    std::string_view base(path, dot ? dot : path);
    base.remove_prefix(base.rfind('/') + 1);
    COM_CopyString(out, base.empty() ? "?model?" : base);
}

void COM_DefaultExtension(std::span<char> path, const char* extension)
{
    if (!HasExtension(path.data()))
        COM_AppendString(path, extension);
}

void COM_ForceExtension(std::span<char> path, const char* extension)
{
    if (HasExtension(path.data()))
        COM_StripExtension(path.data(), path);

    // A name that fills the buffer gives way: without its extension it could name a file of another kind.
    path[path.size() - 1 - std::strlen(extension)] = '\0';
    COM_AppendString(path, extension);
}

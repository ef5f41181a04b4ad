/*
 * Stores files by name and writes them as one archive: a header, all the data back to back, then
 * the directory that locates it.
 */
#include "gamedata/pack.h"

namespace gamedata {
namespace {

constexpr int HEADER_SIZE = 12;
constexpr int NAME_SIZE = 56;

} // namespace

Pack& Pack::Add(const std::string& name, Bytes data)
{
    files[name] = std::move(data);
    return *this;
}

Bytes Pack::Build() const
{
    ByteWriter body, directory;
    for (const auto& [name, data] : files) {
        // Read before the data is appended: a first file of 5 bytes starts at 12, the second at
        // 17.
        directory.Name(name, NAME_SIZE).Long(HEADER_SIZE + body.size()).Long(std::ssize(data));
        body.Append(data);
    }

    ByteWriter file;
    file.Text("PACK").Long(HEADER_SIZE + body.size()).Long(directory.size());
    return file.Append(body.bytes).Append(directory.bytes).bytes;
}

} // namespace gamedata

/*
 * Collects entries in two buffers at once, data in body and descriptions in directory, and Build
 * joins them behind a header that points to the directory.
 */
#include "gamedata/wad.h"

namespace gamedata {
namespace {

constexpr int HEADER_SIZE = 12;
constexpr int NAME_SIZE = 16;
constexpr char TYPE_PICTURE = 'B';
constexpr char TYPE_RAW = 'R';

} // namespace

Wad& Wad::AddPicture(std::string_view name, const Image& image)
{
    return Add(name, TYPE_PICTURE, WritePicture(image));
}

Wad& Wad::AddRaw(std::string_view name, const Bytes& data)
{
    return Add(name, TYPE_RAW, data);
}

Wad& Wad::Add(std::string_view name, char type, const Bytes& data)
{
    // Must run before body grows, as its size gives the entry's offset: after 10 bytes at offset
    // 12, padded to 12, the next entry starts at 24.
    directory.Long(HEADER_SIZE + body.size()).Long(std::ssize(data)).Long(std::ssize(data));
    directory.Byte(type).Align(4).Name(name, NAME_SIZE);
    body.Append(data).Align(4);
    ++count;
    return *this;
}

Bytes Wad::Build() const
{
    ByteWriter file;
    file.Text("WAD2").Long(count).Long(HEADER_SIZE + body.size());
    return file.Append(body.bytes).Append(directory.bytes).bytes;
}

} // namespace gamedata

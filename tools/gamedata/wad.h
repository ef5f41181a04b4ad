// WAD archives of 2-D graphics.
#pragma once

#include "gamedata/image.h"

namespace gamedata {

class Wad {
public:
    Wad& AddPicture(std::string_view name, const Image& image);
    Wad& AddRaw(std::string_view name, const Bytes& data); // without a picture header, like the font

    Bytes Build() const;

private:
    Wad& Add(std::string_view name, char type, const Bytes& data);

    ByteWriter body, directory;
    int count = 0;
};

} // namespace gamedata

// Pack archives: the files of a game folder in one.
#pragma once

#include "gamedata/bytes.h"

#include <map>

namespace gamedata {

class Pack {
public:
    // A second file of the same name replaces the first.
    Pack& Add(const std::string& name, Bytes data);
    Pack& Add(const std::string& name, std::string_view text) { return Add(name, ToBytes(text)); }

    Bytes Build() const;

    std::map<std::string, Bytes> files;
};

} // namespace gamedata

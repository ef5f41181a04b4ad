// What a fuzz target defines. An input passes when it runs to its end or to a stated error.
#pragma once

#include "gamedata/bytes.h"

namespace fuzz {

using gamedata::Bytes;
using gamedata::ByteWriter;
using Input = std::span<const uint8_t>;

struct Seeds {
    void AddText(std::string_view text) { inputs.push_back(gamedata::ToBytes(text)); }

    std::vector<Bytes> inputs{};
    std::vector<std::string> words{}; // for the fuzzer to put in anywhere
};

enum class Errors { PASS, FAIL };

struct Target {
    void (*start)();    // once in a process
    Seeds (*seeds)();   // after `start`
    void (*run)(Input); // may throw what the engine's errors throw
    void (*reset)();    // after each input, however that ended
    Errors errors = Errors::PASS;
};

extern const Target TARGET;

} // namespace fuzz

// A demo of the sample game, recorded for the benchmarks to play back.
#pragma once

#include "client/client.h"
#include "foundation/text.h"
#include "support/engine.h"

#include <span>

constexpr double FRAME_TIME = 1.0 / 60;

// Commands, then as many frames with them.
struct Leg {
    const char* commands;
    int frames;
};

// Records the first level under `name` while the legs are played `times` over. Recording goes on afterwards.
inline void RecordDemo(const char* name, std::span<const Leg> legs, int times = 1)
{
    support::Run(COM_FormatTemp("record %s start", name));
    for (int frame = 0; frame < 100 && cls.signon != SIGNONS; frame++)
        support::RunFrames(1, FRAME_TIME);
    for (int time = 0; time < times; time++) {
        for (const auto& [commands, frames] : legs) {
            support::Run(commands);
            support::RunFrames(frames, FRAME_TIME);
        }
    }
}

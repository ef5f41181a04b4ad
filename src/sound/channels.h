// The channels on which sounds play, and how loud each is in either ear.
#pragma once

#include "sound/sound.h"

#include <span>

constexpr int MAX_CHANNELS = 512;

// The ambient channels come first, then those of entities, then the map's static sounds.
constexpr int FIRST_DYNAMIC_CHANNEL = 4;
constexpr int FIRST_STATIC_CHANNEL = 132;

struct Channel {
    Sfx* sfx;              // null while the channel is free
    int leftvol, rightvol; // 0..255, or more
    int end;               // the sample time at which the sound ends or loops
    int pos;               // its next sample
    int entnum;
    int entchannel;
    Vector3 origin;
    float dist_mult; // the share of the volume lost with each unit of distance
    int master_vol;  // 0..255

    bool Audible() const { return sfx && (leftvol != 0 || rightvol != 0); }
};

extern Channel channels[MAX_CHANNELS];
extern int total_channels;

extern Vector3 listener_origin;
extern Vector3 listener_right;

inline std::span<Channel> S_ChannelsInUse()
{
    return {channels, size_t(total_channels)};
}

// Sets the volumes of all but the ambient channels for where the listener is now.
void S_SpatializeChannels();

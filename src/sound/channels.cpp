/*
 * Decides which sound holds which channel and how loud it is in either ear, while the mixer does
 * the playing. S_StartSound takes a channel from the dynamic range, replacing another sound if it
 * must; S_StaticSound appends one at the end, and that channel is kept until S_StopAllSounds. Both
 * set the volumes at once, and S_SpatializeChannels sets them again when the listener has moved. A
 * channel counts as free while its sfx is null, so sfx is filled in only once the sound has
 * loaded.
 */
#include "sound/channels.h"

#include "client/client.h"
#include "foundation/console.h"
#include "foundation/random.h"
#include "sound/mixer.h"
#include "sound/output.h"
#include "sound/sfx.h"

#include <algorithm>

Channel channels[MAX_CHANNELS];
int total_channels;

Vector3 listener_origin;
Vector3 listener_right;

namespace {

constexpr float AUDIBLE_DISTANCE = 1500; // at attenuation 1
constexpr int ANY_CHANNEL = 0;
constexpr int EVERY_CHANNEL = -1;

// Far above what all static sounds together reach; keeps the mixer's products in range whatever a server sends.
constexpr int MAX_CHANNEL_VOLUME = 32767;

std::span<Channel> DynamicChannels()
{
    return {channels + FIRST_DYNAMIC_CHANNEL, channels + FIRST_STATIC_CHANNEL};
}

// A sound on the same entity and channel is replaced first; ANY_CHANNEL skips that match.
// Otherwise the channel that ends soonest is taken, and free ones tend to win because their end is
// 0 or already past. Returns null when the player's own sounds hold the whole range and another
// entity asks.
Channel* S_PickChannel(int entnum, int entchannel)
{
    Channel* soonest_over = nullptr;
    for (Channel& channel : DynamicChannels()) {
        const bool replaces = channel.entchannel == entchannel || entchannel == EVERY_CHANNEL;
        if (entchannel != ANY_CHANNEL && channel.entnum == entnum && replaces)
            return &channel;

        const bool players_own = channel.sfx && channel.entnum == cl.viewentity;
        if (players_own && entnum != cl.viewentity)
            continue;
        if (!soonest_over || channel.end < soonest_over->end)
            soonest_over = &channel;
    }
    return soonest_over;
}

int LimitVolume(float level)
{
    return std::clamp(FloatToInt(level), 0, MAX_CHANNEL_VOLUME);
}

void S_Spatialize(Channel& channel)
{
    if (channel.entnum == cl.viewentity) {
        channel.leftvol = channel.rightvol = channel.master_vol;
        return;
    }
    // VectorNormalize also scales direction to length 1, so the dot product must come after it.
    // Take master_vol 200 and attenuation 1, with the source 750 units away, exactly to the right:
    // strength is 100, so the right ear gets 200 and the left 0. Beyond 1500 units strength is
    // negative and LimitVolume makes it 0.
    Vector3 direction = channel.origin - listener_origin;
    const float strength = float(channel.master_vol) * (1 - VectorNormalize(direction) * channel.dist_mult);
    const float to_the_right = shm->channels == 1 ? 0 : DotProduct(listener_right, direction);
    channel.rightvol = LimitVolume(strength * (1 + to_the_right));
    channel.leftvol = LimitVolume(strength * (1 - to_the_right));
}

// Two copies of a sound started together would be heard as one louder sound.
void StaggerAgainstTwin(Channel& started, int length)
{
    const auto is_twin = [&](const Channel& other) {
        return &other != &started && other.sfx == started.sfx && other.pos == 0;
    };
    // A pos of 0 means that the mixer has not begun the other copy. An empty sound must leave
    // here, since length - 1 would be negative.
    if (length == 0 || std::ranges::none_of(DynamicChannels(), is_twin))
        return;
    const int skip = std::min(COM_Random() % (shm->speed / 10), length - 1);
    // The start moves forward and the end back by the same amount, which keeps end in step with
    // the samples left. At 11025 frames a second the skip is at most 1101.
    started.pos += skip;
    started.end -= skip;
}

// Many torches cost one mixing pass: the first channel with the sound takes over the volume of the others.
void MergeIntoFirstCopy(Channel& channel)
{
    // The search cannot fail, because it finds this channel itself at the latest.
    Channel& first = *std::ranges::find(channels + FIRST_STATIC_CHANNEL, &channel, channel.sfx, &Channel::sfx);
    if (&first == &channel)
        return;
    first.leftvol = std::min(first.leftvol + channel.leftvol, MAX_CHANNEL_VOLUME);
    first.rightvol = std::min(first.rightvol + channel.rightvol, MAX_CHANNEL_VOLUME);
    channel.leftvol = channel.rightvol = 0;
}

} // namespace

void S_SpatializeChannels()
{
    for (int i = FIRST_DYNAMIC_CHANNEL; i < total_channels; i++) {
        if (channels[i].sfx)
            S_Spatialize(channels[i]);
        // Going upward matters: the first copy already has this frame's volumes when later copies
        // are added to it.
        if (i >= FIRST_STATIC_CHANNEL && channels[i].Audible())
            MergeIntoFirstCopy(channels[i]);
    }
}

void S_StartSound(int entnum, int entchannel, Sfx* sfx, const Vector3& origin, float level, float attenuation)
{
    if (!shm || !sfx || nosound.value != 0)
        return;
    Channel* channel = S_PickChannel(entnum, entchannel);
    if (!channel)
        return;

    *channel = {};
    channel->entnum = entnum;
    channel->entchannel = entchannel;
    channel->origin = origin;
    channel->dist_mult = attenuation / AUDIBLE_DISTANCE;
    channel->master_vol = LimitVolume(level * 255);
    S_Spatialize(*channel);
    if (channel->leftvol == 0 && channel->rightvol == 0)
        return;

    if (const SfxCache* sound = S_LoadSound(*sfx)) {
        // Returning before this leaves the channel free, yet the sound that it held before is
        // gone.
        channel->sfx = sfx;
        channel->end = paintedtime + sound->length;
        StaggerAgainstTwin(*channel, sound->length);
    }
}

void S_StaticSound(Sfx* sfx, const Vector3& origin, float level, float attenuation)
{
    if (!shm || !sfx)
        return;
    if (total_channels == MAX_CHANNELS) {
        Con_Printf("total_channels == MAX_CHANNELS\n");
        return;
    }
    Channel& channel = channels[total_channels++];

    const SfxCache* sound = S_LoadSound(*sfx);
    if (!sound)
        return;
    if (sound->loopstart == NO_LOOP) {
        Con_Printf("Sound %s not looped\n", sfx->name);
        return;
    }
    channel.sfx = sfx;
    channel.origin = origin;
    // Here level is already on the scale of 255, unlike in S_StartSound, and attenuation counts in
    // 64ths.
    channel.master_vol = LimitVolume(level);
    channel.dist_mult = attenuation / 64 / AUDIBLE_DISTANCE;
    channel.end = paintedtime + sound->length;
    S_Spatialize(channel);
}

void S_LocalSound(const char* name)
{
    // Played as the view entity, the sound has full volume in both ears wherever the listener is.
    S_StartSound(cl.viewentity, EVERY_CHANNEL, S_PrecacheSound(name), listener_origin, 1, 1);
}

void S_StopSound(int entnum, int entchannel)
{
    for (Channel& channel : DynamicChannels()) {
        if (channel.entnum == entnum && channel.entchannel == entchannel) {
            channel.sfx = nullptr;
            channel.end = 0;
            return;
        }
    }
}

void S_StopAllSounds(bool clear)
{
    if (!shm)
        return;
    // Static sounds are dropped too and have to be added again with S_StaticSound.
    total_channels = FIRST_STATIC_CHANNEL;
    std::ranges::fill(channels, Channel{});
    if (clear)
        S_ClearBuffer();
}

/*
 * Reads net_message from front to back as a run of code bytes, each followed by its payload. A
 * code with EU_SIGNAL set is an entity update; the others pick a row of MESSAGE_KINDS, whose
 * function reads the payload and applies it to the client state. No lengths are sent, so a parser
 * has to read its whole payload even when it ignores the content, or the next code would be read
 * from the wrong place. Values used as an index are checked first.
 */
#include "client/parse.h"

#include "client/client.h"
#include "client/demo.h"
#include "client/demo_record.h"
#include "client/extra_messages.h"
#include "client/greeting.h"
#include "client/messages.h"
#include "client/parse_entities.h"
#include "client/parse_player.h"
#include "client/print_scan.h"
#include "client/relink.h"
#include "client/temp_entities.h"
#include "client/variables.h"
#include "client/view.h"
#include "foundation/command.h"
#include "foundation/console.h"
#include "foundation/text.h"
#include "host/errors.h"
#include "platform/video.h"
#include "render/particles.h"
#include "render/skins.h"
#include "sound/sound.h"
#include "ui/screen.h"

#include <cstring>
#include <iterator>

namespace {

// Far beyond any real game, and small enough for whole seconds to fit an int.
constexpr float MAX_SERVER_TIME = 1e9f;

[[noreturn]] void Illegible()
{
    Host_Error("CL_ParseServerMessage: Illegible server message\n");
}

void ParseVersion()
{
    const int version = MSG_ReadLong();
    if (version != PROTOCOL_VERSION)
        Host_Error("CL_ParseServerMessage: Server is protocol %i instead of %i\n", version, PROTOCOL_VERSION);
}

void ParseSignonStage()
{
    const int stage = MSG_ReadByte();
    CL_CheckRead();
    // Stages may only rise: at 2, another 2 or a 1 is an error, while skipping ahead is accepted.
    if (stage <= cls.signon || stage > SIGNONS)
        Host_Error("Received signon %i when at %i", stage, cls.signon);
    CL_RequireWorld("svc_signonnum");
    cls.signon = stage;
    CL_KeepSignonMessage();
    CL_SignonReply();
}

void ParseTime()
{
    const float time = MSG_ReadFloat();
    // Written as a negation so that a NaN, for which every comparison is false, is refused as
    // well.
    if (!(std::abs(time) < MAX_SERVER_TIME))
        Host_Error("CL_ParseServerMessage: bad server time");
    // The two latest times are kept, newest first. CL_ParseUpdate compares an entity's msgtime
    // with the older one to learn whether the previous message had it.
    cl.mtime[1] = cl.mtime[0];
    cl.mtime[0] = time;
}

void ParseViewEntity()
{
    const int number = MSG_ReadShort();
    CL_CheckRead();
    if (number < 0 || number >= MAX_EDICTS)
        Host_Error("CL_ParseServerMessage: bad view entity %i", number);
    cl.viewentity = number;
}

void ParseViewAngles()
{
    // The braces matter: a braced list is evaluated from left to right, so the angles are read in
    // the order sent. Plain function arguments would not promise that.
    CL_SetViewAngles({MSG_ReadAngle(), MSG_ReadAngle(), MSG_ReadAngle()});
}

void ParsePrint()
{
    const char* text = MSG_ReadString();
    if (CL_ParsePrint(text))
        Con_Printf("%s", text);
}

void ParseStuffText()
{
    // Extra messages can stand in front of the text, each opened by the marker. They have to be
    // consumed first, so that only the remaining string reaches the command buffer.
    while (MSG_PeekByte() == HVC_MARKER)
        CL_ParseHolvarinMessage();
    Cbuf_AddText(MSG_ReadString());
}

void ParseLightStyle()
{
    const int index = MSG_ReadByte();
    CL_CheckRead();
    if (index >= MAX_LIGHTSTYLES)
        Sys_Error("svc_lightstyle > MAX_LIGHTSTYLES");
    LightStyle& style = cl_lightstyle[index];
    COM_CopyString(style.map, MSG_ReadString());
    // Measured on the stored copy, not on the text received, so the length always fits the map
    // beside it.
    style.length = int(std::strlen(style.map));
}

int ReadPlayerSlot(const char* message_name)
{
    const int slot = MSG_ReadByte();
    // Before the comparison, as a value read past the end says nothing about a slot.
    CL_CheckRead();
    // The limit is this game's player count, so while maxclients is 0 every slot is refused.
    if (slot >= cl.maxclients)
        Host_Error("CL_ParseServerMessage: %s > MAX_SCOREBOARD", message_name);
    return slot;
}

void ParseName()
{
    const int slot = ReadPlayerSlot("svc_updatename");
    COM_CopyString(cl.scores[slot].name, MSG_ReadString());
}

void ParseFrags()
{
    const int slot = ReadPlayerSlot("svc_updatefrags");
    cl.scores[slot].frags = MSG_ReadShort();
}

void ParseColors()
{
    const int slot = ReadPlayerSlot("svc_updatecolors");
    const int colors = MSG_ReadByte();
    CL_CheckRead();
    CL_RequireWorld("svc_updatecolors");
    // Stored before the translation, which is told only the slot.
    cl.scores[slot].colors = colors;
    R_TranslatePlayerSkin(slot);
}

// Null when there is no sound output.
Sfx* ReadSound()
{
    const int index = MSG_ReadByte();
    CL_CheckRead();
    if (index >= cl.num_sounds)
        Host_Error("CL_ParseServerMessage: bad sound index %i", index);
    return cl.sound_precache[index];
}

struct SoundSource {
    int entity;
    int channel;
};

SoundSource ReadSoundSource()
{
    // The cast undoes the sign of the short: a packed 40000 arrives as -25536, and would otherwise
    // split into a negative entity and channel.
    const int packed = uint16_t(MSG_ReadShort());
    CL_CheckRead();
    return {packed / SOUND_CHANNELS, packed % SOUND_CHANNELS};
}

void CL_ParseStartSoundPacket()
{
    // The flags tell which optional bytes follow. An absent volume or attenuation takes its
    // default and uses up no byte of the message.
    const int flags = MSG_ReadByte();
    const int level = flags & SND_VOLUME ? MSG_ReadByte() : DEFAULT_SOUND_VOLUME;
    const float attenuation =
        flags & SND_ATTENUATION ? float(MSG_ReadByte()) / SOUND_ATTENUATION_SCALE : DEFAULT_SOUND_ATTENUATION;
    const SoundSource source = ReadSoundSource();
    if (source.entity > MAX_EDICTS)
        Host_Error("CL_ParseStartSoundPacket: ent = %i", source.entity);
    // Read ahead of the call below, because the order in which arguments are evaluated is not
    // fixed. That leaves the position as the only read among them.
    Sfx* sound = ReadSound();
    S_StartSound(source.entity, source.channel, sound, MSG_ReadPosition(), float(level) / DEFAULT_SOUND_VOLUME,
                 attenuation);
}

void ParseStopSound()
{
    const SoundSource source = ReadSoundSource();
    S_StopSound(source.entity, source.channel);
}

void CL_ParseStaticSound()
{
    const Vector3 origin = MSG_ReadPosition();
    Sfx* sound = ReadSound();
    const int level = MSG_ReadByte();
    const int attenuation = MSG_ReadByte();
    CL_CheckRead();
    // Both levels are passed on as the bytes sent, without the scaling that
    // CL_ParseStartSoundPacket applies.
    S_StaticSound(sound, origin, float(level), float(attenuation));
}

void ReadCenterText(bool show)
{
    // The string is read whether or not it is shown, to get past it in the message; the log
    // receives it in both cases.
    const char* text = MSG_ReadString();
    if (show)
        SCR_CenterPrint(text);
    Con_LogCenterPrint(text, cl.gametype == GAME_DEATHMATCH);
}

void BeginIntermission(Intermission kind, double time)
{
    cl.intermission = kind;
    // The scores screen passes the server's latest time, cl.mtime[0], and the story texts pass
    // cl.time.
    cl.completed_time = FloatToInt(time);
    vid.recalc_refdef = true;
}

void ParseStoryText(Intermission kind)
{
    BeginIntermission(kind, cl.time);
    ReadCenterText(true);
}

// A rewound demo undoes what it counted.
void Count(Stat stat)
{
    // A count of 5 becomes 6, or 4 while rewinding. The sum is a double, so no int addition can
    // overflow.
    cl.stats[stat] = FloatToInt(cl.stats[stat] + (CL_IsRewinding() ? -1.0 : 1.0));
}

// The local bit is the viewer's own: a stream that set it would stop a demo from reading any further.
void ParsePause()
{
    cl.paused = MSG_ReadByte() & ~PAUSED_LOCALLY;
}

void ParseCdTrack()
{
    cl.cdtrack = MSG_ReadByte();
    cl.looptrack = MSG_ReadByte();
}

void ParseGreeting()
{
    const bool complete = CL_ParseServerInfo();
    vid.recalc_refdef = true;

    // What follows an abandoned greeting belongs to a level that is not there.
    if (!complete) {
        // With read position and size both back at 0, the loop in CL_ParseServerMessage ends after
        // this.
        MSG_BeginReading();
        SZ_Clear(net_message);
    }
}

// The name is for cl_shownet and errors in the stream's trace; parse is called with the code byte
// already read.
struct MessageKind {
    const char* name;
    void (*parse)();
};

// By ServerMessage code.
constexpr MessageKind MESSAGE_KINDS[] = {
    {"svc_bad", Illegible},
    {"svc_nop", [] {}},
    {"svc_disconnect", [] { Host_EndGame("Server disconnected\n"); }},
    {"svc_updatestat", CL_ParseStat},
    {"svc_version", ParseVersion},
    {"svc_setview", ParseViewEntity},
    {"svc_sound", CL_ParseStartSoundPacket},
    {"svc_time", ParseTime},
    {"svc_print", ParsePrint},
    {"svc_stufftext", ParseStuffText},
    {"svc_setangle", ParseViewAngles},
    {"svc_serverinfo", ParseGreeting},
    {"svc_lightstyle", ParseLightStyle},
    {"svc_updatename", ParseName},
    {"svc_updatefrags", ParseFrags},
    {"svc_clientdata", CL_ParseClientdata},
    {"svc_stopsound", ParseStopSound},
    {"svc_updatecolors", ParseColors},
    {"svc_particle", R_ParseParticleEffect},
    {"svc_damage", V_ParseDamage},
    {"svc_spawnstatic", CL_ParseStatic},
    {"OBSOLETE svc_spawnbinary", Illegible},
    {"svc_spawnbaseline", CL_ParseBaseline},
    {"svc_temp_entity", CL_ParseTEnt},
    {"svc_setpause", ParsePause},
    {"svc_signonnum", ParseSignonStage},
    {"svc_centerprint", [] { ReadCenterText(!con_nocenterprint.value); }},
    {"svc_killedmonster", [] { Count(STAT_MONSTERS); }},
    {"svc_foundsecret", [] { Count(STAT_SECRETS); }},
    {"svc_spawnstaticsound", CL_ParseStaticSound},
    {"svc_intermission", [] { BeginIntermission(INTERMISSION_SCORES, cl.mtime[0]); }},
    {"svc_finale", [] { ParseStoryText(INTERMISSION_FINALE); }},
    {"svc_cdtrack", ParseCdTrack},
    {"svc_sellscreen", [] { Cmd_ExecuteString("help", src_command); }},
    {"svc_cutscene", [] { ParseStoryText(INTERMISSION_CUTSCENE); }},
};
// Catches a row that is missing or left over. It cannot notice two rows in the wrong order.
static_assert(std::size(MESSAGE_KINDS) == svc_cutscene + 1);

void ShowNet(int position, const char* name)
{
    if (cl_shownet.value == 2)
        Con_Printf("%3i:%s\n", position, name);
}

void ParseOneMessage()
{
    const int position = msg_readcount;
    // The caller's loop ensures that at least this byte is left.
    const int code = MSG_ReadByte();
    if (code & EU_SIGNAL) {
        ShowNet(position, "fast update");
        // The remaining bits of the code are already the first flags of the update.
        CL_ParseUpdate(code & ~EU_SIGNAL);
        return;
    }
    // A code beyond the table falls back to svc_bad, whose row raises the error, so the table is
    // not read past its end.
    const MessageKind& kind = MESSAGE_KINDS[code < std::ssize(MESSAGE_KINDS) ? code : svc_bad];
    ShowNet(position, kind.name);
    kind.parse();
}

} // namespace

void CL_ParseServerMessage()
{
    if (cl_shownet.value == 1)
        Con_Printf("%i ", net_message.cursize);
    else if (cl_shownet.value == 2)
        Con_Printf("------------------\n");

    // Only svc_clientdata sets this again, so after a message without one the player counts as off
    // the ground.
    cl.onground = false;
    MSG_BeginReading();
    while (msg_readcount < net_message.cursize) {
        ParseOneMessage();
        // Checked after each part, which also covers the parsers that do not check for themselves,
        // before another code is read.
        CL_CheckRead();
    }
    ShowNet(msg_readcount, "END OF MESSAGE");
}

/*
 * Builds server messages field by field and strings them into demo files that the client can play.
 * Message() takes a mixed list of fields, and the type of each decides its encoding through Put();
 * Frame(), Update() and Baseline() make the parts that many messages share. Broadcasts() collects
 * the variants, DemoOf() puts the greeting from Signon() in front of one of them, and WatchDemo()
 * installs such a file and plays it.
 */
#include "broadcasts.h"

#include "client/client.h"
#include "game.h"
#include "support/engine.h"

namespace fuzz {
namespace {

// At a tenth of a second for each RunFrames(1), this allows about 1.2 seconds of engine time.
constexpr int MAX_DEMO_FRAMES = 12;

// Strings get their terminator, vectors become coordinates, and all else is a byte.
void Put(ByteWriter& message, const char* text)
{
    message.Text(text).Byte(0);
}

// Coordinates travel as whole eighths, so EYE's (-40, 0, 25) becomes -320, 0 and 200, and anything
// finer is cut off.
void Put(ByteWriter& message, const Vector3& point)
{
    message.Short(int(point.x * 8)).Short(int(point.y * 8)).Short(int(point.z * 8));
}

void Put(ByteWriter& message, int byte)
{
    message.Byte(byte);
}

void Put(ByteWriter& message, const ByteWriter& part)
{
    message.Append(part.bytes);
}

// The comma fold works from left to right, so the bytes come out in the order of the arguments. A
// bare number takes a single byte; wider ones must be wrapped in Short() or Long().
ByteWriter Message(const auto&... fields)
{
    ByteWriter message;
    (Put(message, fields), ...);
    return message;
}

ByteWriter Short(int value)
{
    return ByteWriter().Short(value);
}

ByteWriter Long(int value)
{
    return ByteWriter().Long(value);
}

constexpr Vector3 EYE = {-40, 0, 25}, AHEAD = {24, 8, 40};

ByteWriter Baseline(int model, int frame, int skin)
{
    // Coordinates and angles alternate here: 256, 0 and 320 eighths are the point (32, 0, 40), and
    // the 64 between them is a quarter turn of 256 steps.
    return Message(model, frame, 0, skin, Short(256), 0, Short(0), 64, Short(320), 0);
}

ByteWriter Update(int entity, int model, int frame, int skin, const Vector3& origin, int effects)
{
    // The reader learns from these bits which fields follow, so they must match the list below.
    // The three coordinates may stand together only because no bit asks for the angles that would
    // come between them.
    constexpr int BITS = EU_SIGNAL | EU_MOREBITS | EU_MODEL | EU_FRAME | EU_COLORMAP | EU_SKIN | EU_EFFECTS |
                         EU_ORIGIN0 | EU_ORIGIN1 | EU_ORIGIN2 | EU_ANGLE2;
    // Only entities 1 and 2, the players that Signon() names, get a colour map of their own. The
    // angle grows with the frame: frame 2 gives 32, an eighth of a turn.
    return Message(Short(BITS), entity, model, frame, entity <= 2 ? entity : 0, skin, effects, origin, 16 * frame);
}

ByteWriter Frame(float time, int weapon = ROCKET, int weapon_frame = 0, int items = IT_SHOTGUN)
{
    // CD_ONGROUND is a bare flag without a value; the other bits each announce one of the values
    // that follow. Health, ammunition and the active weapon are sent without a bit. Entity 1 is
    // the one whose view Signon() chooses, so every frame also places it at EYE.
    constexpr int BITS = CD_VIEWHEIGHT | CD_IDEALPITCH | CD_PUNCH0 | CD_VELOCITY0 | CD_ITEMS | CD_ONGROUND |
                         CD_WEAPONFRAME | CD_ARMOR | CD_WEAPON;
    return Message(svc_time, ByteWriter().Float(time), svc_clientdata, Short(BITS), 22, 5, 2, 10, Long(items),
                   weapon_frame, 50, weapon, Short(100), 9, 1, 2, 3, 4, IT_SHOTGUN, Update(1, PLAYER, 0, 0, EYE, 0));
}

// The message, with a frame before it and two after.
Messages Showing(const ByteWriter& message)
{
    // The -1 sets every item bit in the last frame, where the weapon also moves on to its frame 1.
    return {Message(Frame(1.1f), message), Frame(1.2f), Frame(1.3f, ROCKET, 1, -1)};
}

std::vector<Messages> TempEntities()
{
    std::vector<Messages> all;
    // This relies on the kinds being numbered without gaps between the first and the last.
    for (int kind = TE_NAILHIT; kind <= TE_BEAMLINE; kind++) {
        const bool beam = kind == TE_BOLT1 || kind == TE_BOLT2 || kind == TE_BOLT3 || kind == TE_BEAMLINE;
        // A beam names its entity and both ends, a colour blast adds two bytes to its point, and
        // the rest have a point alone. A wrong length would make the client read the next message
        // from the wrong byte.
        const ByteWriter payload = beam                    ? Message(Short(1), EYE, AHEAD)
                                   : kind == TE_COLORBLAST ? Message(AHEAD, 32, 8)
                                                           : Message(AHEAD);
        all.push_back(Showing(Message(svc_temp_entity, kind, payload)));
    }
    return all;
}

ByteWriter Prints(std::initializer_list<const char*> lines)
{
    ByteWriter message;
    for (const char* line : lines)
        Put(message, Message(svc_print, line));
    return message;
}

ByteWriter TeamNews()
{
    // All of this is one string up to the terminator that Put() adds to the closing text, so a
    // zero among the numbers would end it early.
    return Message(svc_stufftext, HVC_MARKER, hvc_reset_teams, HVC_MARKER, hvc_new_team, 20, 20, HVC_MARKER,
                   hvc_team_frags, 20, 16, 16, 17, 18, HVC_MARKER, hvc_match_time, 16, 21, 17, 16, HVC_MARKER,
                   hvc_ping_times, 17, 16, 18, 19, 16, 16, 16, 16, HVC_MARKER, hvc_erase_team, 17,
                   "+showscores; wait; -showscores; say_team %l %d %h %a %r %c %x %p %w %t\n");
}

} // namespace

Messages Signon()
{
    // The order must agree with ListedModel, which counts from 1: the map is WORLD, "*1" is DOOR,
    // and so on.
    const ByteWriter models =
        Message("maps/small.bsp", "*1", "progs/player.mdl", "progs/rocket.mdl", "progs/blast.spr");
    const ByteWriter sounds = Message("misc/talk.wav", "ambience/torch.wav");
    // The stages 1, 2 and 3 come in rising order, and a plain frame at time 1 ends the greeting.
    // The broadcasts begin at 1.1, so the clock does not run backwards.
    return {
        Message(svc_serverinfo, Long(PROTOCOL_VERSION), 4, GAME_DEATHMATCH, "Title", models, "", sounds, "",
                svc_cdtrack, 1, 1, svc_setview, Short(1), svc_signonnum, 1),
        Message(svc_spawnbaseline, Short(5), Baseline(DOOR, 0, 0), svc_spawnstaticsound, AHEAD, 2, 255, 64,
                svc_signonnum, 2),
        Message(svc_updatename, 0, "one", svc_updatename, 1, "two", svc_updatefrags, 1, Short(3), svc_updatecolors, 1,
                0x44, svc_lightstyle, 0, "m", svc_lightstyle, 1, "az", svc_setangle, 0, 4, 0, svc_signonnum, 3),
        Frame(1),
    };
}

ByteWriter Parade(float time, ListedModel model, int frame, int skin)
{
    // Scaling AHEAD by the time makes entity 9 move between frames: its x is 26.4 at 1.1 and 28.8
    // at 1.2.
    return Message(Frame(time, model, frame), Update(2, model, frame, skin, AHEAD, EF_DIMLIGHT),
                   Update(9, model, frame, skin, AHEAD * time, 0), svc_spawnstatic, Baseline(model, frame, skin));
}

std::vector<Messages> Broadcasts()
{
    std::vector<Messages> all = TempEntities();
    for (const ListedModel model : {DOOR, PLAYER, ROCKET, SPRITE})
        all.push_back({Parade(1.1f, model, 0, 0), Parade(1.2f, model, 1, 1), Parade(1.3f, model, 2, 0)});

    // Showing() adds frames, so a pause or an intermission is followed by more updates. The two
    // bytes after Update(7, ...) are an update by themselves: flags and entity 5, whose other
    // values come from the baseline in Signon(). One message repeats the start of the greeting in
    // the middle of a game.
    for (const ByteWriter& message : {
             Message(svc_nop, svc_version, Long(PROTOCOL_VERSION), svc_updatestat, STAT_HEALTH, Long(30)),
             Message(svc_sound, 3, 200, 32, Short(17), 1, AHEAD, svc_stopsound, Short(17)),
             Message(svc_particle, AHEAD, 1, 2, 3, 20, 73, svc_damage, 5, 10, AHEAD),
             Message(svc_centerprint, "two\nlines", svc_killedmonster, svc_foundsecret, svc_setpause, 1),
             Message(Update(7, PLAYER, 0, 0, AHEAD, 15), EU_SIGNAL | EU_STEP, 5),
             Message(svc_intermission),
             Message(svc_finale, "the\nend"),
             Message(svc_cutscene, "meanwhile", svc_sellscreen),
             Message(svc_stufftext, "bf; reconnect\n", Signon()[0]),
             Message(svc_stufftext, "cl_demorewind 1; wait; wait; cl_demorewind 0; record again\n"),
             Message(svc_disconnect),
             TeamNews(),
             Prints({"Client ping times:\n", "  20 one\n", "  30 two\n", "\1two: k_version\n"}),
             Prints({"host:    h\n", "players: 1 active (4 max)\n\n", "#2  two  3  0:00:10\n", "   10.0.0.1:5\n"}),
             Prints({"Match ends in 5 minutes\n", "Match paused\n", "Match unpaused\n", "3 minutes remaining\n",
                     "\1(two): at 2:59\n", "The match is over\n"}),
         })
        all.push_back(Showing(message));
    return all;
}

Bytes DemoOf(const Messages& after_signon)
{
    ByteWriter file;
    // A demo starts with a line for the music track, where -1 forces none. Each message then has
    // its length, three view angles and its bytes.
    file.Text("-1\n");
    for (const Messages& messages : {Signon(), after_signon}) {
        for (const ByteWriter& message : messages)
            file.Long(message.size()).Vector({0, 5, 0}).Append(message.bytes);
    }
    return file.bytes;
}

void WatchDemo(Input file)
{
    Install("fuzz.dem", file);
    support::Run("playdemo fuzz");
    // Playback also stops by itself, at the end of the file or on an error. A demo that is still
    // running is left to ResetGame().
    for (int frame = 0; frame < MAX_DEMO_FRAMES && cls.demoplayback; frame++)
        RunFrames(1);
}

} // namespace fuzz

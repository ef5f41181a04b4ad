/*
 * Feeds key events into the input code and checks what comes out: bound commands, the console's
 * edit line, its history file and the chat line. Most of the tests start with BootKeys, whose
 * commands all end in Record. Key events queue command text; CommandsRun executes it and hands
 * over what Record has collected since the last call. Where a test loops over cases, bindings and
 * the edit line carry over unless the loop resets them.
 */
#include "ui/keys.h"

#include "client/client.h"
#include "client/variables.h"
#include "foundation/command.h"
#include "foundation/filesystem.h"
#include "platform/input.h"
#include "support/engine.h"
#include "ui/chat_line.h"
#include "ui/console_line.h"
#include "ui/console_view.h"
#include "ui/history.h"
#include "ui/key_bindings.h"
#include "ui/menu/menu.h"

#include <gmock/gmock.h>

#include <cctype>
#include <utility>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr const char* HISTORY = "holvarin_history.txt";

std::vector<std::string> commands_run;

void Record()
{
    commands_run.push_back(std::string(Cmd_Argv(0)) + (Cmd_Args() ? std::string(" ") + Cmd_Args() : ""));
}

void BootKeys()
{
    support::BootFoundation();
    Key_Init();
    Cvar_RegisterVariable(in_keymap, Key_Keymap_f);
    for (const char* name : {"+go", "-go", "+fire", "-fire", "ping", "say", "say_team"})
        Cmd_AddCommand(name, Record);
}

std::vector<std::string> CommandsRun()
{
    // Key events leave their commands in the buffer, so it has to be run before the record is
    // taken. Emptying the record keeps one case's commands out of the next.
    Cbuf_Execute();
    return std::exchange(commands_run, {});
}

void Tap(int key, int character = 0)
{
    Key_Event(key, character, true);
    Key_Event(key, 0, false);
}

void Type(std::string_view text)
{
    // A newline is sent as key 13, the Enter key. Other characters double as their key numbers, so
    // 0x7F acts as Backspace.
    for (const char character : text)
        Tap(character == '\n' ? '\r' : character, character);
}

std::string EditLine()
{
    return Key_LineText(key_editline);
}

} // namespace

TEST(KeyNames, EveryNamedKeyReadsBack)
{
    int named = 0;
    for (int key = 0; key < MAX_KEYS; ++key) {
        const std::string name = Key_KeynumToString(key);
        // A capital shares its key with the small letter: "E" reads back as 101, which is 'e', so
        // capitals can't make the round trip.
        if (name == "<UNKNOWN KEYNUM>" || (key >= 'A' && key <= 'Z'))
            continue;
        EXPECT_EQ(Key_StringToKeynum(name.c_str()), key) << name;
        ++named;
    }
    EXPECT_EQ(named, 3 + (96 - 26) + 56 + 46); // control characters, printable ones, special keys, devices

    const std::pair<const char*, int> cases[] = {{"scrollock", 130}, {"E", 101},   {"kp_7", 171}, {"F12", 156},
                                                 {"aux32", 243},     {"F13", -1},  {"", -1},      {"\xE9", -1},
                                                 {"KP_ENTER", 181},  {"JOY4", 211}};
    for (const auto& [name, key] : cases)
        EXPECT_EQ(Key_StringToKeynum(name), key) << name;
    EXPECT_STREQ(Key_KeynumToString(130), "SCRLCK");
}

TEST(KeyBindings, CommandsAnswerAndComplain)
{
    BootKeys();
    // The cases share one set of bindings and run in order: the fourth binds x and F1, which
    // bindlist then counts as 2. X and x are the same key; the answer repeats the name as typed,
    // while bindlist prints x.
    const std::pair<const char*, const char*> cases[] = {
        {"bind x", "\"x\" is not bound\n"},
        {"bind x say hi", "bind <key> [command] : attach a command to a key\n"},
        {"bind nokey ping", "\"nokey\" isn't a valid key\n"},
        {"bind X \"say a; say b\"; bind F1 ping; bind X", "\"X\" = \"say a; say b\"\n"},
        {"bindlist", "   x \"say a; say b\"\n   F1 \"ping\"\n2 bindings\n"},
        {"unbind", "Usage: unbind <key> : remove commands from a key\n"},
        {"unbind nokey", "\"nokey\" isn't a valid key\n"},
        {"unbind x; bind x", "\"x\" = \"\"\n"},
        {"unbindall; bindlist", "0 bindings\n"},
    };
    for (const auto& [command, printed] : cases)
        EXPECT_EQ(support::Run(command), printed) << command;
}

TEST(KeyBindings, AreProtectedWhileConnected)
{
    support::BootClient();
    support::Run("cl_bindprotect 1; bind x ping");
    cls.state = CLIENT_CONNECTED;
    com_modified = false;
    key_dest = KEYDEST_GAME;

    EXPECT_EQ(support::Run("unbindall"), "unbindall keys command entered and denied by cl_bindprotect.\n");
    EXPECT_STREQ(key_bindings[int{'x'}], "ping");

    key_dest = KEYDEST_MENU; // "reset to defaults"
    support::Run("unbindall");
    EXPECT_STREQ(key_bindings[int{'x'}], "");
}

TEST(KeyEvents, AButtonIsPressedOnceAndReleasedWithItsShiftedTwin)
{
    BootKeys();
    support::Run("bind 1 +go; bind ! +fire; bind p ping");

    // Two of the three presses are repeats and must not run +go again. 49 is the key number of
    // '1'. Its release also lets go of '!', the same key with Shift, although that was not
    // pressed.
    for (int repeat = 0; repeat < 3; ++repeat)
        Key_Event('1', '1', true);
    Key_Event('1', 0, false);
    EXPECT_THAT(CommandsRun(), ElementsAre("+go 49", "-go 49", "-fire 49"));

    Key_Event(KEY_SHIFT, 0, true);
    Tap('p', 'P');
    EXPECT_THAT(CommandsRun(), ElementsAre("ping"));
}

TEST(KeyEvents, AHeldButtonIsReleasedWhateverHappensMeanwhile)
{
    BootKeys();
    support::Run("bind w +go");
    const std::pair<const char*, void (*)()> interruptions[] = {
        {"console", [] { key_dest = KEYDEST_CONSOLE; }},
        {"modal dialog", [] { key_count = -100; }},
        {"lost focus", Key_ClearStates},
    };
    // Each interruption comes between press and release, and exactly one -go must result, also
    // when Key_ClearStates is followed by the real release. 119 is 'w'.
    for (const auto& [name, interrupt] : interruptions) {
        key_dest = KEYDEST_GAME;
        key_count = 0;
        Key_Event('w', 'w', true);
        interrupt();
        Key_Event('w', 0, false);
        EXPECT_THAT(CommandsRun(), ElementsAre("+go 119", "-go 119")) << name;
    }
}

TEST(KeyEvents, AltEnterTogglesOnceWhicheverComesUpFirst)
{
    BootKeys();
    support::Run("bind ENTER +fire");
    // In capitals a press, in lower case a release; '!' clears the states.
    const std::pair<std::string_view, bool> cases[] = {
        {"AEea", true}, {"AEaEe", true}, {"EAea", true}, {"Ee", false}, {"AaEe", false}, {"AE!ea", false},
    };
    // In "AEaEe" Alt comes up while Enter is held and repeating, and the toggle must still happen
    // once. In "AaEe" Alt is gone before Enter goes down, so there is none. Enter's own binding
    // runs either way.
    for (const auto& [events, toggles] : cases) {
        for (const char event : events) {
            if (event == '!')
                Key_ClearStates();
            else
                Key_Event(std::tolower(event) == 'a' ? KEY_ALT : KEY_ENTER, 0, std::isupper(event));
        }
        // There is no video here, so the toggle is refused.
        const char* refusal = "Switching between windowed/fullscreen mode is locked\n";
        EXPECT_EQ(support::TakeOutput(), toggles ? refusal : "") << events;
        EXPECT_THAT(CommandsRun(), ElementsAre("+fire 13", "-fire 13")) << events;
    }
}

TEST(KeyEvents, GoToTheirBindingOnlyWhenNobodyTakesThem)
{
    BootKeys();
    const struct {
        KeyDest dest;
        bool forced_up;
        int key;
        bool runs;
    } cases[] = {
        {KEYDEST_GAME, false, 'a', true},        {KEYDEST_GAME, true, 'a', false},
        {KEYDEST_GAME, true, KEY_F1, true},      {KEYDEST_CONSOLE, false, KEY_KP_5, false},
        {KEYDEST_CONSOLE, false, '`', true},     {KEYDEST_CONSOLE, false, KEY_CTRL, false},
        {KEYDEST_MESSAGE, false, KEY_F1, false}, {KEYDEST_MENU, false, 'a', false},
        {KEYDEST_MENU, false, KEY_F12, true},    {KEYDEST_GAME, false, KEY_ESCAPE, false},
    };
    // A key that is taken runs nothing; a free one runs two commands, +go on the press and -go on
    // the release. The ESCAPE case has to stay last, since its tap opens the main menu that the
    // check after the loop looks for.
    for (const auto& [dest, forced_up, key, runs] : cases) {
        key_dest = dest;
        con_forcedup = forced_up;
        Key_SetBinding(key, "+go");
        Tap(key);
        EXPECT_EQ(CommandsRun().size(), runs ? 2u : 0u) << dest << " " << key;
    }
    EXPECT_EQ(menu_state, MENU_MAIN);
}

TEST(KeyEvents, WindAndInterruptADemo)
{
    BootKeys();
    CL_RegisterVariables();
    cls.demoplayback = true;

    const struct {
        int key;
        float speed, rewind;
    } steps[] = {{KEY_PGUP, 5, 0}, {KEY_PGUP, 1, 0}, {KEY_PGDN, 5, 1}, {KEY_PGUP, 1, 0}, {'=', 1, 0}};
    // PGUP while rewinding returns to normal speed and not to fast forward, as the fourth step
    // shows. '=' changes nothing here and, unlike 'x' below, doesn't bring up the menu.
    for (const auto& [key, speed, rewind] : steps) {
        Tap(key);
        EXPECT_EQ(cl_demospeed.value, speed);
        EXPECT_EQ(cl_demorewind.value, rewind);
        EXPECT_EQ(key_dest, KEYDEST_GAME);
    }
    Tap('x');
    EXPECT_EQ(key_dest, KEYDEST_MENU);
}

TEST(ConsoleLine, TypesByLayoutOrByKeyNumber)
{
    BootKeys();
    key_dest = KEYDEST_CONSOLE;
    const struct {
        bool international;
        int modifier, key, typed;
        const char* line;
    } cases[] = {
        {true, 0, 'y', 'z', "z"},         {false, 0, 'y', 'z', "y"},        {false, KEY_SHIFT, '1', '+', "!"},
        {false, 0, KEY_KP_HOME, 0, "7"},  {true, 0, KEY_KP_HOME, 0, ""},    {true, 0, ';', '\xF6', ""},
        {true, KEY_CTRL, '3', 0, "\x15"}, {true, KEY_CTRL, 'r', 0, "\x87"}, {true, KEY_ALT, 'a', 'a', "\xE1"},
        {false, KEY_ALT, KEY_INS, 0, ""},
    };
    // With in_keymap on, the typed character counts; with it off, the key number does, so Shift
    // with '1' gives '!' although '+' was typed. Ctrl with '3' gives 51 - 30 = 21 (0x15), and Alt
    // sets the high bit: 'a', 0x61, becomes 0xE1.
    for (const auto& [international, modifier, key, typed, line] : cases) {
        Cvar_SetValue(in_keymap, international);
        Key_ClearEditLine();
        Key_Event(modifier, 0, true);
        Tap(key, typed);
        Key_Event(modifier, 0, false);
        EXPECT_EQ(EditLine(), line) << key;
    }

    // 254 characters, the ] prompt and the closing zero make 256 bytes. The backspaces below are
    // presses without a release, so repeats have to count here, and they must stop at the prompt.
    Type(std::string(300, 'x'));
    EXPECT_EQ(EditLine(), std::string(254, 'x'));
    for (int repeat = 0; repeat < 300; ++repeat)
        Key_Event(KEY_BACKSPACE, 0, true);
    EXPECT_STREQ(key_lines[key_editline], "]");
}

TEST(ConsoleLine, TabWalksThroughVariablesCommandsAndAliases)
{
    BootKeys();
    Cvar zz_b{"zz_b", "0"};
    Cvar_RegisterVariable(zz_b);
    Cmd_AddCommand("zz_a", Record);
    support::Run("alias zz_c ping");
    key_dest = KEYDEST_CONSOLE;

    Type("zz");
    // Matches for the typed prefix come in sorted order, whatever their kind. After zz_c the walk
    // wraps to the first of all names, +fire, because '+' sorts ahead of '-' and the letters.
    for (const char* expected : {"zz_a ", "zz_b ", "zz_c ", "+fire "}) {
        Tap(KEY_TAB);
        EXPECT_EQ(EditLine(), expected);
    }
    Type("1");
    Tap(KEY_TAB);
    EXPECT_EQ(EditLine(), "+fire 1");
}

TEST(ConsoleLine, ArrowsWalkTheHistoryPastEmptyLines)
{
    BootKeys();
    key_dest = KEYDEST_CONSOLE;
    Tap(KEY_UPARROW);
    EXPECT_EQ(EditLine(), "");

    Type("ping 1\n\nping 2\n");
    EXPECT_EQ(support::TakeOutput(), "]ping 1\n]\n]ping 2\n");
    EXPECT_THAT(CommandsRun(), ElementsAre("ping 1", "ping 2"));

    const std::pair<int, const char*> steps[] = {
        {KEY_UPARROW, "ping 2"}, {KEY_UPARROW, "ping 1"}, {KEY_DOWNARROW, "ping 2"}, {KEY_DOWNARROW, ""}};
    for (const auto& [key, line] : steps) {
        Tap(key);
        EXPECT_EQ(EditLine(), line);
    }
}

TEST(History, KeepsTheNewestEntriesOfALongFile)
{
    std::string file;
    std::string kept;
    for (int line = 1; line <= 70; ++line) {
        file += "echo " + std::to_string(line) + "\r\n";
        if (line > 70 - 61)
            kept += "echo " + std::to_string(line) + "\n";
    }
    const std::string longest(254, 'x');
    // Written before BootKeys, which reads the history in. The 255th character of a line, here
    // '?', is dropped and what follows starts an entry of its own; the last line has no newline
    // and is left out.
    support::WriteGameFile(HISTORY, file + longest + "?rest\nunfinished");
    BootKeys();

    Key_WriteHistory();
    EXPECT_EQ(support::ReadGameFile(HISTORY), kept + longest + "\nrest\n");
}

TEST(History, LeavesOutEmptyLinesAndPasswords)
{
    BootKeys();
    key_dest = KEYDEST_CONSOLE;
    // Lines that set a password are left out, even behind another command or after rcon; a bare
    // rcon_password holds no value and stays.
    Type("first\n\nrcon_password secret\necho;hv_password \"7\"\nrcon rcon_password new\nrcon_password\nlast\nunsent");

    Key_WriteHistory();
    EXPECT_EQ(support::ReadGameFile(HISTORY), "first\nrcon_password\nlast\n");
}

TEST(ChatLine, SendsTheWholeLineAsOneMessage)
{
    BootKeys();
    const struct {
        bool team;
        std::string typed, sent;
    } cases[] = {
        {false, "", "say \"\""},
        {false, "hix\x7F!", "say \"hi!\""},
        {false, "a\"; ping", "say \"a\xA2; ping\""},
        {false, std::string(50, 'x'), "say \"" + std::string(44, 'x') + "\""},
        {true, std::string(50, 'x'), "say_team \"" + std::string(42, 'x') + "\""},
    };
    // A typed quote gets its high bit set, 0x22 to 0xA2, so it can't end the quoted argument and
    // let ping run as a command.
    for (const auto& [team, typed, sent] : cases) {
        key_dest = KEYDEST_MESSAGE;
        chat_team = team;
        Type(typed + "\n");
        EXPECT_THAT(CommandsRun(), ElementsAre(sent));
        EXPECT_EQ(key_dest, KEYDEST_GAME);
    }

    key_dest = KEYDEST_MESSAGE;
    Type("never mind");
    Tap(KEY_ESCAPE);
    EXPECT_THAT(CommandsRun(), IsEmpty());
    EXPECT_STREQ(chat_buffer, "");
    EXPECT_EQ(key_dest, KEYDEST_GAME);
}

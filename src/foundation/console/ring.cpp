// The scroll-back: rows of glyphs in a ring, with word wrap.

#include "foundation/console.h"
#include "foundation/console/internal.h"
#include "foundation/memory.h"
#include "foundation/parse.h"

#include <algorithm>
#include <string_view>
#include <vector>

// Keeps console text in one block of glyphs, divided into rows that are addressed by a running
// count and wrapped only on access. Con_Print moves whole words to the next row where they would
// not fit, and puts the glyphs in one at a time. A row is started late, by the first glyph or
// newline that needs it, and column 0 is the sign that one is due. Con_CheckResize must have set a
// width before anything is printed or read.
int con_linewidth;
int con_totallines;
int con_current;
int con_backscroll;
float con_times[NUM_CON_TIMES];

Cvar hv_timestamp{"hv_timestamp", "0"};
Cvar hv_removecr{"hv_removecr", "1"};

namespace {

constexpr int CON_TEXTSIZE = 65536;
constexpr int WIDTH_WITHOUT_VIDEO = 78;
constexpr int ALTERNATE_FONT = 0x80;
constexpr int STAMP_GLYPH_OFFSET = 30; // from a digit to the font's second set of digits

// The first piece of each; the rest of the row goes with it.
constexpr std::string_view PICKUP_MESSAGES[] = {"You got armor\n", "You receive ", "You got the ", "no weapon.\n",
                                                "not enough ammo.\n"};

Cvar hv_confilter{"hv_confilter", "0"};

std::span<char> con_text;
int con_x;
bool drop_row;     // the row just ended is to be written over by the next
bool row_filtered; // the row being written is a pickup message

std::span<char> RowOf(std::span<char> text, int count, int width)
{
    const int rows = CON_TEXTSIZE / width;
    // The second remainder brings negative counts into range. A width of 78 gives 840 rows, so
    // count 840 is row 0 and count -1 is row 839.
    return text.subspan(size_t((count % rows + rows) % rows) * width, width);
}

std::span<char> CurrentRow()
{
    return RowOf(con_text, con_current, con_linewidth);
}

void Con_Linefeed()
{
    con_x = 0;
    con_current++;
    // The row still holds the oldest text of the ring.
    std::ranges::fill(CurrentRow(), ' ');
    // Moves along with the new row, so that a reader who has scrolled back keeps seeing the same
    // text.
    if (con_backscroll != 0)
        con_backscroll++;
}

void StartRowIfNeeded()
{
    if (drop_row) {
        drop_row = false;
        // Makes the line feed below land on the dropped row again and blank it. EndRow left the
        // column at 0, so that line feed does happen.
        con_current--;
    }
    if (con_x != 0)
        return;
    Con_Linefeed();
    // The remainder of a negative count would be a negative index.
    if (con_current >= 0 && con_hooks.now)
        con_times[con_current % NUM_CON_TIMES] = float(con_hooks.now());
}

void PutGlyph(int glyph)
{
    StartRowIfNeeded();
    CurrentRow()[con_x] = char(glyph);
    // Reaching the end of the row gives column 0, so the next glyph starts a new one.
    con_x = (con_x + 1) % con_linewidth;
}

void EndRow(bool drop)
{
    // A newline at column 0 takes up a blank row. That is an empty line, or the newline after a
    // text that exactly filled its row.
    StartRowIfNeeded();
    con_x = 0;
    drop_row = drop;
}

// A word as long as a row would not fit the next one either.
bool WordBelongsOnNextRow(const char* word)
{
    int length = 0;
    while (length < con_linewidth && !COM_IsSpace(word[length]))
        length++;
    // With 78 columns and the cursor at 75, a word of 3 ends at 78 and stays, while a word of 5
    // would end at 80 and moves.
    return length < con_linewidth && con_x + length > con_linewidth;
}

void AnnounceChat(const char* text)
{
    if (con_hooks.play_talk_sound)
        con_hooks.play_talk_sound();
    // A stamp goes only at the start of a row, never in the middle of one.
    if (con_x != 0 || hv_timestamp.value == 0 || !con_hooks.chat_stamp)
        return;
    if (const char* stamp = con_hooks.chat_stamp(text)) {
        // '0' is 48, so it becomes glyph 18.
        for (const char c : std::string_view(stamp))
            PutGlyph(c - STAMP_GLYPH_OFFSET);
        PutGlyph(' ');
    }
}

// Keeps the newest rows, each cut to the new width.
void Reflow(int width)
{
    // Both layouts use the same block, so the old rows are copied before it is blanked.
    std::vector<char> old_text(con_text.begin(), con_text.end());
    Con_Clear_f();

    const int rows = CON_TEXTSIZE / width;
    // The newest row goes to the last place, where Con_CheckResize then points `con_current`. From
    // 78 columns to 38, the 840 old rows fill rows 1723 down to 884.
    for (int age = 0; age < std::min(con_totallines, rows); age++) {
        const auto old_row = RowOf(old_text, con_current - age, con_linewidth);
        std::copy_n(old_row.begin(), std::min(con_linewidth, width), RowOf(con_text, rows - 1 - age, width).begin());
    }
    Con_ClearNotify();
}

} // namespace

void Con_InitRing()
{
    con_text = Hunk_AllocArray<char>(CON_TEXTSIZE, "context");
    con_linewidth = -1;
    // Zero pixels give 0 / 8 - 2 = -2, which differs from -1, so the call goes on to blank the
    // ring and set the width used without video.
    Con_CheckResize(0);

    Cvar_RegisterVariable(hv_confilter);
    Cvar_RegisterVariable(hv_timestamp);
    Cvar_RegisterVariable(hv_removecr);
}

void Con_Print(const char* text)
{
    // The whole print must equal one of the pieces. The flag then outlasts this print, up to the
    // newline that ends the row.
    if (hv_confilter.value != 0 && std::ranges::count(PICKUP_MESSAGES, text) > 0)
        row_filtered = true;

    int font = 0;
    if (*text == CON_MARK_CHAT)
        AnnounceChat(text);
    if (*text == CON_MARK_CHAT || *text == CON_MARK_COLOURED) {
        font = ALTERNATE_FONT;
        text++;
    }

    // True at the start and after each space, so the wrap test is made once a word. A word split
    // over two prints is judged in pieces.
    for (bool word_starts = true; *text; word_starts = COM_IsSpace(*text++)) {
        // Column 0 is enough, since the next PutGlyph starts the row.
        if (word_starts && WordBelongsOnNextRow(text))
            con_x = 0;

        if (*text == '\n') {
            EndRow(row_filtered);
            row_filtered = false;
        } else if (*text != '\r') {
            PutGlyph(*text | font);
        } else if (hv_removecr.value != 0) {
            PutGlyph('\r' | ALTERNATE_FONT);
        } else {
            // What follows is written over this row: "10%\r20%" leaves only "20%".
            EndRow(true);
        }
    }
}

std::span<const char> Con_Row(int count)
{
    return RowOf(con_text, count, con_linewidth);
}

void Con_CheckResize(int screen_width)
{
    // A glyph is 8 pixels wide and two columns stay free: 640 / 8 - 2 = 78.
    int width = std::min(screen_width / 8 - 2, CON_TEXTSIZE);
    if (width == con_linewidth)
        return;

    if (width < 1) {
        width = WIDTH_WITHOUT_VIDEO;
        Con_Clear_f();
    } else {
        Reflow(width);
    }
    // Set only now, because Reflow finds the old rows by the old width, row total and current
    // count.
    con_linewidth = width;
    con_totallines = CON_TEXTSIZE / width;
    con_backscroll = 0;
    con_current = con_totallines - 1;
    // Otherwise the column is kept, so that a half-written row goes on where it was.
    if (con_x >= width)
        con_x = 0;
}

void Con_ClearNotify()
{
    std::ranges::fill(con_times, 0.0f);
}

// Blanks the glyphs only. The current row and column stay, so printing goes on from there.
void Con_Clear_f()
{
    std::ranges::fill(con_text, ' ');
}

#include "ui/matrix.h"

#include "client/client.h"
#include "client/view.h"
#include "foundation/random.h"
#include "models/draw.h"
#include "platform/video.h"
#include "ui/console_view.h"
#include "ui/keys.h"
#include "ui/text.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// What the fixed streams leave behind. Some screen widths have a stream less, and lose the first character.
constexpr std::string_view matrix_heads = " ONWARDS";

constexpr int FRAMES_PER_TICK = 3;
constexpr int BRIGHT_TICKS = 15; // a cell's age when it dims
constexpr int CELL_TICKS = 40;   // and when it vanishes
constexpr int LINGER_TICKS = 204;
constexpr int MIN_RAIN_LENGTH = 6;
constexpr int MIN_ROWS = 16; // room for the fixed streams; a lower screen shows the grid's top

// The digits come from a multiplicative generator, which can be run backwards from the value that it must end on.
constexpr int MODULUS = 8191;
constexpr int MULTIPLIER = 2187;
constexpr int INVERSE_MULTIPLIER = 5794;
static_assert(MULTIPLIER * INVERSE_MULTIPLIER % MODULUS == 1);

struct MatrixStream {
    int column;
    int row; // of the first cell
    int length;
    int start; // the tick at which the first cell shows
    int seed;  // the generator's value before the first cell
    bool fixed;
};

int matrix_time; // in ticks; 0 while the effect is off
int matrix_subframe;
int matrix_columns;
int matrix_rows;
float matrix_saved_crosshair;
std::vector<MatrixStream> matrix_streams;
std::vector<uint8_t> matrix_grid; // column after column; 0 is an empty cell

MatrixStream RainStream(int index)
{
    MatrixStream stream{};
    stream.column = COM_Random() % matrix_columns;
    stream.row = COM_Random() % (matrix_rows / 2);
    stream.length = COM_Random() % (matrix_rows - stream.row - MIN_RAIN_LENGTH) + MIN_RAIN_LENGTH;
    stream.start = COM_Random() % 100 + index / 4;
    stream.seed = COM_Random() % (MODULUS - 1) + 1;
    return stream;
}

// The stream that ends on the character `from_end` places before the end of matrix_heads, 1 being the last.
MatrixStream FixedStream(int from_end)
{
    const int quarter = matrix_rows / 4;

    MatrixStream stream{};
    stream.fixed = true;
    stream.column = matrix_columns / 2 + 13 - 3 * from_end;
    stream.row = COM_Random() % quarter + quarter - 4;
    stream.length = matrix_rows / 2 - stream.row;
    stream.start = COM_Random() % 32 + 100;
    stream.seed = uint8_t(matrix_heads[matrix_heads.size() - from_end] - '0');
    for (int cell = 0; cell < stream.length; cell++)
        stream.seed = stream.seed * INVERSE_MULTIPLIER % MODULUS;
    return stream;
}

// Two cells in sixteen keep changing their digit, at different rates.
int Digit(int value)
{
    switch (value & 0xF00) {
    case 0xF00: return (matrix_time / 4 * 7 + value) % 10;
    case 0xE00: return (matrix_time / 3 * 7 + value) % 10;
    default: return value % 10;
    }
}

int RainGlyph(int value, int age)
{
    if (age == 0)
        return '0' + Digit(value);
    return (age < BRIGHT_TICKS ? GLYPH_SMALL_ZERO : '0' + ALT_COLOR) + Digit(value);
}

int HeadGlyph(int value, int age)
{
    return '0' + value + (age < CELL_TICKS ? 0 : ALT_COLOR);
}

void PlotStream(const MatrixStream& stream)
{
    uint8_t* const cells = &matrix_grid[stream.column * matrix_rows + stream.row];
    int value = stream.seed;
    for (int cell = 0, age = matrix_time - stream.start; cell < stream.length && age >= 0; cell++, age--) {
        value = value * MULTIPLIER % MODULUS;
        if (stream.fixed && cell == stream.length - 1)
            cells[cell] = uint8_t(HeadGlyph(value, age));
        else if (age < CELL_TICKS)
            cells[cell] = uint8_t(RainGlyph(value, age));
    }
}

void DrawGrid()
{
    for (int row = 0; row < matrix_rows; row++) {
        for (int column = 0; column < matrix_columns; column++) {
            if (const int glyph = matrix_grid[column * matrix_rows + row])
                Draw_Character((column + 1) * CHARACTER_SIZE, row * CHARACTER_SIZE, glyph);
        }
    }
}

} // namespace

void SCR_Matrix_f()
{
    if (cls.state != CLIENT_CONNECTED)
        return;

    // Only the number is hidden, so that the configuration keeps the user's crosshair.
    if (matrix_time == 0) {
        matrix_saved_crosshair = crosshair.value;
        crosshair.value = 0;
    }
    if (key_dest == KEYDEST_CONSOLE)
        Con_ToggleConsole_f();

    matrix_time = 1;
    matrix_columns = vid.width / CHARACTER_SIZE - 2;
    matrix_rows = std::max(MIN_ROWS, vid.height / CHARACTER_SIZE - 5);
    matrix_grid.resize(size_t(matrix_columns) * matrix_rows);

    const int matrix_streamcount = (5 * vid.width + 128) / 16;
    matrix_streams.clear();
    for (int index = 0; index < matrix_streamcount; index++) {
        const bool rain = 16 * index / 5 < vid.width;
        matrix_streams.push_back(rain ? RainStream(index) : FixedStream(matrix_streamcount - index));
    }
}

void SCR_DrawMatrix()
{
    if (matrix_time == 0)
        return;

    if (matrix_time > int(matrix_streams.size()) / 4 + matrix_rows + LINGER_TICKS) {
        matrix_time = 0;
        crosshair.value = matrix_saved_crosshair;
        return;
    }

    if (++matrix_subframe == FRAMES_PER_TICK) {
        matrix_subframe = 0;
        matrix_time++;
    }

    std::fill(matrix_grid.begin(), matrix_grid.end(), 0);
    for (const MatrixStream& stream : matrix_streams)
        PlotStream(stream);
    DrawGrid();
}

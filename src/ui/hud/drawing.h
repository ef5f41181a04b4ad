// Drawing on the status bar. Its coordinates start at the top left of the main row; the inventory row has negative y.
#pragma once

#include <string_view>

struct Pic;

constexpr int SBAR_WIDTH = 320;

// From bar to screen coordinates. The bar is centred, except in deathmatch, where the ranking stands to its right.
int Sbar_X(int x);
int Sbar_Y(int y);

void Sbar_DrawPic(int x, int y, const Pic* pic);
void Sbar_DrawAlphaPic(int x, int y, const Pic* pic); // as opaque as cl_sbar says
void Sbar_DrawString(int x, int y, std::string_view text);

// Big digits, right-aligned in a field of `digits` places; a longer number shows its last ones.
void Sbar_DrawNum(int x, int y, int number, int digits, bool warning);
void Sbar_IntermissionNumber(int x, int y, int number, int digits); // in screen coordinates

// The three characters of a frag or ammunition counter. Valid as long as a COM_FormatTemp result.
std::string_view Sbar_CounterText(int count);

// A player's or a team's two colours, one above the other, in screen coordinates.
void Sbar_DrawColors(int x, int y, int width, int top_height, int bottom_height, int colors);

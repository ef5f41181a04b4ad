// What menu pages are made of: text, pictures, boxes, sliders, cursors and sounds.
//
// Positions are on an area MENU_WIDTH wide that is centred on the 2-D screen.
#pragma once

#include <string_view>

struct Pic;

constexpr int MENU_WIDTH = 320;

// The screen x of the menu area's left edge.
int Menu_Left();

void Menu_DrawCharacter(int x, int y, int num);
void Menu_PrintPlain(int x, int y, std::string_view text);
void Menu_PrintAlt(int x, int y, std::string_view text);
void Menu_PrintCentered(int y, std::string_view text); // in the plain colour

void Menu_DrawPic(int x, int y, const char* path);
void Menu_DrawTransPic(int x, int y, const char* path);

// Draws a title picture centred at the top; returns its x.
int Menu_DrawTitle(const char* path);

// The same, with the game's plaque down the left side.
int Menu_DrawPlaqueAndTitle(const char* path);

// A frame around `lines` lines of `width` characters; the text starts at (x + 8, y + 8).
void Menu_DrawTextBox(int x, int y, int width, int lines);

// `range` is the knob's position, from 0 to 1.
void Menu_DrawSlider(int x, int y, float range);
void Menu_DrawOnOff(int x, int y, bool on);

// The blinking arrow of text pages.
void Menu_DrawCursor(int x, int y);

// The blinking block after `text`, which starts at x.
void Menu_DrawTextCursor(int x, int y, std::string_view text);

// One frame of the spinning cursor; any frame number is taken modulo their count.
void Menu_DrawSpinner(int x, int y, int frame);

// A page whose items are one picture, with the spinning cursor at item `cursor`.
void Menu_DrawPicturePage(const char* title, const char* items, int cursor);

void Menu_PlayCursorSound();
void Menu_PlayEnterSound();
void Menu_PlayChangeSound();

// `index` moved by `step` on a ring of `count` places.
int Menu_Wrap(int index, int step, int count);

// Moves the cursor, with its sound, if `key` is the up or the down arrow.
void Menu_MoveCursor(int key, int& cursor, int count);

// What menu pages are made of: text, pictures, boxes, sliders, cursors and sounds.
//
// Positions are on an area MENU_WIDTH wide that is centred on the 2-D screen.
#pragma once

#include <span>
#include <string_view>

constexpr int MENU_WIDTH = 320;

using MenuAction = void (*)();

// The screen x of the menu area's left edge.
int Menu_Left();

void Menu_DrawCharacter(int x, int y, int num);
void Menu_PrintPlain(int x, int y, std::string_view text);
void Menu_PrintAlt(int x, int y, std::string_view text);
void Menu_PrintCentered(int y, std::string_view text); // in the plain colour

void Menu_DrawPic(int x, int y, const char* path);
void Menu_DrawTransPic(int x, int y, const char* path);

// Draws a title picture centred at the top; returns its x.
int Menu_DrawTitle(const char* path, int y = 4);

// The same, with the game's plaque down the left side.
int Menu_DrawPlaqueAndTitle(const char* path);

// A frame around `lines` lines of `width` characters; the text starts at (x + 8, y + 8).
void Menu_DrawTextBox(int x, int y, int width, int lines);

// A text box filled with lines of equal length.
void Menu_DrawNote(int x, int y, std::span<const std::string_view> lines);

// `range` is the knob's position, from 0 to 1.
void Menu_DrawSlider(int x, int y, float range);

const char* Menu_OnOff(bool on);
void Menu_DrawOnOff(int x, int y, bool on);

// The blinking arrow of text pages.
void Menu_DrawCursor(int x, int y);

// The blinking block after `text`, which starts at x.
void Menu_DrawTextCursor(int x, int y, std::string_view text);

// One frame of the spinning cursor; any frame number is taken modulo their count.
void Menu_DrawSpinner(int x, int y, int frame);

// The spinning cursor beside an item of a picture page.
void Menu_DrawItemSpinner(int item);

// A page whose items are one picture, with the spinning cursor at item `cursor`.
void Menu_DrawPicturePage(const char* title, const char* items, int cursor);
void Menu_PicturePageKey(int key, int& cursor, std::span<const MenuAction> items, MenuAction escape);

void Menu_PlayCursorSound();
void Menu_PlayEnterSound();
void Menu_PlayChangeSound();

// `index` moved by `step` on a ring of `count` places.
int Menu_Wrap(int index, int step, int count);

// -1 for the left (the up) arrow, 1 for the right (the down) arrow, 0 for any other key.
int Menu_SidewaysStep(int key);
int Menu_VerticalStep(int key);

// Moves the cursor round its ring, with the sound. A step of 0 does nothing.
void Menu_StepCursor(int step, int& cursor, int count);

// The same by key: for the up and down arrows, and in a list for left and right too.
void Menu_MoveCursor(int key, int& cursor, int count);
void Menu_MoveListCursor(int key, int& cursor, int count);

// Where the 3-D view lies on the screen, how much it takes in, and the border around it.
#pragma once

// Calls SCR_CalcRefdef if anything that it depends on has changed.
void SCR_UpdateRefdef();

// Bounds `viewsize` and `fov`, and derives sbar_lines, scr_vrect and r_refdef's rectangle and angles from them.
void SCR_CalcRefdef();

// The vertical field of view that goes with a horizontal one, in degrees. Fatal outside 1..179.
float SCR_CalcFov(float fov_x, float width, float height);

// Tiles everything that the view leaves uncovered.
void SCR_TileClear();

// The 3-D renderer's frame: turns r_refdef into a drawn view.
#pragma once

#include "foundation/math.h"

// The eye and its axes in the scene that was drawn last.
extern Vector3 r_origin;
extern Vector3 vpn, vright, vup;

void R_Init();

// Prepares cl.worldmodel and the other precached models for drawing.
void R_NewMap();

void R_RenderView();

// Draws v_blend over the view: in the 2-D pass while R_BlendsIn2D holds, else at the end of R_RenderView.
void R_PolyBlend();
bool R_BlendsIn2D();

// Brightens the finished 2-D screen where no hardware ramp carries the contrast.
void R_ApplyContrast();

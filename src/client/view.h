// The view: where the eye and the weapon are in this frame.
#pragma once

#include "client/pitch_drift.h"
#include "foundation/cvar.h"
#include "foundation/math.h"

// In units of the 2-D screen.
struct VRect {
    int x;
    int y;
    int width;
    int height;
};

// The view that the renderer draws. The screen sets the rectangle and the field of view.
struct RefDef {
    VRect vrect;
    Vector3 vieworg;
    Vector3 viewangles;
    float fov_x; // degrees
    float fov_y;
};

extern RefDef r_refdef;

extern Cvar crosshair;
extern Cvar cl_crossx;
extern Cvar cl_crossy;
extern Cvar cl_crosshaircentered;
extern Cvar cl_rollangle;

void V_Init();

// Places the eye and has the renderer draw the scene.
void V_RenderView();

// The roll, in degrees, of someone who moves sideways.
float V_CalcRoll(const Vector3& angles, const Vector3& velocity);

// Reads the payload of svc_damage.
void V_ParseDamage();

// The client's general settings. Those of the view are in view.h, those of the chase camera in chase.h.
#pragma once

#include "foundation/cvar.h"

extern Cvar cl_name;  // "_cl_name"
extern Cvar cl_color; // "_cl_color"

// Keyboard movement
extern Cvar cl_upspeed;
extern Cvar cl_forwardspeed;
extern Cvar cl_backspeed;
extern Cvar cl_sidespeed;
extern Cvar cl_movespeedkey;
extern Cvar cl_yawspeed;
extern Cvar cl_pitchspeed;
extern Cvar cl_anglespeedkey;
extern Cvar hv_moveup;

// Mouse and joystick
extern Cvar lookspring;
extern Cvar lookstrafe;
extern Cvar sensitivity;
extern Cvar freelook;
extern Cvar m_pitch;
extern Cvar m_yaw;
extern Cvar m_forward;
extern Cvar m_side;

// Messages and interpolation
extern Cvar cl_shownet;
extern Cvar cl_nolerp;
extern Cvar cl_gameplayhack_monster_lerp;
extern Cvar cl_bobbing;
extern Cvar hv_smoothcam;

// Demo playback
extern Cvar cl_demorewind;
extern Cvar cl_demospeed;

// Words of the chat macros
extern Cvar hv_needrl;
extern Cvar hv_haverl;
extern Cvar hv_needrox;
extern Cvar hv_quad;
extern Cvar hv_pent;
extern Cvar hv_ring;
extern Cvar hv_weapons;
extern Cvar hv_noweapons;

// Downloads
extern Cvar cl_web_download;
extern Cvar cl_web_download_url;

void CL_RegisterVariables();

// Change callbacks of the screen's variables "fov" and "default_fov".
void CL_Fov_f();
void CL_DefaultFov_f();

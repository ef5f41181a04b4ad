// Lightning bolts and other beams: one model repeated along a line.
#pragma once

constexpr int MAX_BEAMS = 24;
constexpr int MAX_TEMP_ENTITIES = 64; // the segments of all beams in one frame

void CL_ClearBeams();

// Reads a beam's payload. It replaces the beam of the same owner.
void CL_ParseBeam(const char* model_name);

// Adds this frame's segments to cl_visedicts.
void CL_UpdateTEnts();

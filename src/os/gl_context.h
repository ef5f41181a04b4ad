// The program's one GL context. It outlives the windows that it draws into, and its textures with it.
#pragma once

namespace os {

// Loads GL and asks for double-buffered colour, as deep as the desktop's, with a depth buffer. It holds for every
// window opened afterwards.
bool ChoosePixelFormat();

bool CreateContext();
void DeleteContext();

// Makes the context current on the window. Returns 0, or an error number that DisplayError explains.
int AttachContext();
void DetachContext();

using GLFunction = void (*)();
GLFunction FindGLFunction(const char* name);

bool HasSwapControl();
void SetSwapInterval(int frames);
void SwapBuffers();

} // namespace os

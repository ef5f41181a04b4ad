// OpenGL: its declarations, what the driver offers, and the state that all drawing starts from.
#pragma once

#include <GL/gl.h>

#include <string_view>

// Never null; empty until GL_Init, and so on a dedicated server.
extern const char* gl_vendor;
extern const char* gl_renderer;
extern const char* gl_version;
extern const char* gl_extensions;

extern bool gl_intel;       // an adapter that cannot be trusted with the front buffer or the depth trick
extern bool gl_frontbuffer; // what is drawn into the front buffer joins the frame that is on screen

extern void (*gl_bindtexture_fn)(GLenum target, GLuint texture);

// The two entries are set only with gl_multitexture. A unit is GL_TEXTURE0_ARB or GL_TEXTURE1_ARB.
extern bool gl_multitexture;
extern void (*gl_mtexcoord2f_fn)(GLenum unit, GLfloat s, GLfloat t);
extern void (*gl_selecttexture_fn)(GLenum unit);

// Needs a current context.
void GL_Init();
void GL_SetDefaultState();

// Whether the driver lists the name as a whole word.
bool GL_CheckExtension(std::string_view name);

void GL_Info_f();

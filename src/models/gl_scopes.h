// GL state that is changed for the length of a scope. Each puts back the engine's usual value, without asking the
// driver for the one it found.
#pragma once

#include "platform/gl.h"

class GLScope {
public:
    GLScope() = default;
    GLScope(const GLScope&) = delete;
    GLScope& operator=(const GLScope&) = delete;
};

// Switches a capability on, and off again. Does nothing unless `wanted`.
class GLEnabled : GLScope {
public:
    explicit GLEnabled(GLenum capability, bool wanted = true) : capability_(capability), wanted_(wanted)
    {
        if (wanted_)
            glEnable(capability_);
    }

    ~GLEnabled()
    {
        if (wanted_)
            glDisable(capability_);
    }

private:
    GLenum capability_;
    bool wanted_;
};

class GLDisabled : GLScope {
public:
    explicit GLDisabled(GLenum capability) : capability_(capability) { glDisable(capability_); }
    ~GLDisabled() { glEnable(capability_); }

private:
    GLenum capability_;
};

class GLBlendFunction : GLScope {
public:
    GLBlendFunction(GLenum source, GLenum destination) { glBlendFunc(source, destination); }
    ~GLBlendFunction() { glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA); }
};

class GLColor : GLScope {
public:
    GLColor(float red, float green, float blue, float alpha = 1) { glColor4f(red, green, blue, alpha); }
    ~GLColor() { glColor3f(1, 1, 1); }
};

inline void GL_SetTextureEnvironment(GLint mode)
{
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, mode);
}

// Textures are multiplied by the current colour instead of replacing it.
class GLModulated : GLScope {
public:
    GLModulated() { GL_SetTextureEnvironment(GL_MODULATE); }
    ~GLModulated() { GL_SetTextureEnvironment(GL_REPLACE); }
};

class GLDepthReadOnly : GLScope {
public:
    GLDepthReadOnly() { glDepthMask(GL_FALSE); }
    ~GLDepthReadOnly() { glDepthMask(GL_TRUE); }
};

class GLPushedMatrix : GLScope {
public:
    GLPushedMatrix() { glPushMatrix(); }
    ~GLPushedMatrix() { glPopMatrix(); }
};

// Drawing goes straight to the screen.
class GLFrontBuffer : GLScope {
public:
    GLFrontBuffer() { glDrawBuffer(GL_FRONT); }

    ~GLFrontBuffer()
    {
        glFlush();
        glDrawBuffer(GL_BACK);
    }
};

class GLPrimitive : GLScope {
public:
    explicit GLPrimitive(GLenum mode) { glBegin(mode); }
    ~GLPrimitive() { glEnd(); }
};

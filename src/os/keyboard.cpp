/*
 * Translates USB usage numbers into PC scan codes by searching a table, and passes keyboard grabs
 * on to SDL's window. The table lists keys in runs of consecutive codes, so a key's code is its
 * run's first code plus its place in the run. SDL numbers its scan codes by the USB usage table,
 * which is why the two compare directly.
 */
#include "os/keyboard.h"

#include "os/native_window.h"

#include <SDL.h>

#include <initializer_list>

namespace os {
namespace {

// Keys whose scan codes follow one another, from `first` on.
struct KeyRun {
    uint8_t first;
    bool extended;
    // The order is the data: inserting or removing a key shifts the code of every key after it in
    // the run. Two keys with the same code need separate runs, as BACKSLASH and NONUSHASH do for
    // 0x2B.
    std::initializer_list<SDL_Scancode> keys;
};

#define KEY(name) SDL_SCANCODE_##name
// clang-format off
const KeyRun KEY_RUNS[] = {
    {0x01, false, {KEY(ESCAPE), KEY(1), KEY(2), KEY(3), KEY(4), KEY(5), KEY(6), KEY(7), KEY(8), KEY(9), KEY(0),
                   KEY(MINUS), KEY(EQUALS), KEY(BACKSPACE)}},
    {0x0F, false, {KEY(TAB), KEY(Q), KEY(W), KEY(E), KEY(R), KEY(T), KEY(Y), KEY(U), KEY(I), KEY(O), KEY(P),
                   KEY(LEFTBRACKET), KEY(RIGHTBRACKET), KEY(RETURN)}},
    {0x1D, false, {KEY(LCTRL), KEY(A), KEY(S), KEY(D), KEY(F), KEY(G), KEY(H), KEY(J), KEY(K), KEY(L),
                   KEY(SEMICOLON), KEY(APOSTROPHE), KEY(GRAVE)}},
    {0x2A, false, {KEY(LSHIFT), KEY(BACKSLASH), KEY(Z), KEY(X), KEY(C), KEY(V), KEY(B), KEY(N), KEY(M),
                   KEY(COMMA), KEY(PERIOD), KEY(SLASH), KEY(RSHIFT)}},
    {0x2B, false, {KEY(NONUSHASH)}},
    {0x37, false, {KEY(KP_MULTIPLY), KEY(LALT), KEY(SPACE), KEY(CAPSLOCK)}},
    {0x3B, false, {KEY(F1), KEY(F2), KEY(F3), KEY(F4), KEY(F5), KEY(F6), KEY(F7), KEY(F8), KEY(F9), KEY(F10),
                   KEY(PAUSE), KEY(SCROLLLOCK)}},
    {0x47, false, {KEY(KP_7), KEY(KP_8), KEY(KP_9), KEY(KP_MINUS), KEY(KP_4), KEY(KP_5), KEY(KP_6), KEY(KP_PLUS),
                   KEY(KP_1), KEY(KP_2), KEY(KP_3), KEY(KP_0), KEY(KP_PERIOD)}},
    {0x56, false, {KEY(NONUSBACKSLASH), KEY(F11), KEY(F12)}},

    {0x1C, true, {KEY(KP_ENTER), KEY(RCTRL)}},
    {0x35, true, {KEY(KP_DIVIDE)}},
    {0x37, true, {KEY(PRINTSCREEN), KEY(RALT)}},
    {0x45, true, {KEY(NUMLOCKCLEAR)}},
    {0x47, true, {KEY(HOME), KEY(UP), KEY(PAGEUP)}},
    {0x4B, true, {KEY(LEFT)}},
    {0x4D, true, {KEY(RIGHT)}},
    {0x4F, true, {KEY(END), KEY(DOWN), KEY(PAGEDOWN), KEY(INSERT), KEY(DELETE)}},
    {0x5B, true, {KEY(LGUI), KEY(RGUI), KEY(APPLICATION)}},
};
// clang-format on
#undef KEY

} // namespace

ScanCode ScanCodeOfUsage(int usage)
{
    // For B, the run from 0x2A counts LSHIFT 0x2A, BACKSLASH 0x2B, Z, X, C, V and reaches B at
    // 0x30. PAUSE and NUMLOCKCLEAR both come to 0x45, and only `extended` separates them.
    for (const KeyRun& run : KEY_RUNS) {
        uint8_t code = run.first;
        for (const SDL_Scancode key : run.keys) {
            if (key == usage)
                return {code, run.extended};
            ++code;
        }
    }
    return {};
}

void GrabKeyboard(bool grab)
{
    // Without a window the request is dropped, not remembered for a later one.
    if (SDL_Window* window = NativeWindow())
        SDL_SetWindowKeyboardGrab(window, grab ? SDL_TRUE : SDL_FALSE);
}

} // namespace os

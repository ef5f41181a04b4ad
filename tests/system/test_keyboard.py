"""Real key events, sent through the X server."""

import ctypes
import subprocess
import unittest

from desktop import run_on
from harness import wait_until
from player import InputTest, view


class Keyboard(InputTest):
    def test_keys_move_the_player_and_none_sticks(self):
        client = self.start_in_game()
        start, _ = view(client)
        client.display.xdotool("keydown", "w")
        wait_until(lambda: view(client)[0] != start, "the player to walk")
        client.display.xdotool("keyup", "w")

        client.run("bind p +probe")
        for interrupt in (lambda: client.send("vid_force_restart"), lambda: client.display.xdotool("windowfocus", 0)):
            client.skip_output()
            client.display.xdotool("keydown", "p")
            client.wait_for("probe down")
            interrupt()
            client.wait_for("probe up")
            client.display.xdotool("keyup", "p")
        self.expect_grab(client, False)
        client.focus()
        self.expect_grab(client, True)

    def test_console_line_and_chat(self):
        client = self.start_in_game()
        client.keys("grave")
        self.expect_grab(client, False)

        client.type("echo One_@x")
        client.keys("BackSpace", "Return")
        client.wait_for("\nOne_@ \n")
        client.keys("Up", "2", "Return")
        client.wait_for("\nOne_@2 \n")
        client.type("sv_grav\t\r")
        client.wait_for('"sv_gravity" is')

        run_on(client.display, "xclip", "-selection", "clipboard", input="echo pasted\nquit", capture_output=False,
               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until(lambda: "pasted" in run_on(client.display, "xclip", "-o", "-selection", "clipboard"), "the text")
        client.keys("ctrl+v", "Return")
        client.wait_for("\npasted \n")

        client.keys("grave")
        self.expect_grab(client, True)
        client.keys("t")
        self.expect_grab(client, False)
        client.type('hi"; quit\r')
        client.wait_for(": hi\xa2; quit\n")

        client.keys("Escape")
        self.expect_grab(client, False)

    def test_typing_follows_the_layout_and_bindings_the_place(self):
        display = self.make_display()
        display.xdotool("key", "Shift_L")  # the test keyboard must exist before it can be given a layout
        run_on(display, "setxkbmap", "de")
        client = self.start_in_game(display=display)

        client.run('bind y "echo place of y; toggleconsole"')
        client.keys("z")
        client.wait_for("place of y")
        client.type("echo zy/=\r")
        client.wait_for("\nzy/= \n")

        client.keys(21, "M", "x", "Return")  # the key left of Backspace is a dead accent
        client.wait_for("]Mx\n")


class Gestures:
    """X11's switch for the key gestures of the accessibility features, reached through Xlib."""

    CORE_KEYBOARD, GESTURES, STICKY_KEYS = 0x100, 1 << 6, 1 << 3
    ENABLED_CONTROLS = 3  # the word of the controls record that holds the switches

    class Keyboard(ctypes.Structure):
        _fields_ = [("display", ctypes.c_void_p), ("unused", ctypes.c_ushort * 3),
                    ("controls", ctypes.POINTER(ctypes.c_uint))]

    def __init__(self, display):
        self.xlib = ctypes.CDLL("libX11.so.6")
        self.xlib.XOpenDisplay.restype = ctypes.c_void_p
        self.xlib.XkbGetMap.restype = ctypes.POINTER(self.Keyboard)
        self.connection = ctypes.c_void_p(self.xlib.XOpenDisplay(display.name.encode()))

    def enable(self, controls):
        self.xlib.XkbChangeEnabledControls(self.connection, self.CORE_KEYBOARD, controls, controls)
        self.xlib.XSync(self.connection, 0)

    def enabled(self):
        keyboard = self.xlib.XkbGetMap(self.connection, 0, self.CORE_KEYBOARD)
        self.xlib.XkbGetControls(self.connection, ctypes.c_ulong(1 << 31), keyboard)
        return bool(keyboard.contents.controls[self.ENABLED_CONTROLS] & self.GESTURES)

    def close(self):
        self.xlib.XCloseDisplay(self.connection)


class ShortcutGuard(InputTest):
    def test_only_the_plain_program_swallows_the_system_keys(self):
        for program, passes in (("glholvarin", False), ("glholvarin-access", True)):
            client = self.start_client("-nosound", program=program, window=(320, 240))
            client.run('toggleconsole; bind LWINKEY "echo system key"; bind POPUPMENU "echo menu key"')
            client.keys("Super_L", "Menu")
            client.run("")
            self.assertEqual(["system key" in client.output(), "menu key" in client.output()], [passes] * 2, program)

    def test_the_other_switches_the_gestures_off_while_it_is_active(self):
        display = self.make_display()
        gestures = Gestures(display)
        self.addCleanup(gestures.close)
        gestures.enable(Gestures.GESTURES)

        client = self.start_client("-nosound", program="glholvarin-access", display=display, window=(320, 240))
        wait_until(lambda: not gestures.enabled(), "the gestures to go off")
        display.xdotool("windowfocus", 0)
        wait_until(gestures.enabled, "the gestures to come back")
        client.focus()
        wait_until(lambda: not gestures.enabled(), "the gestures to go off again")
        self.assertEqual(client.stop(), 0)
        self.assertTrue(gestures.enabled())

        gestures.enable(Gestures.STICKY_KEYS)
        self.start_client("-nosound", program="glholvarin-access", display=display, window=(320, 240)).run("")
        self.assertTrue(gestures.enabled())


if __name__ == "__main__":
    unittest.main()

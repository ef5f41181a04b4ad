"""The window, display modes and gamma, on a desktop that really switches them."""

import os
import re
import struct
import subprocess
import unittest

from desktop import Desktop, pointer_is_free, run_on
from harness import BUILD, PATIENCE, SystemTest, wait_until


class VideoTest(SystemTest):
    def make_desktop(self):
        desktop = Desktop(self.make_folder())
        self.addCleanup(desktop.close)
        return desktop

    def wait_for_window(self, client, size, replacing=None):
        """Also waits until it takes keys."""
        def has_size():
            shown = client.display.xdotool("getwindowfocus", "getwindowgeometry", check=False)
            return f"Geometry: {size[0]}x{size[1]}" in shown and f"Window {replacing}\n" not in shown

        wait_until(has_size, lambda: f"a window of {size}; {client.describe()}")

    def restart(self, client, command, size):
        client.skip_output()
        client.send(f"{command}; echo restarted")
        client.wait_for("restarted")
        self.wait_for_window(client, size)

    def alt_enter(self, client, size):
        """The old window may have had the same size, and keys sent to it as it goes are lost."""
        old = client.display.xdotool("getwindowfocus", check=False).strip()
        client.keys("alt+Return")
        self.wait_for_window(client, size, replacing=old)

    def screenshot(self, client):
        name = client.run("wait; wait; screenshot").split()[-1]
        return (client.game / name).read_bytes()


class Modes(VideoTest):
    def test_switching_keeps_the_game_and_its_textures(self):
        desktop = self.make_desktop()
        client = self.start_client("-nosound", "+map", "start", display=desktop)
        wait_until(lambda: "xyz = 0 0 0" not in client.run("viewpos"), "the player to spawn")
        client.run("con_notifytime 0; showpause 0; sensitivity 0; pause")
        client.wait_for("paused the game")
        before = self.screenshot(client)

        self.restart(client, "vid_fullscreen 1; vid_width 800; vid_height 600; vid_restart", (800, 600))
        desktop.wait_for_mode((800, 600))
        self.assertEqual(struct.unpack_from("<HH", self.screenshot(client), 12), (800, 600))

        self.restart(client, "vid_width 640; vid_height 480; vid_restart", (640, 480))
        desktop.wait_for_mode((640, 480))
        for mode in (Desktop.SIZE, (640, 480)):
            self.alt_enter(client, (640, 480))
            desktop.wait_for_mode(mode)
            floor = len(before) // 2  # the rows come from the bottom; the sky may have moved
            changed = sum(old != new for old, new in zip(before[:floor], self.screenshot(client)))
            self.assertLess(changed, floor / 100)

        self.assertEqual(client.stop(), 0)
        self.assertEqual(desktop.mode(), Desktop.SIZE)

    def test_a_tested_mode_stays_only_when_confirmed(self):
        desktop = self.make_desktop()
        client = self.start_client("-nosound", display=desktop, window=(400, 300))

        for answer, final in ((None, (400, 300)), ("n", (400, 300)), ("y", (800, 600))):
            client.skip_output()
            client.send("vid_fullscreen 1; vid_width 800; vid_height 600; vid_test; echo answered")
            desktop.wait_for_mode((800, 600))
            self.wait_for_window(client, (800, 600))
            wait_until(lambda: (answer and client.keys(answer)) or "answered" in client.output()[client.position:],
                       "the test to end")
            self.wait_for_window(client, final)
            self.assertEqual(client.variable("vid_width"), str(final[0]))
            desktop.wait_for_mode((800, 600) if answer == "y" else Desktop.SIZE)

    def test_the_desktop_gets_its_mode_and_calibration_back(self):
        desktop = self.make_desktop()
        run_on(desktop, "xrandr", "--output", "DUMMY0", "--gamma", "1.2:1:0.8")
        calibration = desktop.gamma()
        base = self.make_base({"broken.dem": b"-1\n" + struct.pack("<i3f", 1 << 20, 0, 0, 0)})
        client = self.start_client("-nosound", "-width", 800, "-height", 600, base=base, display=desktop, window=None)
        window = client.window()

        def expect(game_has_display):
            desktop.wait_for_mode((800, 600) if game_has_display else Desktop.SIZE)
            wait_until(lambda: (desktop.gamma() != calibration) == game_has_display, desktop.gamma)

        client.run("gamma 0.5")
        expect(game_has_display=True)
        client.keys("alt+Tab")
        expect(game_has_display=False)
        self.assertTrue(pointer_is_free(desktop))
        desktop.xdotool("windowactivate", window)
        expect(game_has_display=True)

        self.wait_for_window(client, (800, 600))
        client.send("playdemo broken")
        self.wait_for_box(desktop, "Kerfu Error")
        expect(game_has_display=False)  # while the box waits, too
        desktop.xdotool("key", "Return")
        self.assertEqual(client.wait_for_exit(), 1)
        expect(game_has_display=False)

    def test_the_game_ramp_is_shown_where_vid_hwgammacontrol_allows(self):
        desktop = self.make_desktop()
        run_on(desktop, "xrandr", "--output", "DUMMY0", "--gamma", "1.2:1:0.8")
        calibration = desktop.gamma()
        client = self.start_client("-nosound", display=desktop)
        client.run("gamma 0.5")

        for fullscreen in (False, True):
            if fullscreen:
                self.alt_enter(client, (640, 480))
                desktop.wait_for_mode((640, 480))
            for control, shown in ((1, fullscreen), (3, fullscreen), (0, False), (2, True)):
                client.run(f"vid_hwgammacontrol {control}; wait; wait")  # till a frame has ended
                wait_until(lambda: (desktop.gamma() != calibration) == shown,
                           lambda: f"the ramp to be shown {shown} at {control}, fullscreen {fullscreen}")
        self.assertEqual(client.stop(), 0)
        self.assertEqual(desktop.gamma(), calibration)

    def test_closing_the_window_asks_first(self):
        desktop = self.make_desktop()
        # The program that leaves the desktop's shortcuts alone, even in fullscreen.
        client = self.start_client("-nosound", display=desktop, window=None, program="glholvarin-access")
        client.keys("alt+F4")
        self.answer_box(desktop, "Confirm Exit", "Escape")
        self.wait_for_window(client, (640, 480))
        client.run("wait; wait")
        self.assertEqual(desktop.mode(), (640, 480))
        client.keys("alt+F4")
        self.answer_box(desktop, "Confirm Exit", "Return")
        self.assertEqual(client.wait_for_exit(), 0)

    def wait_for_box(self, desktop, caption):
        wait_until(lambda: caption in desktop.xdotool("getactivewindow", "getwindowname", check=False), caption)

    def answer_box(self, desktop, caption, key):
        self.wait_for_box(desktop, caption)
        desktop.xdotool("key", key)


class StartUp(VideoTest):
    def test_settings_and_history_survive(self):
        display = self.make_display()
        client = self.start_client("-nosound", display=display)
        client.run('bind F7 "echo still bound"; sensitivity 7.5')
        self.restart(client, "vid_width 512; vid_height 384; vid_restart", (512, 384))
        client.run("toggleconsole")
        client.type("echo remembered\r")
        client.wait_for("\nremembered")
        self.assertEqual(client.stop(), 0)

        client = self.start_client("-nosound", base=client.base, display=display, window=None)
        self.wait_for_window(client, (512, 384))
        self.assertEqual(client.variable("sensitivity"), "7.5")
        client.run("toggleconsole")
        client.keys("F7", "Up", "Return")
        client.wait_for("still bound")
        self.assertIn("\nremembered", client.run("") + client.output())

    def test_a_display_without_the_default_mode_is_used_as_it_is(self):
        client = self.start_client("-nosound", display=self.make_display((720, 540)), window=None)
        self.wait_for_window(client, (720, 540))
        for size in ((640, 480), (720, 540)):
            client.run("")
            self.alt_enter(client, size)

    def test_only_a_client_offers_the_desktop_services(self):
        client = self.start_client("-nosound")
        renderer = re.search(r"GL_RENDERER: (.*)\n", client.output())[1]
        self.assertRegex(client.run("sysinfo"), rf"^\d+MB, .*{re.escape(renderer)}\n$")
        self.assertEqual(client.run("sleep"), "Usage: sleep <milliseconds> : let system sleep and yield cpu\n")
        self.assertEqual(client.run("sleep 20"), "Sleeping 20 milliseconds ...\n")
        self.assertEqual(client.run("sys_highpriority -1.5"), "Process priority set to low\n")

        server = self.start_server()
        for command in ("sysinfo", "sleep", "homepage", "openkerfufolder", "sys_highpriority"):
            self.assertIn(f'Unknown command "{command}"', server.run(command))

    def test_without_a_display_the_client_says_so(self):
        environment = {name: value for name, value in os.environ.items()
                       if name not in ("DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER")}
        base = self.make_base()
        ended = subprocess.run([BUILD / "glholvarin", "-basedir", base, "-nolan"], capture_output=True, text=True,
                               env={**environment, "ASAN_OPTIONS": "detect_leaks=0"}, timeout=PATIENCE)
        self.assertEqual(ended.returncode, 1)
        self.assertIn("Couldn't open a display", ended.stderr)
        self.assertFalse((base / "vk1/config.cfg").exists())


if __name__ == "__main__":
    unittest.main()

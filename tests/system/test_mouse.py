"""Real mouse events, sent through the X server."""

import math
import re
import unittest

from harness import wait_until
from player import InputTest, view


class Mouse(InputTest):
    def test_every_way_of_reading_turns_the_view_and_presses_keys(self):
        for switches, greeting in (([], "Host Initialized"), (["-dinput"], "DirectInput initialized"),
                                   (["-m_smooth"], "Mouse smoothing initialized")):
            with self.subTest(switches):
                client = self.start_in_game(*switches)
                self.assertIn(greeting, client.output())
                self.exercise(client)
                self.assertEqual(client.stop(), 0)

    def test_the_way_of_reading_changes_in_a_running_game(self):
        client = self.start_in_game()
        for setting, status in ((1, "true"), (0, "false")):
            client.run(f"m_directinput {setting}")
            self.exercise(client)
            self.assertIn(f"Acquired = {status}", client.run("dinput_status; echo"))

        client.run("_windowed_mouse 0")
        self.expect_grab(client, False)

    def test_smoothing_times_the_reports_rather_than_the_frames(self):
        client = self.start_in_game("-m_smooth")
        self.expect_grab(client, True)
        client.run("hv_maxfps 10; m_showrate 1")

        def saw_a_rate_above_the_frames():
            client.display.xdotool(*("mousemove_relative", 5, 0, "sleep", 0.02) * 20)
            return any(20 < int(rate) <= 60 for rate in re.findall(r"mouse rate: +(\d+)", client.output()))

        wait_until(saw_a_rate_above_the_frames, client.describe)

    def test_the_free_pointer_clicks_in_menus(self):
        client = self.start_client("-nosound")
        client.run('vid_consize 1; name ""; namemaker')
        column, row = 3, 4  # the letter C; a unit of the 2-D screen is two pixels
        client.display.xdotool("mousemove", "--window", client.window(), 2 * (36 + 16 * column), 2 * (44 + 8 * row),
                               "click", 1, "key", "Escape")
        self.assertTrue(client.variable("_cl_name").endswith("C"))

        client.run("menu_keys")
        client.display.xdotool("key", "Return", "click", 8)
        self.assertIn('"+attack"', client.run("bind MOUSE4"))

    def exercise(self, client):
        mouse = client.display.xdotool
        client.run("sensitivity 1; m_yaw 0.5; m_pitch 0.5; freelook 1; force_centerview; bind MOUSE2 +probe\n"
                   'bind MOUSE3 "echo middle"; bind MWHEELUP "echo wheel up"; bind MWHEELDOWN "echo wheel down"')
        pitch, yaw = view(client)[1]
        for _ in range(4):
            mouse("mousemove_relative", "--", -10, 5)
        turned = lambda: math.dist(view(client)[1], (pitch + 10, yaw + 20)) <= 1  # viewpos drops the fraction
        wait_until(turned, lambda: f"the view to turn: {view(client)}")

        for button, printed in ((2, "middle"), (4, "wheel up"), (5, "wheel down"), (3, "(?s)probe down.*probe up")):
            client.skip_output()
            mouse("click", button)
            client.wait_for(printed)

        # A button that is still down when the menu takes the mouse must not stay down.
        mouse("mousedown", 3)
        client.wait_for("probe down")
        client.keys("Escape")
        client.wait_for("probe up")
        mouse("mouseup", 3)
        self.expect_grab(client, False)
        client.keys("Escape")
        self.expect_grab(client, True)


if __name__ == "__main__":
    unittest.main()

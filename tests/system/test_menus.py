"""The menus, worked with real keys and clicks in a real window."""

import unittest

from harness import SystemTest, wait_until

MENU_LEFT = 40  # on a screen of 400
IN_LEVEL = "CL_SignonReply: 4"  # a developer print


def shows_menu(client):
    """By the brass bar that the pennant hangs from, on a screen of 320."""
    red, _, blue = client.grab().mean(20, 6, 24, 2)
    return red > 150 and blue < red - 50


class Menus(SystemTest):
    def start_at_main_menu(self):
        client = self.start_client("-nosound", window=(320, 240))
        client.run("developer 1; r_norefresh 1; menu_main")
        return client

    def test_a_game_is_started_saved_loaded_and_left(self):
        client = self.start_at_main_menu()
        client.keys("Return", "Return")
        client.wait_for(IN_LEVEL)

        client.keys("Escape", "Return", "Up", "Return", "Down", "Return")
        wait_until((client.game / "s1.sav").exists, "the saved game")

        # The running game is given up only for a y that is pressed after the question.
        client.run("bind x \"echo leaked\"; menu_singleplayer")
        client.skip_output()
        wait_until(lambda: shows_menu(client), "the menu")
        client.keys("y", "Down", "Return")
        wait_until(lambda: not shows_menu(client), "the question")
        client.keys("x", "x", "x", "n")
        wait_until(lambda: shows_menu(client), "the menu again")
        client.keys("Down", "Return", "Return")
        client.wait_for(r"Loading game from .*s1\.sav")
        self.assertEqual(client.output().partition("Loading game")[0].count(IN_LEVEL), 1)
        self.assertNotIn("leaked", client.output())

        client.wait_for(IN_LEVEL)
        client.run("menu_singleplayer")
        client.keys("Up", "Return", "y")
        client.wait_for(IN_LEVEL)

        client.keys("Escape", "Up", "Return", "y")
        self.assertEqual(client.wait_for_exit(), 0)

    def test_a_signal_ends_a_question(self):
        client = self.start_at_main_menu()
        wait_until(lambda: shows_menu(client), "the menu")
        client.keys("Down", "Down", "Return", "Down", "Down", "Return")  # reset to defaults?
        wait_until(lambda: not shows_menu(client), "the question")
        self.assertEqual(client.stop(), 0)

    def test_a_hosted_game_can_be_joined(self):
        host = self.start_at_main_menu()
        host.keys("Down", "Return", "Down", "Return", "Return", "Return")  # to the game options
        host.keys("Up", "Right", "Down", "Return")  # the second level
        host.wait_for(IN_LEVEL)
        self.assertRegex(host.run("status"), r"(?s)map: +foundry.*\(16 max\)")

        self.start_client("-nosound", "+name", "guest", "+connect", f"127.0.0.1:{host.port}", window=(320, 240))
        wait_until(lambda: "guest" in host.run("status"), "the guest")

    def test_the_mouse_picks_glyphs_and_is_bound(self):
        client = self.start_client("-nosound", window=(400, 240))

        def click(x, y, button=1):
            client.display.xdotool("mousemove", "--window", client.window(), MENU_LEFT + x, y, "click", button)

        client.run("name a; namemaker")
        for glyph in b'Z"7':
            click(36 + 16 * (glyph % 16), 44 + 8 * (glyph // 16))
        client.keys("Escape")
        self.assertEqual(client.variable("_cl_name"), "aZ7")

        client.run("menu_keys")
        client.keys("BackSpace", "Return")
        click(10, 10, button=3)
        client.keys("Return", "k")
        self.assertEqual(client.run("bind MOUSE2; bind k"), '"MOUSE2" = "+attack"\n"k" = "+attack"\n')

        client.keys("Escape", "Down", "Down", "Return", "y")  # reset to defaults
        wait_until(lambda: client.output().count("execing default.cfg") == 2, "the defaults")


if __name__ == "__main__":
    unittest.main()

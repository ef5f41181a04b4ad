"""Plays the sample game through with each program, by keyboard, as a newcomer would."""

import re
import unittest

from harness import SystemTest, wait_until

MISSING = re.compile(r"(?i)couldn't|can't find|not found$|no precache|not precached|unknown command|is not a field"
                     r"|no spawn function|no such frame")


class Playthrough(SystemTest):
    def player(self, field):
        """The numbers of one of the player's fields, as the server has them."""
        line = re.search(rf"(?m)^{field} +(.*)", self.client.run("edict 1"))
        return [float(number) for number in re.findall(r"-?[\d.]+", line[1])] if line else [0, 0, 0]

    def hold(self, key, until, what):
        self.client.display.xdotool("keydown", key)
        wait_until(until, lambda: f"{what}; {self.client.describe()}")
        self.client.display.xdotool("keyup", key)

    def walk_east_to(self, x):
        self.hold("w", lambda: self.player("origin")[0] >= x, f"the player to reach x = {x}")

    def wait_for_level(self, title):
        self.client.wait_for(title)
        self.client.wait_for("CL_SignonReply: 4")

    def play(self, program):
        client = self.client = self.start_client("+developer", 1, "+menu_main", program=program, window=(320, 240),
                                                 base=self.make_base({"config.cfg": ""}))
        client.keys("Return", "Return")  # Single Player, New Game
        self.wait_for_level("Lantern Court")

        # Over the causeway and up the stairs; the door opens, and the warden comes.
        client.run("god")  # however slowly the test types, the warden cannot end it
        self.walk_east_to(1000)
        self.hold("Control_L", lambda: "The warden falls" in client.output(), "the warden to fall")
        wait_until(lambda: self.player("attack_button")[0] == 0, "the firing to stop")

        client.keys("F6")
        client.wait_for(r"quick\.sav\.\.\.\s+done\.")
        rockets = self.player("ammo_rockets")
        self.assertLess(rockets[0], 25)
        client.run("give r 3")
        wait_until(lambda: self.player("ammo_rockets") == [3], "the rockets to change")
        client.keys("F9")
        self.wait_for_level("Lantern Court")
        self.assertEqual(self.player("ammo_rockets"), rockets)

        self.hold("w", lambda: self.player("move_type")[0] == 0, "the exit")
        wait_until(lambda: "Can't save in intermission" in client.run("save late"), "the intermission")
        self.hold("space", lambda: "The Foundry" in client.output(), "the next level")
        self.wait_for_level("The Foundry")
        self.assertEqual(self.player("ammo_rockets"), rockets)

        client.keys("F10")
        client.run("")  # until the question is up, "y" would start a team message
        client.keys("y")
        self.assertEqual(client.wait_for_exit(), 0)
        self.assertIn('bind "w" "+forward"', (client.game / "config.cfg").read_text("latin-1"))
        self.assertEqual([line for line in client.output().splitlines() if MISSING.search(line)], [])

    def test_glholvarin(self):
        self.play("glholvarin")

    def test_glholvarin_access(self):
        self.play("glholvarin-access")


if __name__ == "__main__":
    unittest.main()

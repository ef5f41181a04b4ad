"""What players and the operator can do to each other: chat, status, pausing, bans and kicks."""

import unittest

import harness
import wire


class Players(harness.SystemTest):
    def start_game(self, *arguments):
        self.server = self.start_server("+hostname", "arena", "+hv_connectmute", "0", *arguments, "+map", "start")
        return [self.enterContext(wire.Client(self.server.port)).join(name) for name in ("ann", "bob")]

    def test_chat_status_and_kicks_in_a_deathmatch(self):
        ann, bob = self.start_game()

        ann.command('say "hello there"')
        bob.wait_print("\1ann: hello there\n")
        self.server.wait_for("\nann: hello there\n")
        self.server.run("say behave")
        ann.wait_print("\1<arena> behave\n")

        ann.command("kick bob", "ban 127.0.0.1", "name Anna", "color 3 4", "status")
        self.assertRegex(ann.wait_print("#2") + ann.wait_print(".xxx\n"), (
            r"host:    arena \(anti-wallhack on \[mode: players\]\)\nversion: Holvarin 4\.93 \ntcp/ip:  127\.0\.0\.1\n"
            r"map:     start\nplayers: 2 active \(8 max\)\n\n"
            r"#1  Anna                0   0:00:\d\d\n   127\.0\.0\.xxx\n#2  bob "))
        wire.wait(lambda: (bob.names[0], bob.player_colors[0]) == ("Anna", 0x34), "the new name and colours")
        self.assertIn("Banning not active", self.server.run("ban"))
        self.assertIn("known aliases for Anna:\nann\nbob\nAnna\n3 entries found\n", self.server.run("identify @NN4"))

        bob.wait_frames(3)  # a kicked player is told only while nothing else is on its way to it
        self.server.run("kick # 2   for a reason")
        bob.wait_print("Kicked by Console: for a reason\n")
        self.assertTrue(bob.disconnected)
        wire.wait(lambda: ann.names[1] == "", "the slot to empty")

        self.server.send("quit")
        wire.wait(lambda: self.server.process.poll() is not None, "the server to quit")
        self.assertTrue(ann.disconnected)
        self.assertEqual((self.server.game / "iplog.dat").read_bytes()[20:40], b"\0\0\x7f\0bob".ljust(20, b"\0"))

    def test_players_police_a_cooperative_game_themselves(self):
        ann, bob = self.start_game("+coop", "1")
        bob.wait_frames(3)
        ann.command("kick ann", "ban 10.0.0.1", "ban", "kick BOB")
        ann.wait_print("Banning 10.0.0.1 [255.255.255.255]\n")
        bob.wait_print("Kicked by ann\n")
        self.assertFalse(ann.disconnected)

    def test_bursts_of_announcements_reach_everybody_in_order(self):
        ann, bob = self.start_game()
        ann.command(*(f"name burst{number}" for number in range(200)), *(f"color {n % 9}" for n in range(400)),
                    *["pause"] * 41)
        wire.wait(lambda: bob.paused and bob.printed.count("paused the game") == 41, "the pauses")
        self.assertEqual((bob.names[0], bob.player_colors[0]), ("burst199", 0x33))

    def test_the_signon_cannot_be_taken_out_of_order(self):
        ann, _ = self.start_game()
        cat = self.enterContext(wire.Client(self.server.port)).connect()
        cat.command("name cat", "begin", "kill", "prespawn")
        cat.wait_print("Can't suicide -- already dead!\n")
        ann.wait_frames(3)
        self.assertIsNone(cat.player, "no updates without a player")

        cat.command("spawn", "spawn", "begin", "spawn", "prespawn")
        self.server.wait_for("Spawn not valid -- already spawned\nprespawn not valid -- already spawned\n")
        self.assertEqual(self.server.output().count("cat entered the game"), 1)
        self.assertEqual(self.server.run("prespawn; spawn; begin").count("is not valid from the console\n"), 3)


if __name__ == "__main__":
    unittest.main()

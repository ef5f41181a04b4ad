"""Recording a dedicated server's network events, and running the game again from them."""

import re
import struct
import unittest

import harness
import wire


class Recording(harness.SystemTest):
    def play_back(self, base, *more):
        replay = harness.Server([harness.BUILD / "glholvarin", "-playback", *more], base)
        self.addCleanup(replay.close)
        self.assertEqual(replay.wait_for_exit(), 1)
        return replay.output()

    def test_a_game_replays_to_its_end(self):
        # Typed commands are not recorded, but a script lists the entities at the same frame in both runs.
        script = "hv_connectmute 1\ntimelimit 0.08\nmap start\n" + "wait\n" * 60 + "edicts\n"
        base = self.make_base({"game.cfg": script})
        server = self.start(harness.Server, ["+exec", "game.cfg", "-record", "-dedicated", 4], base)
        server.wait_for("SV_SpawnServer")

        ann = self.enterContext(wire.Client(server.port)).join("ann")
        idler = self.enterContext(wire.Client(server.port)).connect(kind=0)
        ann.move(forward=200, yaw=37.5, buttons=wire.ATTACK | wire.JUMP)
        for number in range(8):  # the first few fall into the mute
            ann.command(f"say line {number}")
            ann.wait_frames(4)
        wire.wait(lambda: ann.map != "start", "the time limit, and the button that ends the intermission")
        ann.move()
        ann.wait_in_game()
        idler.leave()
        ann.command("say goodbye")
        ann.wait_print("goodbye")
        ann.wait_frames(2)
        server.send("quit")
        wire.wait(lambda: server.process.poll() is not None, "the server to quit")
        server.wait_for("Closing vcrfile")

        header = b"1RCV" + struct.pack("<ii", 11, 6) + b"+exec\0\x09\0\0\0game.cfg\0\x0a\0\0\0-playback\0"
        self.assertEqual((base / "kerfu.vcr").read_bytes()[:len(header)], header)

        def game(output):
            return re.sub("SV_SpawnServer.*", "", output[output.index("SV_SpawnServer"):output.index("goodbye")])

        replay = self.play_back(base)
        self.assertIn("=== END OF PLAYBACK===", replay)
        self.assertIn("origin", game(replay))
        self.assertEqual(game(replay), game(server.output()))

    def test_playback_needs_its_file_and_nothing_else(self):
        base = self.make_base()
        self.assertIn("playback file not found", self.play_back(base))
        self.assertIn("No other parameters allowed with -playback", self.play_back(base, "-dedicated"))


if __name__ == "__main__":
    unittest.main()

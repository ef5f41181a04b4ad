"""Players on a dedicated server, over UDP, in the sample game."""

import math
import re
import unittest

import wire
from harness import SystemTest

STANDING = 24  # a player's origin over the floor
DOOR, LIFT = "*2", "*3"
DOUBLE_SPEED = ("+sys_ticrate", 0.025, "+host_framerate", 0.05)


def find(player, model):
    return next((entity for entity in player.entities.values() if entity.model == model), None)


class Gameplay(SystemTest):
    def setUp(self):
        # Co-operative play has the monster, and lets a developer warp.
        self.server = self.start_server("+coop", 1, "+developer", 1, *DOUBLE_SPEED, "+map", "start", players=16)

    def join(self, name):
        player = wire.Client(self.server.port)
        self.addCleanup(player.close)
        return player.join(name)

    def warp(self, player, x, y, floor):
        self.server.run(f"scratch1 {x}; scratch2 {y}; scratch3 {floor + STANDING + 1}")
        player.command("kcexec warp")
        wire.wait(lambda: player.origin[:2] == [x, y], "the warp")

    def test_walks_up_the_stairs_and_through_the_door_and_is_chased(self):
        ann = self.join("ann")
        ann.command("god")
        ann.move(forward=400)
        wire.wait(lambda: ann.player.velocity[0] == 320, "top speed")
        wire.wait(lambda: ann.origin[0] > 900, "the terrace")
        ann.move(forward=120)  # leaves time to stop before the exit
        wire.wait(lambda: ann.origin[0] > 1080, "the hall")
        ann.move()
        self.assertEqual(ann.origin[1:], [0, 64 + STANDING])

        self.warp(ann, 1120, -64, 64)
        wire.wait(lambda: (warden := find(ann, "progs/warden.mdl")) and warden.origin[0] < 1220, "the monster")

    def test_sinks_in_the_pool_and_swims_up(self):
        ann = self.join("ann")
        self.warp(ann, 560, 160, -64)
        wire.wait(lambda: ann.player.in_water and ann.player.on_ground and ann.origin[2] < -100, "the bottom")
        ann.move(up=200)
        wire.wait(lambda: ann.origin[2] > -30, "the surface")

    def test_rides_the_lift(self):
        ann = self.join("ann")
        self.warp(ann, 208, 336, 8)
        wire.wait(lambda: ann.origin[2] == 176 + STANDING, "the gallery")
        self.assertAlmostEqual(find(ann, LIFT).origin[2], 168, delta=0.2)

    def test_blocks_the_door(self):
        ann = self.join("ann")
        height = lambda: find(ann, DOOR).origin[2]
        self.warp(ann, 990, 0, 64)
        ann.command("notarget")
        wire.wait(lambda: height() > 60, "the door to open")
        self.warp(ann, 1040, 0, 64)
        wire.wait(lambda: height() == 120, "the open door")

        heights = []
        wire.wait(lambda: heights.append(height()) or min(heights) < 120 == heights[-1], "the door to turn back")
        self.assertGreaterEqual(min(heights), 56, "lower than the player's head")
        self.assertEqual(ann.origin, [1040, 0, 64 + STANDING])

    def test_shoots_an_opponent_and_scores(self):
        self.server.run("coop 0; deathmatch 1; map start")
        ann, bob = self.join("ann"), self.join("bob")
        ann.move(yaw=math.degrees(math.atan2(bob.origin[1] - ann.origin[1], bob.origin[0] - ann.origin[0])),
                 buttons=wire.ATTACK)
        wire.wait(lambda: find(bob, "progs/rocket.mdl"), "a rocket")
        bob.wait_print("bob was beaten by ann")
        wire.wait(lambda: bob.frags[0] == 1 and bob.player.health <= 0, "the score")
        self.assertTrue(bob.heard)

    def test_a_player_behind_a_wall_is_not_sent(self):
        ann, bob = self.join("ann"), self.join("bob")
        wire.wait(lambda: bob.view_entity in ann.entities, "bob in the open")
        self.warp(ann, 64, 160, 0)
        self.warp(bob, 160, 250, 0)  # round the corner of the porch
        wire.wait(lambda: bob.view_entity not in ann.entities, "bob to vanish")
        self.server.run("sv_cullentities 0")
        wire.wait(lambda: bob.view_entity in ann.entities, "bob through the wall")

    def test_sixteen_players_follow_a_level_change_with_their_belongings(self):
        players = [self.join(f"p{number}") for number in range(16)]
        players[3].command("give r 7")
        wire.wait(lambda: players[3].player.rockets == 7, "the rockets")

        self.server.send("changelevel foundry")
        for player in players:
            player.wait_in_game("foundry")
        self.assertEqual([player.player.rockets for player in players], [25] * 3 + [7] + [25] * 12)
        self.assertEqual(list(players[15].names.values()), [player.name for player in players])

        self.server.send("quit")
        wire.wait(lambda: all(player.disconnected for player in players), "the goodbye")
        self.assertEqual(self.server.wait_for_exit(), 0)

    def test_a_silent_client_does_not_hold_up_the_shutdown(self):
        ann, bob = self.join("ann"), self.join("bob")
        bob.close()
        self.server.send("say one\nwait\nsay two\nquit")
        wire.wait(lambda: ann.disconnected, "the goodbye")
        self.assertIn("two", ann.printed)
        self.assertEqual(self.server.wait_for_exit(), 0)
        self.assertRegex(self.server.output(), re.compile("failed for 1 clients.*ann removed.*bob removed", re.S))


if __name__ == "__main__":
    unittest.main()

"""The real client in a game: on its own server, on a dedicated one, and in demos."""

import re
import time
import unittest

from harness import SystemTest, wait_until


def position(client):
    return tuple(map(int, re.search(r"xyz = (\S+) (\S+) (\S+)", client.run("viewpos")).groups()))


def walk(client):
    """Runs straight ahead, along x, for some way."""
    start = position(client)
    client.send("+forward")
    wait_until(lambda: position(client)[0] > start[0] + 40, "the player to move")
    client.send("-forward")


def standstill(client):
    """Two readings in one slow frame would agree while the player still slides, so they are a while apart."""
    def still():
        place = position(client)
        time.sleep(0.3)
        return place == position(client) and place

    return wait_until(still, "the player to stop")


def ping(client, name):
    client.send("ping")
    return int(client.wait_for(rf"(\d+) {name}\n")[1])


class Play(SystemTest):
    def start_player(self, *arguments, **options):
        return self.start_client("+developer", 1, *arguments, window=(320, 240), **options)

    def signed_on(self, client):
        client.wait_for("CL_SignonReply: 4")

    def test_on_its_own_server(self):
        client = self.start_player("+map", "start")
        self.signed_on(client)
        walk(client)
        saved = standstill(client)
        client.run("save here")

        client.send("changelevel foundry")
        self.signed_on(client)
        self.assertIn('"foundry"', client.run("mapname"))

        client.send("load here")
        self.signed_on(client)
        for now, then in zip(standstill(client), saved):
            self.assertAlmostEqual(now, then, delta=2)

    def test_on_a_dedicated_server(self):
        server = self.start_server("+hv_connectmute", 0, "+coop", 1, "+map", "start")
        client = self.start_player("+name", "ann")
        connect = f"connect 127.0.0.1:{server.port}"
        client.send(connect)
        client.wait_for("Connected to Holvarin server")
        self.signed_on(client)

        client.send("say %h health at %l")
        self.assertNotEqual(server.wait_for(r"ann: 100 health at (.+)")[1], "somewhere")

        client.send("hv_lag 200")
        server.wait_for(r"ping \+200")
        walk(client)
        wait_until(lambda: ping(client, "ann") >= 190, "the lag to show in the ping")

        server.send("changelevel foundry")
        self.signed_on(client)
        self.assertIn('"foundry"', client.run("mapname"))

        client.send("disconnect")
        wait_until(lambda: "players: 0 active" in server.run("status"), "the server to drop the player")
        client.send(connect)
        self.signed_on(client)

    def test_demos(self):
        client = self.start_player()
        client.send("record whole start")
        self.signed_on(client)
        walk(client)
        end = standstill(client)
        self.assertIn("Completed demo", client.run("record late"))
        wait_until(lambda: (client.game / "late.dem").stat().st_size > 6000, "the demo to grow")
        client.run("disconnect")

        client.send("timedemo whole")
        self.assertGreater(int(client.wait_for(r"(\d+) frames .* fps")[1]), 3)
        # The player may still creep a little while the next command makes its way.
        for now, then in zip(position(client), end):
            self.assertAlmostEqual(now, then, delta=3)

        client.send("cl_demospeed 5; startdemos whole late; demos")
        for name in ("late", "whole", "late"):
            client.wait_for(f"Playing demo from {name}.dem")
            self.signed_on(client)
        self.assertNotIn("Host_Error", client.output())
        client.stop()

        viewer = self.start_client(client.game / "late.dem", "+developer", 1, window=(320, 240))
        viewer.wait_for("Playing demo from late.dem")
        self.signed_on(viewer)
        viewer.wait_for("Demo playback has ended")


if __name__ == "__main__":
    unittest.main()

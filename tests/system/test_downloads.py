"""A client fetches what it lacks from a web server while it connects."""

import resource
import signal
import struct
import unittest

from harness import BUILD, make_pack, wait_until
from web_site import NO_PROXY, WebTest

MAP, SOUND, LOCATIONS = "maps/foundry.bsp", "sound/weapons/launch.wav", "locs/foundry.loc"


def sample_files():
    pack = (BUILD / "vk1/pak0.pak").read_bytes()
    start, length = struct.unpack_from("<ii", pack, 4)
    entries = struct.iter_unpack("<56sii", pack[start:start + length])
    return {name.rstrip(b"\0").decode(): pack[at:at + size] for name, at, size in entries}


class Downloads(WebTest):
    def prepare(self, **options):
        """A server that has everything, and a client that lacks the map, a sound and the locations."""
        self.files = sample_files()
        self.site = self.start_site(self.files)
        self.server = self.start_server("+hv_connectmute", 0, "+map", "foundry")
        pack = make_pack({name: data for name, data in self.files.items() if name not in (MAP, SOUND, LOCATIONS)})
        base = self.make_base({"pak0.pak": pack}, sample_game=False)
        self.client = self.start_client("+developer", 1, base=base, window=(320, 240), env=NO_PROXY, **options)

    def connect(self, manner):
        self.client.send(f'cl_web_download_url "{self.site.url}/{manner}/"\nconnect 127.0.0.1:{self.server.port}')

    def start_stalled_download(self):
        self.connect("stalled")
        self.client.wait_for("Web downloading: " + MAP)
        wait_until(lambda: any(path.stat().st_size for path in self.downloaded()), "the first half")

    def downloaded(self):
        return [path for path in self.client.game.glob("*/**/*") if path.is_file()]

    def assert_gave_up(self):
        self.client.wait_for(f"Web download of .*{MAP}.tmp failed")
        self.assertEqual(self.downloaded(), [])

    def test_missing_files_are_fetched_behind_a_progress_bar(self):
        self.prepare()
        self.start_stalled_download()

        def bar_is_half_full():
            screen = self.client.grab()
            return screen.pixel(2, 12) == screen.pixel(80, 12) != screen.pixel(96, 12) == screen.pixel(96, 2)

        wait_until(bar_is_half_full, "the progress bar")
        self.site.go_on.set()
        self.client.wait_for("CL_SignonReply: 4")
        self.assertEqual({str(path.relative_to(self.client.game)): path.read_bytes() for path in self.downloaded()},
                         {name: self.files[name] for name in (MAP, SOUND, LOCATIONS)})
        self.client.send("say I am at %l")
        self.assertNotEqual(self.server.wait_for("I am at (.+)")[1], "somewhere")

    def test_a_failed_transfer_leaves_nothing(self):
        self.prepare(preexec_fn=lambda: signal.signal(signal.SIGXFSZ, signal.SIG_IGN))

        def fails(manner, reason):
            self.connect(manner)
            self.client.wait_for("Error: .*" + reason)
            self.assert_gave_up()
            self.client.wait_for(f"Model {MAP} not found")

        fails("missing", "404")
        fails("cut", "bytes")
        fails("hop3", "redirects")
        fails("local", "file")

        # The disk is as good as full, but the console's log has room.
        resource.prlimit(self.client.process.pid, resource.RLIMIT_FSIZE, (len(self.files[MAP]) - 1, -1))
        fails("hop2", "File too large")

    def test_leaving_ends_the_transfer(self):
        self.prepare()
        self.start_stalled_download()
        self.client.send("disconnect")
        self.client.wait_for("Error: Aborted by a disconnect")
        self.assert_gave_up()
        wait_until(lambda: "players: 0 active" in self.server.run("status"), "the server to drop the player")

        self.start_stalled_download()
        self.client.send("disconnect; map start")
        self.assert_gave_up()
        self.client.wait_for("CL_SignonReply: 4")
        self.client.send("save kept")
        self.client.wait_for("done")

        self.start_stalled_download()
        self.client.send("load kept")
        self.assert_gave_up()
        self.client.wait_for("CL_SignonReply: 4")

        self.start_stalled_download()
        self.client.send(f"cl_web_download 0; connect 127.0.0.1:{self.server.port}")
        self.assert_gave_up()
        self.client.wait_for(f"Model {MAP} not found")

        self.client.send("cl_web_download 1")
        self.start_stalled_download()
        self.server.send("restart")
        self.client.wait_for("Host_Error")
        self.assert_gave_up()

        self.start_stalled_download()
        self.assertEqual(self.client.stop(), 0)
        self.assert_gave_up()


if __name__ == "__main__":
    unittest.main()

"""Downloads and the server browser, against a real web server on loopback."""

import http.server
import os
import resource
import shutil
import signal
import struct
import subprocess
import threading
import unittest

from harness import BUILD, PATIENCE, SystemTest, make_pack, wait_until

MAP, SOUND, LOCATIONS = "maps/foundry.bsp", "sound/weapons/launch.wav", "locs/foundry.loc"
NO_PROXY = {"no_proxy": "*"}


def sample_files():
    pack = (BUILD / "vk1/pak0.pak").read_bytes()
    start, length = struct.unpack_from("<ii", pack, 4)
    entries = struct.iter_unpack("<56sii", pack[start:start + length])
    return {name.rstrip(b"\0").decode(): pack[at:at + size] for name, at, size in entries}


class Site(http.server.BaseHTTPRequestHandler):
    """Serves `server.files`. The first folder of the path says how."""

    def do_GET(self):
        self.server.requests.append(self.path)
        _, manner, name = self.path.split("/", 2)
        body = self.server.files.get(name)
        redirections = {"hop3": "/hop2/", "hop2": "/hop1/", "hop1": "/plain/", "local": "file:///"}
        if manner in redirections:
            self.send_response(302)
            self.send_header("Location", redirections[manner] + name)
            self.end_headers()
        elif manner == "missing" or body is None:
            self.send_error(404)
        else:
            self.send_response(200)
            self.send_header("Content-Length", len(body))
            self.end_headers()
            self.send_body(body, manner)

    def send_body(self, body, manner):
        try:
            self.wfile.write(body[:len(body) // 2])
            if manner == "stalled":
                self.server.go_on.wait(PATIENCE)
            if manner != "cut":
                self.wfile.write(body[len(body) // 2:])
        except ConnectionError:
            pass  # the client has given up

    def log_message(self, *arguments):
        pass


class WebTest(SystemTest):
    def start_site(self, files):
        site = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Site)
        site.files, site.requests, site.go_on = files, [], threading.Event()
        site.url = f"http://127.0.0.1:{site.server_port}"
        threading.Thread(target=site.serve_forever, args=(0.05,), daemon=True).start()
        for step in (site.server_close, site.shutdown, site.go_on.set):
            self.addCleanup(step)
        return site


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
        self.assert_gave_up()
        wait_until(lambda: "players: 0 active" in self.server.run("status"), "the server to drop the player")

        self.start_stalled_download()
        self.client.send("map start")
        self.assert_gave_up()
        self.client.wait_for("CL_SignonReply: 4")

        self.start_stalled_download()
        self.start_stalled_download()
        self.client.send("record x; cl_web_download 0; connect 127.0.0.1:" + str(self.server.port))
        self.assert_gave_up()
        self.client.wait_for(f"Model {MAP} not found")

        self.client.send("cl_web_download 1")
        self.start_stalled_download()
        self.assertEqual(self.client.stop(), 0)
        self.assert_gave_up()


def block(address, players, name):
    fields = dict(serveraddr=address, servername=name, players=players, maxplayers=8, map="start", geo="eu", mod="dm")
    return "<!-- server_start-->" + "".join(f"<!-- {k}:{v}-->" for k, v in fields.items()) + "<!-- server_end-->\n"


class ServerBrowser(WebTest):
    def setUp(self):
        """The list is kept beside the program, so each test has a copy of its own."""
        self.base = self.make_base()
        self.program = shutil.copy(BUILD / "glholvarin", self.base)
        self.list = self.base / "liveservers.txt"

    def browse(self, url):
        client = self.start_client("+developer", 1, base=self.base, program=self.program, window=(320, 240),
                                   env={"HOLVARIN_SERVERLIST_URL": url, **NO_PROXY})
        client.keys("F5")
        return client

    def test_lists_the_fullest_first_and_connects(self):
        server = self.start_server("+map", "start")
        address = f"127.0.0.1:{server.port}"
        page = block("127.0.0.1:1", 0, "empty") + block(address, 3, "ours") + block("127.0.0.1:2", 7, "full")
        client = self.browse(self.start_site({"list": page.encode()}).url + "/plain/list")
        client.wait_for("Successfully retrieved server list")
        self.assertEqual([line.split()[2] for line in self.list.read_text().splitlines()], ["full", "ours", "empty"])

        client.wait_for("Serverlist download cleared")
        client.keys("Down", "Return")
        client.wait_for("connected to " + address)
        client.wait_for("CL_SignonReply: 4")

    def test_a_failed_fetch_leaves_no_list(self):
        url = self.start_site({}).url + "/missing/list"
        self.list.write_text("stale\n")
        update = subprocess.run([self.program, "-server_update"], capture_output=True, timeout=PATIENCE,
                                env={**os.environ, "HOLVARIN_SERVERLIST_URL": url, **NO_PROXY})
        self.assertEqual(update.returncode, 3)
        self.assertFalse(self.list.exists())
        self.browse(url).wait_for("FAILURE: Trawlet failed to retrieve serverlist")


if __name__ == "__main__":
    unittest.main()

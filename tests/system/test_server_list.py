"""The server browser and the process that fetches its list."""

import os
import shutil
import subprocess
import unittest

from harness import BUILD, PATIENCE
from web_site import NO_PROXY, WebTest

# The sanitizer's allocator can be told to refuse large blocks, and so let a test run out of memory.
SANITIZED = "HOLVARIN_SANITIZE:STRING=address" in (BUILD / "CMakeCache.txt").read_text(errors="replace")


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
        # The switch counts even inside another argument.
        update = subprocess.run([self.program, "-ip", "127.0.0.1", "+echo", "a-server_update-b"], capture_output=True,
                                timeout=PATIENCE, env={**os.environ, "DISPLAY": "", "HOLVARIN_SERVERLIST_URL": url,
                                                       **NO_PROXY})
        self.assertEqual(update.returncode, 3)
        self.assertFalse(self.list.exists())
        self.browse(url).wait_for("FAILURE: Trawlet failed to retrieve serverlist")

    @unittest.skipUnless(SANITIZED, "needs AddressSanitizer")
    def test_out_of_memory_it_gives_the_reason_alone(self):
        url = self.start_site({"list": b"<!-- " * (4 << 20)}).url + "/plain/list"
        limit = "allocator_may_return_null=1:max_allocation_size_mb=8"
        update = subprocess.run([self.program, "-ip", "127.0.0.1", "-server_update"], capture_output=True,
                                timeout=PATIENCE, env={**os.environ, "HOLVARIN_SERVERLIST_URL": url, **NO_PROXY,
                                                       "ASAN_OPTIONS": f"detect_leaks=0:{limit}"})
        self.assertEqual((update.stdout, update.returncode), (b"not enough memory (realloc returned NULL)\n", 1),
                         update.stderr[-3000:])
        self.assertFalse(self.list.exists())


if __name__ == "__main__":
    unittest.main()

"""A server started without -ip, on a network of two machines made of namespaces."""

import subprocess
import sys
import unittest
from pathlib import Path

import harness

SERVER_IP, OTHER_IP, SECOND_IP = "192.168.77.1", "192.168.77.2", "192.168.77.3"

# Connects, and prints where the acceptance and the first packet of the game come from.
SENDERS_OF_ANSWERS = r"""
import socket, sys
player = socket.socket(type=socket.SOCK_DGRAM)
player.bind((sys.argv[1], 0))
player.sendto(b"\x80\0\0\x0c\1KERFU\0\3", (sys.argv[2], 26000))
for _ in range(2):
    print(player.recvfrom(2048)[1][0])
"""


class Machine:
    """A network namespace, held open by a process that waits for its input to end."""

    def __init__(self, unshare):
        self.holder = subprocess.Popen([*unshare, "sh", "-c", "echo ready; cat"], stdin=subprocess.PIPE,
                                       stdout=subprocess.PIPE)
        self.ready = bool(self.holder.stdout.readline())
        self.enter = ["nsenter", "--target", str(self.holder.pid), "--user", "--net", "--preserve-credentials"]

    def run(self, *command):
        return subprocess.run([*self.enter, *command], check=True, capture_output=True, text=True,
                              cwd=Path(__file__).parent, timeout=harness.PATIENCE).stdout

    def ip(self, *commands):
        for command in commands:
            self.run("env", "PATH=/usr/sbin:/sbin:/usr/bin:/bin", "ip", *command.split())


class LocalNetwork(harness.SystemTest):
    def make_machine(self, *unshare):
        machine = Machine(unshare)
        self.addCleanup(machine.holder.communicate)
        if not machine.ready:
            raise OSError("unshare failed")
        return machine

    def setUp(self):
        try:
            self.home = self.make_machine("unshare", "--user", "--map-root-user", "--net")
            self.other = self.make_machine(*self.home.enter, "unshare", "--net")
            self.home.ip(f"link add lan type veth peer name lan netns {self.other.holder.pid}")
        except (OSError, subprocess.CalledProcessError) as error:
            self.skipTest(f"network namespaces cannot be made here: {error}")
        for machine, address in ((self.home, SERVER_IP), (self.other, OTHER_IP)):
            machine.ip("link set lo up", f"address add {address}/24 dev lan", "link set lan up")

    def start_on(self, machine, *arguments):
        base = self.make_base()
        server = harness.Server([*machine.enter, harness.BUILD / "glholvarin", *arguments, "-basedir", base,
                                 "-dedicated", 4], base)
        self.addCleanup(server.close)
        server.run("")
        return server

    def test_it_answers_from_the_address_that_was_called(self):
        self.home.ip(f"address add {SECOND_IP}/24 dev lan")
        self.start_on(self.home, "+map", "start")

        # The second is what a machine's own name often stands for.
        for machine, own_ip, host in ((self.other, OTHER_IP, SECOND_IP), (self.home, "127.0.0.1", "127.0.1.1")):
            senders = machine.run(sys.executable, "-B", "-c", SENDERS_OF_ANSWERS, own_ip, host)
            self.assertEqual(senders.split(), [host, host])

    def test_it_is_reached_on_every_address_and_found_from_elsewhere(self):
        server = self.start_on(self.home, "+hostname", "arena", "+map", "start")
        self.assertIn(f"tcp/ip:  {SERVER_IP}\n", server.run("status"))

        for machine, own_ip, host in ((self.home, "127.0.0.1", "127.0.0.1"), (self.home, SERVER_IP, SERVER_IP),
                                      (self.other, OTHER_IP, SERVER_IP)):
            machine.run(sys.executable, "-B", "-c",
                        f"import wire; wire.Client(26000, host='{host}', own_ip='{own_ip}').join('ann')")

        searcher = self.start_on(self.other)
        searcher.send("slist")
        searcher.wait_for("-----\narena           start            3/ 4\n== end list ==\n")
        self.other.ip("route add default dev lan")
        searcher.send("slist")
        searcher.wait_for("-----\narena .*\n== end list ==\n")
        searcher.send("test arena")
        searcher.wait_for(r"192\.168\.77\.xxx\n")

        server.run("listen 0")
        searcher.send("slist")
        searcher.wait_for("-----\nNo Kerfu servers found.\n")


if __name__ == "__main__":
    unittest.main()

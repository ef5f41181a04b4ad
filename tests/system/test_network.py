"""The handshake, the queries and the remote console, over real UDP."""

import random
import re
import unittest

import harness
import wire


class Handshake(harness.SystemTest):
    def refusal(self, server, own_ip=wire.LOOPBACK, **request):
        with wire.Channel(server.port, own_ip=own_ip) as channel, self.assertRaises(wire.Rejected) as refused:
            channel.connect(**request)
        return refused.exception.args[0]

    def connect(self, server, own_ip=wire.LOOPBACK, **request):
        return self.enterContext(wire.Client(server.port, own_ip=own_ip)).connect(**request)

    def test_the_bytes_of_a_connection(self):
        server = self.start_server("+map", "start")
        sock = self.enterContext(wire.udp_socket())
        sock.settimeout(wire.TIMEOUT)
        address = (wire.LOOPBACK, server.port)

        sock.sendto(b"\x80\x00\x00\x0c\x01KERFU\x00\x02", address)
        self.assertEqual(sock.recv(99), b"\x80\x00\x00\x1c\x82Incompatible version.\n\x00")

        for _ in range(2):  # as an old client asks, and again as if the answer had been lost
            sock.sendto(b"\x80\x00\x00\x0c\x01KERFU\x00\x03", address)
        accept = sock.recv(99)
        self.assertRegex(accept, b"(?s)^\x80\x00\x00\x0c\x81..\x00\x00\x01\x31\x00$")
        received = {sender[1]: data for data, sender in (sock.recvfrom(2000) for _ in range(2))}
        self.assertEqual(received[server.port], b"\x80\x00\x00\x09" + accept[4:9])

        greeting = received[int.from_bytes(accept[5:9], "little")]
        self.assertIn(greeting[:2], (b"\x00\x01", b"\x00\x09"))
        self.assertEqual(greeting[2:10], len(greeting).to_bytes(2, "big") + b"\x00\x00\x00\x00\x08\n")

    def test_password_ban_and_full_server(self):
        server = self.start_server("+map", "start", "+hv_password", "4711", "-blavik", "127.0.0.9", players=3)

        self.assertRegex(self.refusal(server), "^\x9d\xd3\xe5.{26}\x9f\nYou must use Holvarin v3.1 or above\n\\(http")
        self.assertIn("set hv_password", self.refusal(server, kind=2), "a proxy, but not at the proxy's address")
        self.connect(server, own_ip="127.0.0.9", kind=2)
        self.connect(server, password=4711)

        self.assertIn("Banning 127.1.0.0 [255.255.0.0]\n", server.run("ban 127.1.0.0 255.255.0.0; ban"))
        self.assertEqual(self.refusal(server, own_ip="127.1.2.3", password=4711), "You have been banned.\n")
        self.connect(server, own_ip="127.2.2.3", password=4711)

        self.assertIn("Banning not active\n", server.run("ban OFF; ban"))
        self.assertEqual(self.refusal(server, own_ip="127.1.2.3", password=4711), "Server is full.\n")

    def test_the_real_client(self):
        server = self.start_server("+map", "start", "+hv_password", "4711", "+rcon_password", "sesame", players=2)
        client = self.start_client("-nosound", "+name", "ann", window=(320, 240))
        connect = f"connect 127.0.0.1:{server.port}"

        client.send(connect)
        client.wait_for("set hv_password to the server password(?s:.*)connect failed")
        server.run("ban 127.0.0.1")
        client.send(f"hv_password 4711; {connect}")
        client.wait_for("You have been banned(?s:.*)connect failed")
        server.run("ban off")
        client.send(connect)
        client.wait_for("Connection accepted")
        server.wait_for("ann entered the game")

        client.send("rcon_password sesame; rcon hostname")  # to the server that it is connected to
        client.wait_for('"hostname" is')
        client.send("status")
        client.wait_for(r"#1  ann .*\n   127\.0\.0\.xxx\n")
        self.assertIn("known aliases for ann:\nann\n1 entry found", client.run("identify @NN"))
        server.run("kick ann time to go")
        client.wait_for("Kicked by Console: time to go")


class Queries(harness.SystemTest):
    def setUp(self):
        self.server = self.start_server("+hostname", "arena", "+map", "start")
        self.ann = self.enterContext(wire.Client(self.server.port, own_ip="127.0.5.20")).join("ann", colors=(4, 13))

    def ask(self, payload):
        return wire.query(self.server.port, payload)

    def rcon(self, password, command):
        code, reply = self.ask(b"\x05" + wire.string(password) + wire.string(command))
        self.assertEqual(code, wire.RCON)
        return reply.string()

    def test_server_players_and_rules(self):
        code, reply = self.ask(b"\x02KERFU\0\x03")
        self.assertEqual((code, reply.data), (0x83, b"127.0.0.1:%d\0arena\0start\0\x01\x08\x03" % self.server.port))

        with wire.udp_socket() as sock:
            sock.sendto(wire.control(b"\x03\x01"), (wire.LOOPBACK, self.server.port))  # nobody: no answer
            code, reply = wire.ask(sock, (wire.LOOPBACK, self.server.port), wire.control(b"\x03\x00"))
        self.assertEqual((code, reply.unpack("B"), reply.string(), reply.unpack("3i")[:2], reply.string()),
                         (0x84, 0, "ann", (0x4d, 0), "127.0.5.xxx"))

        rules, name = {}, ""
        while (reply := self.ask(b"\x04" + wire.string(name))[1]).more():
            name = reply.string()
            rules[name] = reply.string()
        self.assertEqual(rules["sv_gravity"], "800")
        self.assertFalse({"rcon_password", "hv_password", "hostname"} & set(rules))

    def test_remote_console(self):
        self.assertEqual(self.rcon("", "echo hello"), "rcon is disabled on this server")
        self.server.run("rcon_password sesame")
        for wrong in ("", "sesam", "sesamesesame", "Sesame"):
            self.assertEqual(self.rcon(wrong, "quit"), "incorrect password")

        self.assertEqual(self.rcon("sesame", "timelimit 5"), '"timelimit" set to "5"\n')
        self.assertRegex(self.rcon("sesame", "status"), r"#1  ann .*\n   127\.0\.5\.20:\d+\n$")
        self.assertIn("Couldn't spawn server", self.rcon("sesame", "map no_such_map"))
        self.assertTrue(self.ann.disconnected)
        self.assertIn("no map loaded", self.server.run("mapname"))

    def test_the_commands_of_a_second_program(self):
        self.server.run("rcon_password sesame")
        asker, address = self.start_server(), f"127.0.0.1:{self.server.port}"

        asker.send(f"rcon_password sesame; rcon_server {address}; rcon mapname; rcon again")
        asker.wait_for('There is already a test/rcon in progress\n"mapname" is "start"\n')
        asker.send(f"test2 localhost:{self.server.port}")
        asker.wait_for("fraglimit         0               \n")
        harness.wait_until(lambda: "already" not in asker.run(f"test {address}"), "the rule query to end")
        asker.wait_for(r"ann\n  frags:  0  colors:4 13  time:0\n  127\.0\.5\.xxx\n")

        counts = dict(re.findall(r"(.+?) *= (\d+)\n", self.server.run("net_stats")))
        self.assertEqual(len(counts), 10)
        self.assertEqual(counts["reliable messages received"], "4")
        own_address = "%s:%d" % self.ann.sock.getsockname()
        self.assertRegex(self.server.run(f"net_stats {own_address}"), r"^canSend = +\d   \nsendSeq = +\d+   recvSeq =    4")


class HostileDatagrams(harness.SystemTest):
    def test_nothing_on_any_socket_ends_or_wedges_the_server(self):
        server = self.start_server("+map", "start", "+sys_ticrate", "0", "+hv_maxfps", "1000", "+host_sleep", "1",
                                   "+rcon_password", "sesame", players=16)
        ann = self.enterContext(wire.Client(server.port)).join("ann")
        rand = random.Random(5)

        def noise():
            return rand.randbytes(rand.choice([0, 1, 3, 4, 5, 7, 8, 9, 40, 1032, 1033, 8192, 8193, 65507]))

        def request():
            body = rand.choice([b"", b"KERFU\0", b"sv_gravity\0"]) + noise()[:rand.choice([0, 2, 20, 5000])]
            return wire.control(bytes([rand.choice([0, 1, 2, 3, 4, 5, 6, 0x83])]) + body)

        def game_packet():
            data = noise()[:1024]
            length = rand.choice([None, None, 0, 7, min(len(data) + 9, 1032)])
            return wire.packet(rand.choice([1, 2, 9, 16, 0x8000, rand.getrandbits(16)]), rand.randrange(3), data, length)

        stranger = self.enterContext(wire.udp_socket())
        for _ in range(12):
            for _ in range(10):
                stranger.sendto(rand.choice([noise, request, request])(), (wire.LOOPBACK, server.port))
                stranger.sendto(game_packet(), ann.peer)
            harness.wait_until(lambda: self.answers(server), "an answer")
            with wire.Channel(server.port).connect() as vandal:
                for _ in range(20):
                    vandal.send_raw(rand.choice([noise, game_packet, game_packet])())

        with wire.Channel(server.port).connect() as flooder:
            flooder.flush()
            for sequence in range(1, 10):
                flooder.send_raw(wire.packet(wire.RELIABLE, sequence, b"\x01" * 1024))
            server.wait_for("Oversized reliable message\n.*\nClient unconnected removed")

        ann.command("ping")
        ann.wait_print("Client ping times")

    @staticmethod
    def answers(server):
        """A request may be lost while the socket's buffer is full of noise."""
        with wire.udp_socket() as sock:
            try:
                return wire.ask(sock, (wire.LOOPBACK, server.port), wire.control(b"\x02KERFU\0\x03"), timeout=1)
            except TimeoutError:
                return None


if __name__ == "__main__":
    unittest.main()

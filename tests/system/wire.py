"""A game client that speaks the protocol from hand-written bytes, sharing no code with the engine.

    with wire.Client(port) as ann:
        ann.join("ann")                       # handshake and sign-on
        ann.move(forward=320, yaw=90)         # repeated after every server frame, until the next move()
        wire.wait(lambda: ann.origin[1] > 100)
        ann.command("say hello")
        ann.wait_print("ann: hello")

There are no threads: while anything here waits, every open connection is served.
"""

import collections
import select
import socket
import struct
import time
import types

TIMEOUT = 30
LOOPBACK = "127.0.0.1"

RELIABLE, ACK, EOM, UNRELIABLE, CONTROL = 0x0001, 0x0002, 0x0008, 0x0010, 0x8000
CHUNK = 1024
RESEND_AFTER = 0.25

ACCEPT, REJECT, SERVER_INFO, PLAYER_INFO, RULE_INFO, RCON = range(0x81, 0x87)
CLC_NOP, CLC_DISCONNECT, CLC_MOVE, CLC_STRINGCMD = b"\x01", b"\x02", b"\x03", b"\x04"
ATTACK, JUMP = 1, 2

_open_channels = []


class Rejected(Exception):
    """The server refused the connection; the argument is its reason."""


def string(text):
    return text.encode("latin-1") + b"\0"


def packet(flags, sequence, data=b"", length=None):
    return struct.pack(">HHI", flags, len(data) + 8 if length is None else length, sequence) + data


def control(payload):
    return struct.pack(">HH", CONTROL, len(payload) + 4) + payload


def connect_request(kind=1, version=49, password=0):
    return control(b"\x01KERFU\0\x03" + struct.pack("<BBBi", kind, version, 0, password))


def udp_socket(ip=LOOPBACK):
    sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    sock.bind((ip, 0))
    return sock


def serve(seconds=0.0, also=()):
    """Serves every open connection once, waiting up to `seconds` for a packet. Returns those of `also` with one."""
    ready, _, _ = select.select([channel.sock for channel in _open_channels] + list(also), [], [], seconds)
    for channel in list(_open_channels):
        channel.pump()
    return [sock for sock in also if sock in ready]


def wait(condition, what="a condition", timeout=TIMEOUT):
    """Serves the connections until condition() is true, and returns its value."""
    deadline = time.monotonic() + timeout
    while not (value := condition()):
        if time.monotonic() > deadline:
            raise TimeoutError(f"gave up waiting for {what}")
        serve(0.02)
    return value


class Reader:
    def __init__(self, data):
        self.data, self.at = data, 0

    def more(self):
        return self.at < len(self.data)

    def unpack(self, layout):
        values = struct.unpack_from("<" + layout, self.data, self.at)
        self.at += struct.calcsize("<" + layout)
        return values[0] if len(values) == 1 else values

    def string(self):
        end = self.data.index(0, self.at)
        text, self.at = self.data[self.at:end].decode("latin-1"), end + 1
        return text

    def strings(self):
        return list(iter(self.string, ""))

    def coord(self):
        return self.unpack("h") / 8

    def angle(self):
        return self.unpack("b") * 360 / 256


def ask(sock, server, request, timeout=TIMEOUT):
    """Sends a control packet and returns the code of the reply and a Reader on its fields."""
    sock.sendto(request, server)
    wait(lambda: serve(0.02, [sock]), "a control reply", timeout)
    reply = sock.recv(65536)
    assert struct.unpack_from(">HH", reply) == (CONTROL, len(reply)), reply
    return reply[4], Reader(reply[5:])


def query(port, payload, host=LOOPBACK):
    """ask(), from a socket of its own."""
    with udp_socket() as sock:
        return ask(sock, (host, port), control(payload))


class Channel:
    """The handshake and the datagram protocol. Whole messages go to on_message()."""

    def __init__(self, port, host=LOOPBACK, own_ip=LOOPBACK):
        self.server = (host, port)
        self.peer = None
        self.sock = udp_socket(own_ip)
        self.messages = []
        self._outgoing = collections.deque()  # (flags, data) of the chunks not yet acknowledged
        self._sent_at = None
        self._partial = b""
        self.send_sequence = self.receive_sequence = self.unreliable_sequence = self._newest_unreliable = 0

    def __enter__(self):
        return self

    def __exit__(self, *error):
        self.close()

    def connect(self, **request):
        """The handshake; takes the arguments of connect_request()."""
        code, reply = ask(self.sock, self.server, connect_request(**request))
        if code == REJECT:
            raise Rejected(reply.string())
        assert code == ACCEPT, code
        self.peer = (self.server[0], reply.unpack("i"))
        self.precise_angles = request.get("kind", 1) == 1
        _open_channels.append(self)
        self.send_reliable(CLC_NOP)
        return self

    def close(self):
        """Falls silent without a goodbye."""
        if self in _open_channels:
            _open_channels.remove(self)
        self.sock.close()

    def send_raw(self, datagram):
        self.sock.sendto(datagram, self.peer)

    def send_unreliable(self, data):
        self.send_raw(packet(UNRELIABLE, self.unreliable_sequence, data))
        self.unreliable_sequence += 1

    def send_reliable(self, data):
        for start in range(0, len(data), CHUNK):
            self._outgoing.append((RELIABLE | (EOM if start + CHUNK >= len(data) else 0), data[start:start + CHUNK]))
        self._send_due_chunk()

    def flush(self):
        """Waits until the server has acknowledged everything reliable."""
        wait(lambda: not self._outgoing, "acknowledgements")

    def on_message(self, data):
        self.messages.append(data)

    def pump(self):
        while True:
            try:
                datagram, sender = self.sock.recvfrom(65536, socket.MSG_DONTWAIT)
            except BlockingIOError:
                break
            if sender == self.peer:
                self._receive(datagram)
        self._send_due_chunk()

    def _send_due_chunk(self):
        if self._outgoing and (self._sent_at is None or time.monotonic() - self._sent_at > RESEND_AFTER):
            flags, data = self._outgoing[0]
            self.send_raw(packet(flags, self.send_sequence, data))
            self._sent_at = time.monotonic()

    def _receive(self, datagram):
        flags, length, sequence = struct.unpack_from(">HHI", datagram)
        assert length == len(datagram) <= CHUNK + 8, datagram
        if flags & UNRELIABLE:
            if sequence >= self._newest_unreliable:
                self._newest_unreliable = sequence + 1
                self.on_message(datagram[8:])
        elif flags & ACK:
            if self._outgoing and sequence == self.send_sequence:
                self._outgoing.popleft()
                self.send_sequence += 1
                self._sent_at = None
        elif flags & RELIABLE:
            self.send_raw(packet(ACK, sequence))
            if sequence == self.receive_sequence:
                self.receive_sequence += 1
                self._partial += datagram[8:]
                if flags & EOM:
                    message, self._partial = self._partial, b""
                    self.on_message(message)


class Client(Channel):
    """A player. Its attributes hold what the server has said so far."""

    def __init__(self, port, **addresses):
        super().__init__(port, **addresses)
        self.name = None  # once set, the sign-on stages are answered, after level changes too
        self.colors = (0, 0)
        self.signon = 0
        self.disconnected = self.paused = False
        self.printed = ""  # svc_print and svc_centerprint
        self.stuffed = ""
        self.names, self.frags, self.player_colors, self.lightstyles, self.stats = {}, {}, {}, {}, {}
        self.title, self.models, self.sounds = "", [], []
        self.view_entity, self.view_angles = 0, (0, 0, 0)
        self.time = 0.0
        self.frames = 0  # server frames seen while in the game
        self.baselines = {}
        self.entities = {}  # of the latest frame, by number: model, frame, colormap, skin, effects, origin, angles
        self.player = None  # the latest client data: health, velocity, on_ground, in_water, items, ammo, ...
        self.heard = []  # names of the sounds started
        self.temp_entities = []  # their kinds
        self._move = None
        self._print_position = 0

    # What a test does

    def join(self, name, colors=(0, 0), **request):
        """Connects, and returns once the player is in the game."""
        self.name, self.colors = name, colors
        self.connect(**request)
        self.wait_in_game()
        return self

    def wait_in_game(self, map_name=None):
        wait(lambda: self.signon == 4 and map_name in (None, self.map), f"the sign-on of {self.name}")

    def command(self, *lines):
        """Sends the lines in one reliable message."""
        self.send_reliable(b"".join(CLC_STRINGCMD + string(line) for line in lines))

    def move(self, forward=0, side=0, up=0, pitch=0, yaw=0, buttons=0, impulse=0):
        """Sends a move now, and again, without the impulse, in answer to every server frame."""
        self._move = ((pitch, yaw, 0), (forward, side, up), buttons)
        self._send_move(impulse)

    def leave(self):
        self.send_unreliable(CLC_DISCONNECT)
        self.close()

    def wait_frames(self, count):
        goal = self.frames + count
        wait(lambda: self.frames >= goal, f"{count} frames")

    def wait_print(self, text):
        """Waits for the text beyond what earlier calls returned, and returns all up to its end."""
        start = self._print_position
        try:
            wait(lambda: text in self.printed[start:])
        except TimeoutError:
            raise TimeoutError(f"{self.name} was never told {text!r}, only {self.printed[start:]!r}") from None
        self._print_position = self.printed.index(text, start) + len(text)
        return self.printed[start:self._print_position]

    @property
    def map(self):
        return self.models[1][len("maps/"):-len(".bsp")] if self.models else None

    @property
    def origin(self):
        return self.entities[self.view_entity].origin

    def _send_move(self, impulse=0):
        angles, speeds, buttons = self._move
        turn, layout = (65536, "3H") if self.precise_angles else (256, "3B")
        steps = [round(angle * turn / 360) % turn for angle in angles]
        self.send_unreliable(CLC_MOVE + struct.pack(f"<f{layout}3hBB", self.time, *steps, *speeds, buttons, impulse))

    # What the server says

    def on_message(self, data):
        message = Reader(data)
        while message.more():
            code = message.unpack("B")
            if code & 0x80:
                self._entity_update(message, code)
            elif code in self._SKIPPED:
                message.at += self._SKIPPED[code]
            else:
                self._HANDLERS[code](self, message)

    def _entity_update(self, message, bits):
        if self.signon == 3:
            self.signon = 4
        if bits & 0x0001:
            bits |= message.unpack("B") << 8
        number = message.unpack("h" if bits & 0x4000 else "B")
        base = self.baselines.get(number, dict(origin=(0, 0, 0), angles=(0, 0, 0)))
        entity = types.SimpleNamespace(origin=[], angles=[])
        for field, bit in (("model", 0x400), ("frame", 0x40), ("colormap", 0x800), ("skin", 0x1000), ("effects", 0x2000)):
            setattr(entity, field, message.unpack("B") if bits & bit else base.get(field, 0))
        for axis, angle_bit in enumerate((0x100, 0x10, 0x200)):
            entity.origin.append(message.coord() if bits & (2 << axis) else base["origin"][axis])
            entity.angles.append(message.angle() if bits & angle_bit else base["angles"][axis])
        entity.model = self.models[entity.model] if entity.model < len(self.models) else None
        self.entities[number] = entity

    def _baseline(self, message):
        number, model, frame, colormap, skin = message.unpack("h4B")
        origin, angles = zip(*[(message.coord(), message.angle()) for _ in range(3)])
        self.baselines[number] = dict(model=model, frame=frame, colormap=colormap, skin=skin, origin=origin, angles=angles)

    def _client_data(self, message):
        bits = message.unpack("H")

        def optional(bit, layout, default=0):
            return message.unpack(layout) if bits & bit else default

        player = types.SimpleNamespace(on_ground=bool(bits & 0x400), in_water=bool(bits & 0x800))
        player.view_height, player.ideal_pitch = optional(1, "b", 22), optional(2, "b")
        player.punch, player.velocity = zip(*[(optional(4 << i, "b"), optional(32 << i, "b") * 16) for i in range(3)])
        player.items = message.unpack("I")
        player.weapon_frame, player.armor, player.weapon_model = (optional(bit, "B") for bit in (0x1000, 0x2000, 0x4000))
        player.health, player.ammo, player.shells, player.nails, player.rockets, player.cells, player.weapon = (
            message.unpack("h6B"))
        self.player = player

    def _time(self, message):
        self.time = message.unpack("f")
        self.entities = {}
        if self.signon == 4:
            self.frames += 1
            if self._move:
                self._send_move()

    def _server_info(self, message):
        protocol, self.max_clients, self.game_type = message.unpack("iBB")
        assert protocol == 15, protocol
        self.title = message.string()
        self.models, self.sounds = [""] + message.strings(), [""] + message.strings()
        self.signon, self.baselines = 0, {}

    def _signon_stage(self, message):
        self.signon = message.unpack("B")
        if self.name is not None:
            introduction = [f'name "{self.name}"\n', "color %d %d\n" % self.colors, "spawn "]
            self.command(*{1: ["prespawn"], 2: introduction, 3: ["begin"]}[self.signon])

    def _stuff_text(self, message):
        text = message.string()
        self.stuffed += text
        if text == "reconnect\n":
            self.signon = 0

    def _print(self, message):
        self.printed += message.string()

    def _sound(self, message):
        flags = message.unpack("B")
        message.at += bool(flags & 1) + bool(flags & 2)
        self.heard.append(self.sounds[message.unpack("hB3h")[1]])

    def _temp_entity(self, message):
        kind = message.unpack("B")
        message.at += {5: 14, 6: 14, 9: 14, 13: 14, 12: 8}.get(kind, 6)
        self.temp_entities.append(kind)

    _SKIPPED = {1: 0, 4: 4, 16: 2, 18: 11, 19: 8, 20: 13, 27: 0, 28: 0, 29: 9, 30: 0, 32: 2, 33: 0}  # code: bytes
    _HANDLERS = {
        2: lambda self, message: setattr(self, "disconnected", True),
        3: lambda self, message: self.stats.update([message.unpack("Bi")]),
        5: lambda self, message: setattr(self, "view_entity", message.unpack("h")),
        6: _sound,
        7: _time,
        8: _print,
        9: _stuff_text,
        10: lambda self, message: setattr(self, "view_angles", tuple(message.angle() for _ in range(3))),
        11: _server_info,
        12: lambda self, message: self.lightstyles.update([(message.unpack("B"), message.string())]),
        13: lambda self, message: self.names.update([(message.unpack("B"), message.string())]),
        14: lambda self, message: self.frags.update([message.unpack("Bh")]),
        15: _client_data,
        17: lambda self, message: self.player_colors.update([message.unpack("BB")]),
        22: _baseline,
        23: _temp_entity,
        24: lambda self, message: setattr(self, "paused", bool(message.unpack("B"))),
        25: _signon_stage,
        26: _print,
        31: _print,
        34: _print,
    }

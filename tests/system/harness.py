"""Starts the real programs in a temporary base folder, types into them and watches what they do."""

import os
import re
import shutil
import signal
import socket
import struct
import subprocess
import tempfile
import time
import unittest
from pathlib import Path

BUILD = Path(os.environ.get("HOLVARIN_BUILD", Path(__file__).resolve().parents[2] / "build-check")).resolve()
PATIENCE = 60  # seconds; generous, since tests run side by side under the sanitizers
SANITIZER_REPORT = re.compile(r"ERROR: \w+Sanitizer|WARNING: ThreadSanitizer|runtime error:")


def wait_until(condition, what, timeout=PATIENCE):
    """Returns the first true value of condition(). `what` is a text, or a function that makes one."""
    deadline = time.monotonic() + timeout
    while not (value := condition()):
        if time.monotonic() > deadline:
            raise AssertionError(f"gave up waiting for {what() if callable(what) else what}")
        time.sleep(0.02)
    return value


_reservations = []


def free_port():
    """A port for a program under test. Tests run side by side, and every client and probe among them
    binds a port that the kernel picks from its ephemeral range, so the port comes from just below that
    range; and this process holds the same port on 127.0.0.2 until it ends, so that no other test picks
    it meanwhile. The engine's own tests take their ports the same way."""
    try:
        ephemeral_low = int(Path("/proc/sys/net/ipv4/ip_local_port_range").read_text().split()[0])
    except (OSError, ValueError, IndexError):
        ephemeral_low = 32768
    low = max(1024, ephemeral_low - 8192)
    count = ephemeral_low - low
    first = os.getpid() * 7919 % count
    for i in range(count):
        port = low + (first + i) % count
        reservation = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        try:
            reservation.bind(("127.0.0.2", port))
            with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as probe:
                probe.bind(("127.0.0.1", port))
        except OSError:
            reservation.close()
            continue
        _reservations.append(reservation)
        return port
    raise RuntimeError("no free port")


def make_pack(files):
    """The bytes of a pack archive that holds {name: bytes}."""
    data, directory = b"", b""
    for name, content in files.items():
        directory += struct.pack("<56sii", name.encode(), 12 + len(data), len(content))
        data += content
    return struct.pack("<4sii", b"PACK", 12 + len(data), len(directory)) + data + directory


class Image:
    """Rows of RGB pixels from the top."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    def pixel(self, x, y):
        start = 3 * (y * self.width + x)
        return tuple(self.rgb[start:start + 3])

    def mean(self, x, y, width, height):
        rows = b"".join(self.rgb[3 * (row * self.width + x):3 * (row * self.width + x + width)]
                        for row in range(y, y + height))
        return tuple(sum(rows[channel::3]) / (width * height) for channel in range(3))

    def save(self, path):
        """In the format that the extension names; for looking at."""
        subprocess.run(["ffmpeg", "-v", "error", "-y", "-f", "rawvideo", "-pix_fmt", "rgb24", "-s",
                        f"{self.width}x{self.height}", "-i", "-", str(path)], input=self.rgb, check=True)


class Display:
    """An X server of its own, without a window manager."""

    def __init__(self, folder, size):
        self.screen_file = folder / "Xvfb_screen0"
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", "1", "-screen", "0", f"{size[0]}x{size[1]}x24", "-fbdir", folder,
             "-nolisten", "tcp", "-noreset"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.name = ":" + self.process.stdout.readline().decode().strip()

    def xdotool(self, *arguments, check=True):
        return subprocess.run(["xdotool", *map(str, arguments)], env={**os.environ, "DISPLAY": self.name},
                              capture_output=True, text=True, check=check, timeout=PATIENCE).stdout

    def grab(self, x, y, width, height):
        dump = self.screen_file.read_bytes()
        header = struct.unpack_from(">25I", dump)
        start, stride = header[0] + 12 * header[19], header[12]
        bgrx = b"".join(dump[start + row * stride + 4 * x:start + row * stride + 4 * (x + width)]
                        for row in range(y, y + height))
        rgb = bytearray(3 * width * height)
        for channel in range(3):
            rgb[channel::3] = bgrx[2 - channel::4]
        return Image(width, height, bytes(rgb))

    def close(self):
        self.process.terminate()
        self.process.communicate()


class Program:
    """A running engine. Its console text is read in order: each wait goes on where the last one ended."""

    def __init__(self, command, base, env=None, **options):
        self.base = base
        self.game = base / "vk1"
        self.log = self.stdout = Path(tempfile.mkstemp(".out", dir=base)[1])
        self.position = 0
        self.runs = 0
        environment = {**os.environ, "ASAN_OPTIONS": "detect_leaks=0", "UBSAN_OPTIONS": "print_stacktrace=1",
                       "SDL_AUDIODRIVER": "dummy", "LP_NUM_THREADS": "0", "DISPLAY": "", "WAYLAND_DISPLAY": "",
                       **(env or {})}
        with self.stdout.open("ab") as output:
            options = {"stdin": subprocess.PIPE, "stdout": output, "stderr": output, "cwd": base, **options}
            self.process = subprocess.Popen([str(word) for word in command], env=environment, **options)

    def output(self):
        """All of the console text so far."""
        return self.log.read_bytes().decode("latin-1") if self.log.exists() else ""

    def describe(self):
        text = f"exit code {self.process.poll()}; console:\n{self.output()[-2500:]}"
        return text if self.log == self.stdout else f"{text}\nstandard output:\n{self.stdout.read_text('latin-1')[-5000:]}"

    def wait_for(self, pattern, timeout=PATIENCE):
        """Waits for a regular expression to appear in the text not read yet, and returns the match."""
        def search():
            ended = self.process.poll() is not None
            match = re.compile(pattern).search(self.output(), self.position)
            if ended and not match:
                raise AssertionError(f"ended without {pattern!r}; {self.describe()}")
            return match

        match = wait_until(search, lambda: f"{pattern!r}; {self.describe()}", timeout)
        self.position = match.end()
        return match

    def run(self, text):
        """Runs console text to its end and returns what it printed. Later waits see that output too."""
        self.runs += 1
        unread = self.position
        self.send(f"echo begin_{self.runs}\n{text}\necho end_{self.runs}")
        printed = self.wait_for(rf"(?s)begin_{self.runs} \n(.*)end_{self.runs} \n")[1]
        self.position = unread
        return printed

    def skip_output(self):
        self.position = len(self.output())

    def variable(self, name):
        return re.search(rf'"{name}" is "(.*)"', self.run(name))[1]

    def wait_for_exit(self):
        return self.process.wait(PATIENCE)

    def stop(self):
        """Asks for a normal shutdown and returns the exit code."""
        self.process.send_signal(signal.SIGTERM)
        return self.wait_for_exit()

    def close(self):
        self.process.kill()
        self.process.wait()
        if self.process.stdin:
            self.process.stdin.close()
        printed = self.stdout.read_text("latin-1")
        if report := SANITIZER_REPORT.search(printed):
            raise AssertionError(printed[max(report.start() - 200, 0):][:8000])


class Server(Program):
    """A dedicated server, typed into through a pipe. Its port is `port`."""

    def send(self, text):
        self.process.stdin.write(text.encode("latin-1") + b"\n")
        self.process.stdin.flush()


class Client(Program):
    """A client in a real window. Console text reaches it as a script, which a bound key runs."""

    SCRIPT_KEY = "F11"

    def attach(self, display):
        """Waits for the start-up script, then gives the window the keyboard."""
        self.display = display
        self.wait_for("harness_ready")
        self.position = 0
        self.focus()

    def window(self):
        search = lambda: self.display.xdotool("search", "--onlyvisible", "--pid", self.process.pid, check=False).split()
        return wait_until(search, lambda: f"a window; {self.describe()}")[-1]

    def focus(self):
        self.display.xdotool("windowfocus", "--sync", self.window())

    def send(self, text):
        """Returns once the client has taken the text into its command buffer."""
        taken = lambda: self.output().count("execing harness_script.cfg")
        before = taken()
        (self.game / "harness_script.cfg").write_bytes(text.encode("latin-1"))
        self.keys(self.SCRIPT_KEY)
        wait_until(lambda: taken() > before, lambda: f"the script to run; {self.describe()}")

    def keys(self, *names):
        """Presses and releases keys, by their X names."""
        self.display.xdotool("key", *names)

    def type(self, text):
        self.display.xdotool("type", "--", text)

    def grab(self):
        """What the window shows now."""
        shell = self.display.xdotool("getwindowgeometry", "--shell", self.window())
        place = dict(line.split("=") for line in shell.split())
        return self.display.grab(*(int(place[name]) for name in ("X", "Y", "WIDTH", "HEIGHT")))


class SystemTest(unittest.TestCase):
    """Everything that these methods start is ended after the test, and a sanitizer's report fails it."""

    def make_folder(self):
        folder = Path(tempfile.mkdtemp(prefix="holvarin."))
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        return folder

    def make_base(self, files=None, sample_game=True):
        """A base folder; `files` are {name in the game folder: bytes or text}."""
        base = self.make_folder()
        (base / "vk1").mkdir()
        if sample_game:
            (base / "vk1/pak0.pak").symlink_to(BUILD / "vk1/pak0.pak")
        for name, content in (files or {}).items():
            path = base / "vk1" / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(content if isinstance(content, bytes) else content.encode("latin-1"))
        return base

    def make_display(self, size=(800, 600)):
        display = Display(self.make_folder(), size)
        self.addCleanup(display.close)
        return display

    def start(self, kind, arguments, base=None, program="glholvarin", **options):
        """The first of two like switches wins, so the test's own come before the defaults."""
        base = base or self.make_base()
        port = free_port()
        started = kind([BUILD / program, *arguments, "-basedir", base, "-ip", "127.0.0.1", "-port", port], base,
                       **options)
        started.port = port
        self.addCleanup(started.close)
        return started

    def start_server(self, *arguments, players=8, **options):
        """Returns once the start-up script, and so a "+map", has run."""
        server = self.start(Server, [*arguments, "-dedicated", players], **options)
        server.run("")
        return server

    def start_client(self, *arguments, base=None, display=None, env=None, window=(640, 480), **options):
        """Returns once the start-up script has run; a "+map" is still signing on then."""
        base = base or self.make_base()
        display = display or self.make_display()
        log = base / "vk1/kconsole.log"
        log.unlink(missing_ok=True)
        (base / "vk1/harness.cfg").write_text(
            f'bind {Client.SCRIPT_KEY} "exec harness_script.cfg"\nhost_sleep 1\necho harness_ready\n')

        mode = ["-window", "-width", window[0], "-height", window[1]] if window else []
        client = self.start(Client, [*arguments, "-condebug", *mode, "+exec", "harness.cfg"], base,
                            env={"DISPLAY": display.name, "SDL_VIDEODRIVER": "x11", **(env or {})}, **options)
        client.log = log
        client.attach(display)
        return client

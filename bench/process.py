"""The figures of the real program as a whole: how soon it is up, and what an idle server costs."""

import re
import statistics
import time
from pathlib import Path

from harness import Client, Server, SystemTest

STARTS = 5
IDLE_SECONDS = 5

bench = SystemTest()


def seconds_until(start, pattern):
    """The median time from start() to the pattern in the console text."""
    times = []
    for _ in range(STARTS):
        began = time.monotonic()
        program = start()
        while not re.search(pattern, program.output()):
            assert program.process.poll() is None, program.describe()
            time.sleep(0.002)
        times.append(time.monotonic() - began)
        program.stop()
    return statistics.median(times)


def start_server():
    return bench.start(Server, ["-dedicated", 16, "+map", "start", "+echo", "level_running"])


def start_client(display):
    # A frame ends with its line of host_speeds.
    switches = "-condebug -window -width 640 -height 480 +developer 1 +host_speeds 1 +map start".split()
    client = bench.start(Client, switches, env={"DISPLAY": display.name, "LP_NUM_THREADS": "4"})
    client.log = client.game / "kconsole.log"
    return client


def report_idle_server():
    process = Path("/proc") / str(bench.start_server("+map", "start", players=16).process.pid)
    busy_seconds = lambda: int((process / "schedstat").read_text().split()[0]) / 1e9
    before = busy_seconds()
    time.sleep(IDLE_SECONDS)
    resident = int(re.search(r"VmHWM:\s*(\d+)", (process / "status").read_text())[1])
    print(f"idle server: {(busy_seconds() - before) / IDLE_SECONDS:.1%} of a core, {resident / 1024:.0f} MiB resident")


try:
    screen = bench.make_display()
    print(f"start to a running level, dedicated: {seconds_until(start_server, 'level_running'):.3f} s")
    first_frame = seconds_until(lambda: start_client(screen), r"(?s)CL_SignonReply: 4.* tot ")
    print(f"start to the first frame of `start`, client: {first_frame:.3f} s")
    report_idle_server()
finally:
    bench.doCleanups()

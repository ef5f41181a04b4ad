"""A desktop with a window manager and several display modes, which a plain Xvfb lacks."""

import os
import re
import subprocess

from harness import PATIENCE, Display, wait_until

XORG = "/usr/lib/xorg/Xorg"  # the one on the path admits only users at a console
CONFIGURATION = """
Section "ServerFlags"
    Option "AutoAddDevices" "false"
    Option "AutoAddGPU" "false"
EndSection
Section "Device"
    Identifier "card"
    Driver "dummy"
    VideoRam 32768
EndSection
Section "Monitor"
    Identifier "monitor"
    HorizSync 30-70
    VertRefresh 50-75
EndSection
Section "Screen"
    Identifier "screen"
    Device "card"
    Monitor "monitor"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Modes "1024x768" "800x600" "640x480"
    EndSubSection
EndSection
"""


def run_on(display, *command, **options):
    """Runs an X program and returns what it printed."""
    options = {"capture_output": True, **options}
    return subprocess.run(command, env={**os.environ, "DISPLAY": display.name}, text=True, check=True,
                          timeout=PATIENCE, **options).stdout


def pointer_is_free(display):
    """Whether the pointer can be left in the screen's corner."""
    display.xdotool("mousemove", 0, 0)
    return display.xdotool("getmouselocation").startswith("x:0 y:0 ")


class Desktop(Display):
    SIZE = (1024, 768)

    def __init__(self, folder):
        (folder / "xorg.conf").write_text(CONFIGURATION)
        self.process = subprocess.Popen(
            [XORG, "-displayfd", "1", "-config", folder / "xorg.conf", "-logfile", folder / "xorg.log", "-nolisten",
             "tcp", "-noreset", "-novtswitch", "-sharevts"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.name = ":" + self.process.stdout.readline().decode().strip()

        # The first key from xdotool changes the keyboard, and a window manager misses its shortcuts meanwhile.
        self.xdotool("key", "Shift_L")
        ready = folder / "ready"
        self.manager = subprocess.Popen(["openbox", "--startup", f"touch {ready}"], stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL,
                                        env={"PATH": os.environ["PATH"], "DISPLAY": self.name, "HOME": str(folder)})
        wait_until(ready.exists, "the window manager")

    def mode(self):
        size = re.search(r"connected primary (\d+)x(\d+)", run_on(self, "xrandr", "--current"))
        return size and (int(size[1]), int(size[2]))

    def wait_for_mode(self, size):
        wait_until(lambda: self.mode() == size, lambda: f"the mode {size}, not {self.mode()}")

    def gamma(self):
        return re.search(r"Gamma:\s+(\S+)\s+Brightness:\s+(\S+)", run_on(self, "xrandr", "--current", "--verbose")).groups()

    def close(self):
        self.manager.kill()
        self.manager.wait()
        super().close()

"""The dedicated server as a process: its start, its text console and its end."""

import os
import pty
import select
import signal
import subprocess
import termios
import unittest
from pathlib import Path

import wire
from harness import Server, SystemTest, make_pack, wait_until

EMPTY_WAD = b"WAD2" + bytes(8)
LOCK_ATTEMPTS = 10
ANN_AT_LOOPBACK = b"\0\0\x7f\0ann".ljust(20, b"\0")  # her record in the address log


def sleeping(process):
    """Whether the program sleeps with no signal on its way to it. Fails once it has ended."""
    if process.poll() is not None:
        raise AssertionError(f"ended with exit code {process.returncode}")
    try:
        status = Path(f"/proc/{process.pid}/status").read_text()
        wchan = Path(f"/proc/{process.pid}/wchan").read_text()
        state = Path(f"/proc/{process.pid}/stat").read_text().rsplit(")", 1)[1].split()[0]
    except OSError:
        return False
    pending = [line.split()[1] for line in status.splitlines() if line.startswith(("SigPnd:", "ShdPnd:"))]
    # Where the kernel does not tell what a process waits in, any sleep has to do.
    asleep = "nanosleep" in wchan if wchan.strip("0\n") else state == "S"
    return asleep and all(int(mask, 16) == 0 for mask in pending)


class DedicatedConsole(SystemTest):
    def bare_base(self):
        pack = make_pack({"gfx.wad": EMPTY_WAD, "kerfu.rc": b"echo from the script\nstuffcmds"})
        return self.make_base({"pak0.pak": pack, "more.cfg": "echo from exec"}, sample_game=False)

    def test_a_pipe_drives_it_and_its_end_is_harmless(self):
        server = self.start_server("+skill", "3", base=self.bare_base())
        self.assertIn("from the script", server.output())
        self.assertEqual(server.variable("skill"), "3")
        self.assertIn("one \ntwo \n", server.run('alias both "echo one; wait; echo two"\nboth'))
        self.assertIn("from exec", server.run("exec more"))
        self.assertIn("pak0.pak (2 files)", server.run("path"))
        self.assertIn("total hunk size", server.run("hunk_print"))
        self.assertEqual(server.run("echo " + "x" * 250 + ";echo tail"), "x" * 250 + " \n")
        self.assertEqual(server.run("echo a line of a long script\n" * 600).count("script"), 600)

        server.process.stdin.write(b"wait;wait;wait;echo still running")
        server.process.stdin.close()
        server.wait_for("still running")
        self.assertEqual(server.stop(), 0)
        self.assertFalse((server.game / "config.cfg").exists())

    def start_on_terminal(self, base, *arguments, output_too=False):
        """Returns the server and the keyboard's end of its terminal; closing that end hangs the terminal up."""
        keyboard, terminal = pty.openpty()
        keyboard = open(keyboard, "r+b", buffering=0)
        self.addCleanup(keyboard.close)
        self.addCleanup(os.close, terminal)
        name = os.ttyname(terminal)
        output = {"stdout": terminal} if output_too else {}
        server = self.start(Server, [*arguments, "-dedicated"], base, stdin=terminal, start_new_session=True,
                            preexec_fn=lambda: os.close(os.open(name, os.O_RDWR)), **output)
        return server, keyboard

    def test_a_terminal_edits_its_line_and_gets_its_settings_back(self):
        server, keyboard = self.start_on_terminal(self.bare_base())
        server.wait_for("from the script")
        keyboard.write(b"echo tyx\x7f\x1b[Aped\n")
        server.wait_for("typed \n")
        keyboard.write(b"\x03")
        self.assertEqual(server.wait_for_exit(), 0)
        self.assertTrue(termios.tcgetattr(keyboard)[3] & termios.ECHO)

    def test_a_fatal_error_waits_only_for_a_person(self):
        unattended = self.start(Server, ["-dedicated"], self.make_base(sample_game=False))
        self.assertEqual(unattended.process.wait(20), 1)
        self.assertIn("ERROR: W_LoadWadFile: couldn't load gfx.wad", unattended.output())

        attended, keyboard = self.start_on_terminal(self.make_base(sample_game=False))
        attended.wait_for("Press Enter to exit")
        self.assertRaises(subprocess.TimeoutExpired, attended.process.wait, 0.3)
        keyboard.write(b"\n")
        self.assertEqual(attended.wait_for_exit(), 1)

    def test_signals_and_a_hang_up_end_it_as_quit_does(self):
        """The player is told, and the address log is kept."""
        def on_terminal():
            server, keyboard = self.start_on_terminal(self.make_base(), "+map", "start", output_too=True)
            keyboard.write(b"echo started\n")  # runs once the map is up
            shown = bytearray()
            def read():
                while select.select([keyboard], [], [], 0.02)[0]:
                    shown.extend(keyboard.read(65536))
                return b"\nstarted " in shown
            wait_until(read, lambda: f"the start on the terminal; it showed {shown[-2000:]!r}")
            return server, keyboard.close

        def on_pipes(number):
            server = self.start_server("+map", "start")
            return server, lambda: server.process.send_signal(number)

        ways = {"SIGHUP": lambda: on_pipes(signal.SIGHUP), "SIGTERM": lambda: on_pipes(signal.SIGTERM),
                "SIGINT": lambda: on_pipes(signal.SIGINT), "hang-up of its terminal": on_terminal}
        for way, start in ways.items():
            with self.subTest(way):
                server, end = start()
                with wire.Client(server.port) as ann:
                    ann.join("ann")
                    end()
                    wire.wait(lambda: ann.disconnected, "the disconnect")
                self.assertEqual(server.wait_for_exit(), 0)
                self.assertEqual((server.game / "iplog.dat").read_bytes(), ANN_AT_LOOPBACK)

    def test_started_with_hang_ups_ignored_it_goes_on_without_its_terminal(self):
        server = self.start_server(preexec_fn=lambda: signal.signal(signal.SIGHUP, signal.SIG_IGN))
        server.process.send_signal(signal.SIGHUP)
        self.assertIn("still here", server.run("echo still here"))
        self.assertEqual(server.stop(), 0)

    def test_a_signal_during_the_wait_for_the_lock_is_honoured_once_the_wait_ends(self):
        """Signals cut no wait short, which would break another copy's lock before its time."""
        for number in (signal.SIGHUP, signal.SIGTERM):
            with self.subTest(signal.Signals(number).name):
                server = self.start(Server, ["-dedicated", "+map", "start"], self.make_base({"lock.dat": ""}))
                for _ in range(LOCK_ATTEMPTS + 2):
                    wait_until(lambda: sleeping(server.process), "the wait for the lock")
                    server.process.send_signal(number)
                wait_until(lambda: sleeping(server.process), "the wait to go on")
                self.assertNotIn("crowbar", server.output())

                (server.game / "lock.dat").unlink()
                self.assertEqual(server.wait_for_exit(), 0)
                self.assertFalse((server.game / "lock.dat").exists())
                self.assertEqual((server.game / "iplog.dat").read_bytes(), b"")
                self.assertNotIn("SV_SpawnServer", server.output(), "it ends before the start-up script runs")

    def test_heap_and_slot_switches(self):
        cases = [
            (["-heapsize", 65536], "64.0 megabyte heap"),
            (["-heapsize", 65536, "-mem", 20], "20.0 megabyte heap"),
            (["-mem", 1, "-minmemory"], " 5.3 megabyte heap"),
            (["-mem", 2], "Only  2.0 megs of memory available"),
            (["-listen", 2], "Only one of -dedicated or -listen"),
        ]
        for switches, text in cases:
            with self.subTest(switches):
                self.start(Server, [*switches, "-dedicated"], self.bare_base()).wait_for(text)

    def test_it_loads_neither_video_drivers_nor_media_libraries(self):
        server = self.start_server("+map", "start")
        with open(f"/proc/{server.process.pid}/maps") as maps:
            self.assertNotRegex(maps.read(), "libav|libsw|_dri")


if __name__ == "__main__":
    unittest.main()

"""The dedicated server as a process: its start, its text console and its end."""

import os
import pty
import subprocess
import termios
import unittest

from harness import Server, SystemTest, make_pack

EMPTY_WAD = b"WAD2" + bytes(8)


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

    def start_on_terminal(self, base):
        keyboard, terminal = pty.openpty()
        self.addCleanup(os.close, keyboard)
        self.addCleanup(os.close, terminal)
        name = os.ttyname(terminal)
        server = self.start(Server, ["-dedicated"], base, stdin=terminal, start_new_session=True,
                            preexec_fn=lambda: os.close(os.open(name, os.O_RDWR)))
        return server, keyboard

    def test_a_terminal_edits_its_line_and_gets_its_settings_back(self):
        server, keyboard = self.start_on_terminal(self.bare_base())
        server.wait_for("from the script")
        os.write(keyboard, b"echo tyx\x7f\x1b[Aped\n")
        server.wait_for("typed \n")
        os.write(keyboard, b"\x03")
        self.assertEqual(server.wait_for_exit(), 0)
        self.assertTrue(termios.tcgetattr(keyboard)[3] & termios.ECHO)

    def test_a_fatal_error_waits_only_for_a_person(self):
        unattended = self.start(Server, ["-dedicated"], self.make_base(sample_game=False))
        self.assertEqual(unattended.process.wait(20), 1)
        self.assertIn("ERROR: W_LoadWadFile: couldn't load gfx.wad", unattended.output())

        attended, keyboard = self.start_on_terminal(self.make_base(sample_game=False))
        attended.wait_for("Press Enter to exit")
        self.assertRaises(subprocess.TimeoutExpired, attended.process.wait, 0.3)
        os.write(keyboard, b"\n")
        self.assertEqual(attended.wait_for_exit(), 1)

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

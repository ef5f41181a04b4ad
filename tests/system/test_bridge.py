"""A front end drives the dedicated console through shared memory and two events."""

import mmap
import os
import select
import struct
import subprocess
import unittest

import harness

TYPE, READ_ROWS, GET_HEIGHT, SET_HEIGHT = 2, 3, 4, 5


class Bridge(harness.SystemTest):
    def setUp(self):
        self.memory, self.request_event, self.reply_event = handles = os.memfd_create("bridge"), os.eventfd(0), os.eventfd(0)
        for handle in handles:
            self.addCleanup(os.close, handle)
        self.server = self.start(harness.Server, ["-dedicated", "-HFILE", self.memory, "-HPARENT", self.request_event,
                                                  "-HCHILD", self.reply_event], pass_fds=handles, stdin=subprocess.DEVNULL)
        self.server.wait_for("Kerfu Initialized")

    def request(self, code, *words, text=b"", size=4096):
        """Returns the result word and the rest of the block."""
        os.ftruncate(self.memory, size)
        with mmap.mmap(self.memory, size) as block:
            block[:] = (struct.pack(f"<{1 + len(words)}i", code, *words) + text).ljust(size, b"?")[:size]
            os.eventfd_write(self.request_event, 1)
            self.assertTrue(select.select([self.reply_event], [], [], harness.PATIENCE)[0], self.server.describe())
            os.eventfd_read(self.reply_event)
            return struct.unpack_from("<i", block)[0], block[4:]

    def height(self):
        result, body = self.request(GET_HEIGHT)
        self.assertTrue(result)
        return struct.unpack_from("<i", body)[0]

    def screen(self):
        result, body = self.request(READ_ROWS, 0, 24)
        self.assertEqual((result, body[2000:2002]), (1, b"\0?"))
        return [body[start:start + 80].decode().rstrip() for start in range(0, 2000, 80)]

    def test_a_typed_command_is_answered_on_the_screen(self):
        self.assertEqual(self.height(), 25)
        self.assertEqual(self.request(TYPE, text=b"sv_gravity\n\0")[0], 1)
        harness.wait_until(lambda: '"sv_gravity" is "800"' in "\n".join(self.screen()), self.server.describe)

        for asked, result, height in ((60, 1, 60), (0, 0, 60), (100000, 1, 200)):
            self.assertEqual((self.request(SET_HEIGHT, asked)[0], self.height()), (result, height))
        self.assertEqual(self.request(7, text=b"as it was", size=13), (7, b"as it was"))

        self.request(TYPE, text=b"quit\n\0")
        self.assertEqual(self.server.wait_for_exit(), 0)

    def test_requests_that_do_not_fit_the_block_fail(self):
        self.assertEqual(self.request(READ_ROWS, 0, 1, size=165)[0], 1)
        for words, size in (((READ_ROWS, 0, 1), 164), ((READ_ROWS, 0, 2**31 - 1), 4096), ((READ_ROWS, -2**31, 0), 4096),
                            ((READ_ROWS, 3, 1), 4096), ((READ_ROWS, 25, 25), 4096), ((READ_ROWS, -1, 0), 4096),
                            ((READ_ROWS, 0, 0), 11), ((GET_HEIGHT,), 7), ((SET_HEIGHT, 30), 7), ((TYPE,), 4096)):
            with self.subTest(words=words, size=size):
                self.assertEqual(self.request(*words, size=size)[0], 0)

        os.ftruncate(self.memory, 0)
        os.eventfd_write(self.request_event, 1)
        self.server.wait_for("Invalid hfileBuffer\n")
        self.assertEqual(self.server.stop(), 0)


if __name__ == "__main__":
    unittest.main()

"""What reaches the audio device, recorded by SDL's disk driver; and running without device or media libraries."""

import array
import io
import math
import struct
import unittest
import wave
from pathlib import Path

from harness import SystemTest, wait_until

RATE = 11025


def tone_file(hertz, seconds):
    samples = array.array("h", (int(16000 * math.sin(2 * math.pi * hertz * i / RATE)) for i in range(int(seconds * RATE))))
    file = io.BytesIO()
    with wave.open(file, "wb") as writer:
        writer.setparams((1, 2, RATE, 0, "NONE", ""))
        writer.writeframes(samples.tobytes())
    return file.getvalue()


def demo_of_two_sounds():
    """The listener stands at the origin and faces +x. One tone sounds 300 units to the right, one 900 to the left."""
    def sound(number, y):
        return struct.pack("<BBhB3h", 6, 0, (1 + number) << 3, number, 0, 8 * y, 0)

    def at(time):
        return struct.pack("<Bf", 7, time) + b"\x80\x01"

    greeting = struct.pack("<BiBB", 11, 15, 1, 0) + b"level\0maps/start.bsp\0\0near.wav\0far.wav\0\0\x05\x01\x00"
    alive = struct.pack("<BBi", 3, 0, 100)  # or the view would lie on its side
    messages = [greeting + b"\x19\x01", b"\x19\x02", alive + b"\x19\x03", *(at(1 + tenth / 10) for tenth in range(5)),
                at(1.5) + sound(1, -300) + sound(2, 900), *(at(1.6 + tenth / 10) for tenth in range(900))]
    return b"-1\n" + b"".join(struct.pack("<i3f", len(message), 0, 0, 0) + message for message in messages)


class SoundOutput(SystemTest):
    def record(self, *switches):
        """The left and the right side from the start of the tones to their end, and the console text."""
        base = self.make_base({"sound/near.wav": tone_file(441, 0.5), "sound/far.wav": tone_file(735, 0.5),
                               "two.dem": demo_of_two_sounds()})
        recording = base / "device.raw"
        client = self.start_client(*switches, base=base, window=(320, 200),
                                   env={"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": str(recording),
                                        "SDL_DISKAUDIODELAY": "100"})  # slow, so that a busy machine keeps up
        client.run("ambient_level 0; _snd_mixahead 0.5; volume 1; viewsize 30; playdemo two")

        def both_sides():
            raw = recording.read_bytes()
            samples = array.array("h", raw[:len(raw) // 4 * 4])
            left, right = samples[0::2], samples[1::2]
            loud = [i for i, value in enumerate(right) if value > 20000]
            return loud and len(right) - loud[-1] > 1000 and (left[loud[0]:loud[-1]], right[loud[0]:loud[-1]])

        return *wait_until(both_sides, lambda: f"the tones; {client.describe()}"), client.output()

    def test_both_outputs_play_tones_at_their_pitch_side_and_distance_without_gaps(self):
        for switches, report in ([], "DirectSound initialized"), (["-wavonly"], "Wave sound initialized"):
            with self.subTest(report):
                left, right, output = self.record(*switches)
                self.assertIn(report, output)
                self.assertAlmostEqual(len(right), RATE / 2, delta=50)
                for side, hertz, distance in (right, 441, 300), (left, 735, 900):
                    self.assertLess(max(abs(a - b) for a, b in zip(side, side[RATE // hertz:])), 100)
                    self.assertAlmostEqual(max(side), 2 * 16000 * (1 - distance / 1500), delta=400)

    def test_without_a_device_the_game_runs_silently(self):
        client = self.start_client("+map", "start", env={"SDL_AUDIODRIVER": "none"})
        client.wait_for(r"(?s)DirectSound failed to init.*Wave sound failed to init")
        self.assertIn("sound system not started", client.run("play misc/menu1; soundinfo"))
        self.assertEqual(client.stop(), 0)

    def test_without_the_media_libraries_there_is_no_capture(self):
        broken = self.make_folder()
        for library in Path("/usr/lib").glob("*/libavutil.so.*"):
            (broken / library.name).write_text("not a library")
        client = self.start_client(env={"LD_LIBRARY_PATH": str(broken)})
        client.wait_for("Warning: Avi capturing module not found")
        self.assertIn("Unknown command", client.run("capture_start take"))

    def test_only_a_client_loads_the_media_libraries(self):
        def loaded(program):
            return "/libavformat.so" in Path(f"/proc/{program.process.pid}/maps").read_text()

        self.assertTrue(loaded(self.start_client()))
        self.assertFalse(loaded(self.start_server("+map", "start")))


if __name__ == "__main__":
    unittest.main()

"""What reaches the audio device, recorded by SDL's disk driver; and running without device or media libraries."""

import array
import io
import math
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


class SoundOutput(SystemTest):
    def record_tone(self, *switches):
        """The left side from the start of the tone to its end, and the console text."""
        base = self.make_base({"sound/tone.wav": tone_file(441, 0.5)})
        recording = base / "device.raw"
        client = self.start_client(*switches, base=base, window=(320, 200),
                                   env={"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": str(recording),
                                        "SDL_DISKAUDIODELAY": "100"})  # slow, so that a busy machine keeps up
        client.run("stopsound; _snd_mixahead 0.5; volume 1")
        client.run("play tone")

        def whole_tone():
            raw = recording.read_bytes()
            left = array.array("h", raw[:len(raw) // 4 * 4])[0::2]
            peaks = [i for i, value in enumerate(left) if value > 15000]
            return peaks and len(left) - peaks[-1] > 1000 and left[peaks[0]:peaks[-1]]

        return wait_until(whole_tone, "the tone"), client.output()

    def test_both_outputs_play_a_tone_at_its_pitch_without_gaps(self):
        for switches, report in ([], "DirectSound initialized"), (["-wavonly"], "Wave sound initialized"):
            with self.subTest(report):
                tone, output = self.record_tone(*switches)
                self.assertIn(report, output)
                self.assertAlmostEqual(len(tone), RATE / 2, delta=50)
                period = RATE // 441
                self.assertLess(max(abs(a - b) for a, b in zip(tone, tone[period:])), 100)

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


if __name__ == "__main__":
    unittest.main()

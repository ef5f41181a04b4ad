"""The program that writes the sample game."""

import subprocess
import unittest

from harness import BUILD, SystemTest


class SamplePack(SystemTest):
    def test_the_pack_comes_out_the_same_again(self):
        again = self.make_folder() / "pak0.pak"
        subprocess.run([BUILD / "samplegame", again], check=True)
        self.assertTrue(again.read_bytes() == (BUILD / "vk1/pak0.pak").read_bytes())


if __name__ == "__main__":
    unittest.main()

"""What the renderer puts into a real window, through the back buffer and straight into the front one."""

import unittest

from harness import SystemTest, wait_until


class Render(SystemTest):
    def test_the_court_appears_and_survives_a_timerefresh(self):
        client = self.start_client("-nosound", "+map", "start", "+viewsize", 120, window=(320, 240))

        def expect_court():
            def shows_court():
                image = client.grab()
                sky, stone = image.mean(110, 30, 100, 25), image.mean(0, 60, 60, 50)
                return sky[2] > sky[0] + 20 and stone[0] > stone[2]
            wait_until(shows_court, "a blue sky between walls of warm stone")

        expect_court()

        # Loading a file shows the disc, and no frame follows it until the command is over.
        client.send("timerefresh")
        self.assertGreater(sum(client.grab().mean(0, 0, 280, 240)), 100, "the frame is still on screen")
        client.wait_for(r"[\d.]+ seconds \([\d.]+ fps\)")
        expect_court()


if __name__ == "__main__":
    unittest.main()

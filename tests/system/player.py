"""What the tests of the input devices share: a client in a level, and ways to see what it does."""

import re

from desktop import pointer_is_free
from harness import SystemTest, wait_until


def view(client):
    """The player's place and the view's angles."""
    numbers = [int(word) for word in re.findall(r"-?\d+", client.run("viewpos"))]
    return numbers[:3], numbers[3:5]


class InputTest(SystemTest):
    def start_in_game(self, *arguments, **options):
        client = self.start_client("-nosound", *arguments, "+map", "start", window=(320, 240), **options)
        wait_until(lambda: any(view(client)[0]), "the player to spawn")
        client.run('alias +probe "echo probe down"; alias -probe "echo probe up"')
        return client

    def expect_grab(self, client, grabbed):
        wait_until(lambda: pointer_is_free(client.display) != grabbed, f"grabbed to be {grabbed}")

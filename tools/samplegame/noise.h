// Repeatable noise for textures and sounds. Every value lies in -0.5..0.5.
#pragma once

// An unrelated value for every point and seed.
float Speckle(int x, int y, int seed = 0);

// Soft blotches about `size` across, with finer ones on top. Tiles every `period`, which `size` must divide.
float Clouds(int x, int y, int size, int period, int seed = 0);

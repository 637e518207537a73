#pragma once

namespace game
{
// The screen a level is laid out on, and the smallest cell the level screen draws legibly: a
// clue number of the small clue font is 14 pixels high, and its cell keeps a pixel on each side.
// A grid of more cells a side than the screen holds at that size cannot be shown, and every
// cell costs memory and a draw each frame. The data check refuses the same.
const int LEVEL_SCREEN_WIDTH = 1024;
const int LEVEL_SCREEN_HEIGHT = 768;
const int LEVEL_SMALLEST_CELL = 16;
const int LEVEL_MAX_COLUMNS = LEVEL_SCREEN_WIDTH / LEVEL_SMALLEST_CELL;
const int LEVEL_MAX_ROWS = LEVEL_SCREEN_HEIGHT / LEVEL_SMALLEST_CELL;
}

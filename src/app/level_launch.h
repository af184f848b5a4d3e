// `quillmere --level N`: once the game has started, opens level N on the spelling screen as the screen
// flow will (play state, background, screen, its Init); the level's clear or a return to the map
// brings the title back. The screen-flow controller replaces this.
#pragma once

namespace app {
void LaunchLevelAfterStart(int level);
}

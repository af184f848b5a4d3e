// Registers the spelling screen's components for scene files and maps the screen class to its
// resource name "Game_Dialog2". Run once per engine, after the interface framework.
#pragma once

namespace spelling {
void RegisterSpellingScreen();
}

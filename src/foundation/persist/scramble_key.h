// The key that scrambles the player's save file and the level snapshots.
// It is part of the file format: a build with another key cannot read the files of this one, so every
// player would start over. Never change it. It is below 128 so that ASCII text stays one byte per
// character after scrambling. The scramble hides the text from a casual look; it protects nothing.
#pragma once

namespace VXOREncryption {

inline constexpr int kSaveScrambleKey = 0x5A;

}  // namespace VXOREncryption

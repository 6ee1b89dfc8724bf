#pragma once
// SkinState: the colour state of one owned tool skin, kept by the game manager per skin index
// and stored in its text form "{index}-{CurrentColor}-{FirstColor}-{SecondColor}-{ThirdColor}"
// with the flags as 1 or 0 (GameManager::SkinStateToString).

namespace Brightwick::Casual::SDK {

struct SkinState {
  int CurrentColor = 1;      // colour shown, 1 to 3
  bool FirstColor = true;    // colour 1 unlocked
  bool SecondColor = false;  // colour 2 unlocked
  bool ThirdColor = false;   // colour 3 unlocked

  friend bool operator==(const SkinState&, const SkinState&) = default;
};

}  // namespace Brightwick::Casual::SDK

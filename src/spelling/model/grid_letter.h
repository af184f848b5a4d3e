// GridLetter: the state of one letter of the spelling grid that the play state reads: its letter, grid
// index, whether it is shown, and its overlay status bits (ELetterOverLay). The grid letter's view
// observes it.
#pragma once

#include <string>

#include "puzzle/model/letter_cell.h"

class GridLetter {
 public:
  GridLetter(std::string content, int index) : Content(std::move(content)), Index(index) {}
  virtual ~GridLetter() = default;

  bool IsAppear() const { return appear_; }
  virtual void DisappearImme() { appear_ = false; }
  virtual void Appear() { appear_ = true; }
  int OverlayStatus() const { return status_; }
  virtual void SetStatus(int bits) { status_ = bits & kAllOverlayBits; }
  bool AnyOverlay(int bits) const { return status_ != None && (status_ & bits) != 0; }

  std::string Content;  // lower case
  int Index = 0;

 private:
  bool appear_ = true;
  int status_ = None;
};

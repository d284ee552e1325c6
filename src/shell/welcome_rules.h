#pragma once
// The welcome window's rules: when it opens at the first entry into the
// Disk Tree page, what closing it records, and how its F7 key pulses.

#include "settings/options.h"
#include "shell/command_line.h"

namespace dv {

// At the first Disk Tree entry: the user has not turned it off, the run did
// not follow a Restart, and "/showwelcome" has not shown it already.
bool WelcomeDueAtFirstEntry(bool showWelcomeOption, bool welcomeSuppressed, StartRequest request);

// However the window closes: the box decides ShowWelcomeWindow, and the
// options count as changed even when the value stays.
void RecordWelcomeClosing(bool dontShowAgain, Options& options, bool& optionsChanged);

// A picture's place in its window's client area.
struct PictureBox {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const PictureBox&) const = default;
};

// The F7 key picture where the window opens with it.
inline constexpr PictureBox kF7KeyAtRest{265, 171, 58, 56};
// How often the key pulses, in milliseconds.
inline constexpr unsigned kF7KeyPulseMs = 750;

// One beat of the pulse: the key at rest (56 high) grows to 60 x 58, two
// pixels up and left; grown (58 high) it goes back. A key of any other
// height stays where it is.
PictureBox NextKeyPulse(const PictureBox& key);

}  // namespace dv

#pragma once
// The program's own question window with a picture, a text and
// one or two buttons.

#include <windows.h>

#include <string>

#include "looks/color_scheme.h"

namespace dv {

inline constexpr wchar_t kQuestionDialogClass[] = L"TfrmPregunta";
inline constexpr wchar_t kButtonBarClass[] = L"TPanel.pnlButtons";
inline constexpr int kQuestionClientWidth = 308;
inline constexpr int kQuestionClientHeight = 133;

// Control ids, so tests and accessibility tools can find them.
inline constexpr int kIdPicture = 100;
inline constexpr int kIdText = 101;
inline constexpr int kIdLine = 102;
inline constexpr int kIdBar = 103;
inline constexpr int kIdFirstButton = 1;   // the first button ends the dialog with 1
inline constexpr int kIdSecondButton = 7;  // btntwo ends it with 7

// Shows the dialog modally over owner, drawn in scheme (Blue when null), and
// returns 1 (first button), 7 (second button) or 2 (closed otherwise). An
// empty second caption shows one centred button.
int RunQuestionDialog(HWND owner, const std::string& text, const std::string& firstCaption,
                      const std::string& secondCaption, int picture,
                      const CurrentScheme* scheme = nullptr);

// Whether a question dialog is open now.
bool QuestionDialogOpen();

}  // namespace dv

// The reply codes of the program's message boxes (MYMESSAGEBOX) and the styles it is given, in the
// numbering of the Windows message box the program was written against. Pure functions.
#pragma once

#include <string_view>

namespace common {

// Button styles.
constexpr int kButtonsOk = 0;
constexpr int kButtonsOkCancel = 1;
constexpr int kButtonsAbortRetryIgnore = 2;
constexpr int kButtonsYesNoCancel = 3;
constexpr int kButtonsYesNo = 4;
constexpr int kButtonsRetryCancel = 5;

// Icon styles.
constexpr int kIconError = 0x10;
constexpr int kIconQuestion = 0x20;
constexpr int kIconWarning = 0x30;
constexpr int kIconInformation = 0x40;

// Extra style: the box stays above every other window.
constexpr int kStyleTopmost = 0x40000;

// Answers of the box (which button closed it).
constexpr int kAnswerOk = 1;
constexpr int kAnswerCancel = 2;
constexpr int kAnswerAbort = 3;
constexpr int kAnswerRetry = 4;
constexpr int kAnswerIgnore = 5;
constexpr int kAnswerYes = 6;
constexpr int kAnswerNo = 7;

// The reply codes the callers compare with.
constexpr int kReplyAbort = 0;
constexpr int kReplyCancel = 1;
constexpr int kReplyIgnore = 2;
constexpr int kReplyNo = 3;
constexpr int kReplyOk = 4;
constexpr int kReplyRetry = 5;
constexpr int kReplyYes = 6;

// OK 4, Cancel 1, Abort 0, Retry 5, Ignore 2, Yes 6, No 3; any other answer unchanged.
int replyCode(int answer);

// The icon a kind chooses when the icon style is 0: "F" question, "W" warning, "I" information, "E" error;
// any other kind, the empty one included, none (0).
int iconForKind(std::string_view kind);

}  // namespace common

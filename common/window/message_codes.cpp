/*
 * Translates the numbers of the message box into the program's own: the pressed button into a
 * reply code, a kind letter into an icon style.
 */
#include "common/window/message_codes.h"

namespace common {

int replyCode(int answer) {
  switch (answer) {
    case kAnswerOk: return kReplyOk;
    case kAnswerCancel: return kReplyCancel;
    case kAnswerAbort: return kReplyAbort;
    case kAnswerRetry: return kReplyRetry;
    case kAnswerIgnore: return kReplyIgnore;
    case kAnswerYes: return kReplyYes;
    case kAnswerNo: return kReplyNo;
    // Both numberings use 1 to 6, so translate an answer exactly once: Retry 4 becomes 5, and 5
    // translated again would become Ignore, 2.
    default: return answer;
  }
}

int iconForKind(std::string_view kind) {
  if (kind == "F") return kIconQuestion;
  if (kind == "W") return kIconWarning;
  if (kind == "I") return kIconInformation;
  if (kind == "E") return kIconError;
  return 0;
}

}  // namespace common

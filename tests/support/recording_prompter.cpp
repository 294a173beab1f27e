/*
 * Stands in for the user by taking prepared answers from the front of queues. Yes/No questions,
 * Yes/No/Cancel questions, path choices and multi-file choices have a queue each, so order matters
 * only within one kind. An empty queue leads to unexpected, and the caller then gets the declining
 * result.
 */
#include "tests/support/recording_prompter.h"

#include <gtest/gtest.h>

namespace testing_support {

// Fails the test unless the prompter declines what nobody queued an answer for; always answers "declined".
bool RecordingPrompter::unexpected(const std::string& what) {
  if (!m_decline) ADD_FAILURE() << what;
  return false;
}

void RecordingPrompter::message(common::MessageKind kind, const std::string& caption, const std::string& text) {
  m_messages.push_back({kind, caption, text});
}

bool RecordingPrompter::question(const std::string& caption, const std::string& text) {
  // Recorded before the queue is checked, so an unanswered question shows up in messages() too.
  m_messages.push_back({common::MessageKind::Question, caption, text});
  if (m_answers.empty()) {
    return unexpected("unexpected question: " + caption + ": " + text);
  }
  const bool yes = m_answers.front();
  m_answers.pop_front();
  return yes;
}

common::Answer RecordingPrompter::questionYesNoCancel(const std::string& caption, const std::string& text) {
  m_messages.push_back({common::MessageKind::Question, caption, text});
  if (m_threeWayAnswers.empty()) {
    unexpected("unexpected Yes/No/Cancel question: " + caption + ": " + text);
    // The false from unexpected has no use here; Cancel is the declining answer.
    return common::Answer::Cancel;
  }
  const common::Answer answer = m_threeWayAnswers.front();
  m_threeWayAnswers.pop_front();
  return answer;
}

std::optional<std::filesystem::path> RecordingPrompter::chooseFile(const std::string& caption, const std::string&,
                                                                   const std::filesystem::path&, bool) {
  // Files and folders share m_choices, so their results must be queued in the order of the calls,
  // whichever kind comes first.
  return chooseFolder(caption, {});
}

std::optional<std::filesystem::path> RecordingPrompter::chooseFolder(const std::string& caption,
                                                                     const std::filesystem::path&) {
  if (m_choices.empty()) {
    unexpected("unexpected file or folder choice: " + caption);
    return std::nullopt;
  }
  // A queued nullopt is returned as a cancelled choice and does not fail the test, unlike an empty
  // queue.
  auto chosen = m_choices.front();
  m_choices.pop_front();
  return chosen;
}

std::optional<common::ChosenFiles> RecordingPrompter::chooseFiles(const common::OpenFilesRequest& request) {
  // The request is kept even when no choice is queued for it.
  m_fileRequests.push_back(request);
  if (m_fileChoices.empty()) {
    unexpected("unexpected choice of files: " + request.caption);
    return std::nullopt;
  }
  auto chosen = m_fileChoices.front();
  m_fileChoices.pop_front();
  return chosen;
}

}  // namespace testing_support

#include "tests/support/recording_prompter.h"

#include <gtest/gtest.h>

namespace testing_support {

void RecordingPrompter::message(common::MessageKind kind, const std::string& caption, const std::string& text) {
  m_messages.push_back({kind, caption, text});
}

bool RecordingPrompter::question(const std::string& caption, const std::string& text) {
  m_messages.push_back({common::MessageKind::Question, caption, text});
  if (m_answers.empty()) {
    ADD_FAILURE() << "unexpected question: " << caption << ": " << text;
    return false;
  }
  const bool yes = m_answers.front();
  m_answers.pop_front();
  return yes;
}

common::Answer RecordingPrompter::questionYesNoCancel(const std::string& caption, const std::string& text) {
  m_messages.push_back({common::MessageKind::Question, caption, text});
  if (m_threeWayAnswers.empty()) {
    ADD_FAILURE() << "unexpected Yes/No/Cancel question: " << caption << ": " << text;
    return common::Answer::Cancel;
  }
  const common::Answer answer = m_threeWayAnswers.front();
  m_threeWayAnswers.pop_front();
  return answer;
}

std::optional<std::filesystem::path> RecordingPrompter::chooseFile(const std::string& caption, const std::string&,
                                                                   const std::filesystem::path&, bool) {
  return chooseFolder(caption, {});
}

std::optional<std::filesystem::path> RecordingPrompter::chooseFolder(const std::string& caption,
                                                                     const std::filesystem::path&) {
  if (m_choices.empty()) {
    ADD_FAILURE() << "unexpected file or folder choice: " << caption;
    return std::nullopt;
  }
  auto chosen = m_choices.front();
  m_choices.pop_front();
  return chosen;
}

std::optional<common::ChosenFiles> RecordingPrompter::chooseFiles(const common::OpenFilesRequest& request) {
  m_fileRequests.push_back(request);
  if (m_fileChoices.empty()) {
    ADD_FAILURE() << "unexpected choice of files: " << request.caption;
    return std::nullopt;
  }
  auto chosen = m_fileChoices.front();
  m_fileChoices.pop_front();
  return chosen;
}

}  // namespace testing_support

// A Prompter for tests: records every message and answers questions and file choices from queues.
// A question or choice with an empty queue fails the running test, unless the prompter declines them.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "common/prompter.h"

namespace testing_support {

struct RecordedMessage {
  common::MessageKind kind;
  std::string caption;
  std::string text;
};

class RecordingPrompter final : public common::Prompter {
 public:
  void message(common::MessageKind kind, const std::string& caption, const std::string& text) override;
  bool question(const std::string& caption, const std::string& text) override;
  common::Answer questionYesNoCancel(const std::string& caption, const std::string& text) override;
  std::optional<std::filesystem::path> chooseFile(const std::string& caption, const std::string& filter,
                                                  const std::filesystem::path& start, bool forSaving) override;
  std::optional<std::filesystem::path> chooseFolder(const std::string& caption,
                                                    const std::filesystem::path& start) override;
  std::optional<common::ChosenFiles> chooseFiles(const common::OpenFilesRequest& request) override;

  // Answers for the next questions, in order.
  void answer(bool yes) { m_answers.push_back(yes); }
  // Answers for the next Yes/No/Cancel questions, in order.
  void answer(common::Answer answer) { m_threeWayAnswers.push_back(answer); }
  // Results of the next file or folder choices, in order; nullopt means the user cancelled.
  void choose(std::optional<std::filesystem::path> path) { m_choices.push_back(std::move(path)); }

  // The result of the next chooseFiles; nullopt means the user cancelled.
  void answerFiles(std::optional<common::ChosenFiles> chosen) { m_fileChoices.push_back(std::move(chosen)); }
  // Every chooseFiles request so far.
  const std::vector<common::OpenFilesRequest>& fileRequests() const { return m_fileRequests; }

  // From now on a question or choice with an empty queue is answered No, Cancel or nothing chosen, as a
  // cautious user would, without failing the test.
  void declineUnasked() { m_decline = true; }

  // Every message and question so far, questions with kind Question.
  const std::vector<RecordedMessage>& messages() const { return m_messages; }
  void clear() { m_messages.clear(); }

 private:
  bool unexpected(const std::string& what);

  bool m_decline = false;
  std::vector<RecordedMessage> m_messages;
  std::deque<bool> m_answers;
  std::deque<common::Answer> m_threeWayAnswers;
  std::deque<std::optional<std::filesystem::path>> m_choices;
  std::deque<std::optional<common::ChosenFiles>> m_fileChoices;
  std::vector<common::OpenFilesRequest> m_fileRequests;
};

}  // namespace testing_support

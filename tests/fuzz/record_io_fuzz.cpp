// Reads arbitrary bytes as a norm file: fixed 130-byte records, single bytes and lines, with and without the
// OEM conversion. Every outcome is a value or a message; nothing may crash or read out of bounds.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "common/context.h"
#include "common/files/record_io.h"

namespace {

// Answers at once and without a user: messages are dropped, questions get No and choosers get no
// path, so a run never waits for input.
class SilentPrompter final : public common::Prompter {
 public:
  void message(common::MessageKind, const std::string&, const std::string&) override {}
  bool question(const std::string&, const std::string&) override { return false; }
  common::Answer questionYesNoCancel(const std::string&, const std::string&) override { return common::Answer::No; }
  std::optional<std::filesystem::path> chooseFile(const std::string&, const std::string&,
                                                  const std::filesystem::path&, bool) override {
    return std::nullopt;
  }
  std::optional<std::filesystem::path> chooseFolder(const std::string&, const std::filesystem::path&) override {
    return std::nullopt;
  }
};

// The folder is made on the first call and kept for the whole process, so every input overwrites
// the same file. mkdtemp writes the final name into the pattern, which is why it is a modifiable
// string.
const std::filesystem::path& scratchFile() {
  static const std::filesystem::path path = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "qor-fuzz-XXXXXX").string();
    return std::filesystem::path(mkdtemp(pattern.data())) / "NORM.DAT";
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is opened for reading. Truncating removes the tail of a longer earlier input.
  std::ofstream(scratchFile(), std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                         static_cast<std::streamsize>(size));
  SilentPrompter prompter;
  common::NullProgress progress;
  common::Context context(prompter, progress);
  // The size test comes first because an empty input has no data[0]. The byte is also part of the
  // file read.
  const bool oem = size > 0 && (data[0] & 1);
  if (auto file = common::BIN_OPEN(prompter, scratchFile())) {
    while (context.byteCounter < size && !common::BIN_LES(prompter, context, *file, 130, size, oem).empty()) {
    }
    common::BIN_LES(prompter, context, *file, 1, size, oem);
    file->seek(0);
    // The limit runs from 1 to 300 and is never 0: size 299 gives 300, size 300 gives 1.
    while (common::STRING_LES(prompter, context, *file, 1 + (size % 300), oem)) {
    }
  }
  common::READ_STREAM(prompter, scratchFile(), size / 2, oem);
  return 0;
}

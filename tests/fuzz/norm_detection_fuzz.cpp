// Arbitrary bytes through the three format tests, the six header checks and the preview, as ZVEHNORM,
// ELDANORM and DATANORM files, in every import mode, every question answered Yes / OK. Nothing may crash or
// hang, and each test closes its file.
#include "common/import/run/dialog_import_host.h"
#include "common/import/run/format_detection.h"
#include "common/import/run/header_checks.h"
#include "common/import/run/import_dialog_state.h"
#include "common/strings/string_list.h"
#include "tests/fuzz/fuzz_files.h"

namespace {

// Puts one input through the import dialog's format tests, preview and header checks. The bytes
// are written under three file names and each file meets all three tests, so a test also sees
// files named for another format. The header checks then take the same bytes as text. Prompter,
// context, dialog state and host are built anew for each input, while the work folder stays the
// same for the whole process.
class YesPrompter final : public common::Prompter {
 public:
  void message(common::MessageKind, const std::string&, const std::string&) override {}
  bool question(const std::string&, const std::string&) override { return true; }
  common::Answer questionYesNoCancel(const std::string&, const std::string&) override { return common::Answer::Yes; }
  std::optional<std::filesystem::path> chooseFile(const std::string&, const std::string&,
                                                  const std::filesystem::path&, bool) override {
    return std::nullopt;
  }
  std::optional<std::filesystem::path> chooseFolder(const std::string&, const std::filesystem::path&) override {
    return std::nullopt;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace imp = common::import;
  YesPrompter prompter;
  common::NullProgress progress;
  common::Context context(prompter, progress);
  context.folders.data = fuzz::workFolder();
  context.folders.temp = fuzz::workFolder();
  imp::ImportDialogState state(context, nullptr);
  imp::DialogImportHost host(context, state);
  host.createLog(fuzz::workFolder() / "NORM_EIN.TXT");
  const char* bytes = reinterpret_cast<const char*>(data);
  // The explicit length keeps zero bytes inside the text.
  const std::string text(bytes, size);
  for (const char* name : {"ZVEHNORM.001", "ELDANORM.001", "DATANORM.001"}) {
    const std::filesystem::path file = fuzz::workFolder() / name;
    fuzz::writeFile(file, bytes, size);
    for (int mode : {105, 106}) {
      state.buttonClicked(mode);
      // The dialog state outlives the file loop, so 117 has to be cleared again for 105 after the
      // previous file left it ticked.
      state.setTicked(117, mode == 106);
      imp::TESTZNORM(context, host, file);
      imp::TESTENORM(context, host, file);
      imp::TESTDNORM(context, host, file);
    }
    imp::VIEWVORLAUF(prompter, context, file, false);
  }
  const common::StringList elements = common::STRING2ARRAY(text, ";");
  imp::PRUEFZV2000(host, prompter, elements);
  imp::PRUEFEV2000(host, prompter, elements);
  imp::PRUEFDV4(host, prompter, elements);
  imp::PRUEFDV5(host, prompter, elements);
  const std::string header = text.substr(0, std::min<std::size_t>(130, text.size()));
  // Header and control are consecutive pieces of up to 130 bytes: 200 bytes give a header of 130
  // and a control of 70. The size test matters because substr throws when its start lies past the
  // end.
  const std::string control = size > 130 ? text.substr(130, 130) : std::string();
  imp::PRUEFZVK96(host, prompter, header, control);
  imp::PRUEFEVK96(host, prompter, header, control);
  state.setTicked(118, true);
  imp::ZEICHENPRUEF(host, text, 1);
  imp::PRUEF(context, header, true, 'N', true, 1);
  return 0;
}

// A Context for tests whose settings store, secrets and folders lie in a fresh temporary folder, with a
// recording prompter. The machine's store is "machine/registry.ini", the user's "user/registry.ini".
#pragma once

#include <memory>

#include "common/context.h"
#include "common/settings/file_secret_store.h"
#include "tests/support/recording_progress.h"
#include "tests/support/recording_prompter.h"
#include "tests/support/temp_dir.h"

namespace testing_support {

class TestContext {
 public:
  TestContext() : context(prompter, progress) {
    context.store = platform::SettingsStore(dir / "user/registry.ini", dir / "machine/registry.ini");
    context.secrets = std::make_shared<common::FileSecretStore>(dir / "user/secrets.ini");
  }

  TempDir dir;
  RecordingPrompter prompter;
  RecordingProgress progress;
  common::Context context;
};

}  // namespace testing_support

/*
 * Cuts the secret store off from any keyring and follows one secret through writing, overwriting,
 * reading and removal in the fallback file.
 */
#include "ui/keychain_secret_store.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cstdlib>

#include "tests/support/recording_prompter.h"
#include "tests/support/temp_dir.h"

namespace {

// Without a session bus no keyring can be reached: the secret goes to the private file, and the user is
// told once.
TEST(KeychainSecretStore, FallsBackToThePrivateFileAndSaysSoOnce) {
  // Set before the application and the store exist, so that no connection to a real session bus
  // can be made first.
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
  int argc = 1;
  char name[] = "test";
  char* argv[] = {name, nullptr};
  // Qt keeps references to argc and argv, so both must live as long as the application object.
  QCoreApplication app(argc, argv);
  testing_support::TempDir dir;
  testing_support::RecordingPrompter prompter;
  ui::KeychainSecretStore store(prompter, dir / "secrets.ini");

  EXPECT_TRUE(store.write("Software\\SORBA\\QOR_Viewer\\INIFolder", "ProxyPW", "geheim"));
  EXPECT_TRUE(store.write("Software\\SORBA\\QOR_Viewer\\INIFolder", "ProxyPW", "neu"));
  // The key is found in lower case too, and the second write has replaced the first.
  EXPECT_EQ(store.read("Software\\SORBA\\QOR_Viewer\\INIFolder", "proxypw"), "neu");
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].caption, "Kennwort");
  // The notice must not reveal the secret.
  EXPECT_EQ(prompter.messages()[0].text.find("neu"), std::string::npos);
  // Octal 0600 lets the owner read and write and gives nobody else access.
  EXPECT_EQ(std::filesystem::status(dir / "secrets.ini").permissions(), std::filesystem::perms(0600));

  EXPECT_TRUE(store.remove("Software\\SORBA\\QOR_Viewer\\INIFolder", "ProxyPW"));
  EXPECT_EQ(store.read("Software\\SORBA\\QOR_Viewer\\INIFolder", "ProxyPW"), std::nullopt);
}

}  // namespace

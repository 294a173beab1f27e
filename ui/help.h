// The help pages: one HTML page per topic under resources/help/ of the installation, opened in the
// desktop's browser. GUI thread only.
#pragma once

#include <QString>
#include <filesystem>

#include "common/prompter.h"

namespace ui {

// resources/help/<topic>.html below the program folder.
std::filesystem::path helpPage(const std::filesystem::path& programFolder, const QString& topic);

// Opens the topic's page; when there is none, or the desktop cannot open it, tells the user so.
// Returns whether the page was handed to the desktop.
bool openHelpTopic(const std::filesystem::path& programFolder, const QString& topic, common::Prompter& prompter);

}  // namespace ui

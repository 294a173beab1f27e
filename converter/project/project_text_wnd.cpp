/*
 * Shows the head of an imported project template as plain text in a window that scales with its
 * size. SETUP fills caption and text from the head's pairs. Closing by button or by the window's
 * close box ends in closeEvent, which stores the geometry.
 */
#include "converter/project/project_text_wnd.h"

#include <QCloseEvent>

#include "common/export/project/project_choice.h"
#include "ui/design_frame.h"

namespace converter {
namespace {

constexpr int kDesignWidth = 656;
constexpr int kDesignHeight = 258;

}  // namespace

ProjectTextWindow::ProjectTextWindow(QWidget* owner, common::Context& context)
    : ui::INFO_WND(owner, context, TextOnly{}) {
  resize(kDesignWidth, kDesignHeight);
  setupLayout(QSize(kDesignWidth, kDesignHeight));
  placeControls();
}

void ProjectTextWindow::placeControls() {
  const double fx = scaleX();
  const double fy = scaleY();
  const double w = width();
  const double h = height();
  const double m = ui::kDesignFrameLeft;
  const double t = ui::kDesignFrameTop;
  // Left and top positions subtract the design frame. At a scale of 1 the text is 656 - 20 = 636
  // wide and 258 - 70 = 188 high; the buttons keep their distance from the lower right corner.
  ui::placeRounded(m_text, 18 * fx - m, 40 * fy - t, w - 20 * fx, h - 70 * fy);
  ui::placeRounded(m_cancel, w - 50 * fx, h - 50 * fy, 40 * fx, 40 * fy);
  ui::placeRounded(m_clip, w - 200 * fx, h - 50 * fy, 140 * fx, 20 * fy);
  ui::placeRounded(m_font, w - 200 * fx, h - 30 * fy, 140 * fx, 20 * fy);
  ui::placeRounded(m_note, 18 * fx - m, h - 50 * fy, 240 * fx, 30 * fy);
}

bool ProjectTextWindow::SETUP(const std::vector<std::pair<std::string, std::string>>& head) {
  setWindowTitle(QString::fromStdString(common::exports::templateCaption(head)));
  showText(common::exports::templateText(head));
  return true;
}

void ProjectTextWindow::PSHCANCEL() { close(); }

void ProjectTextWindow::closeEvent(QCloseEvent* event) {
  storeGeometry();
  // Calls DialogWindow directly and so passes over INFO_WND's own close handling; the geometry
  // must therefore be stored here first.
  ui::DialogWindow::closeEvent(event);
}

}  // namespace converter

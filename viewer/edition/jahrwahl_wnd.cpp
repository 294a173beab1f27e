/*
 * Shows the yearly editions found next to the current data folder and turns a double click into a
 * change of edition. SETUP fills the list and reports whether there is anything to switch to. The
 * event filter translates the click into a row, the row into a full folder path, and the path goes
 * to the free function PFADWECHSEL, which does the real work. Only when that reports a started
 * instance does the dialog close and ask the shell to exit.
 */
#include "viewer/edition/jahrwahl_wnd.h"

#include <QApplication>
#include <QGridLayout>
#include <QMouseEvent>

#include "common/files/path_names.h"
#include "ui/figure_label.h"
#include "ui/icons.h"
#include "ui/window_position.h"
#include "viewer/edition/edition_switch.h"

namespace viewer {

JAHRWAHL_WND::JAHRWAHL_WND(QWidget* owner, common::Context& context)
    : ui::DialogWindow(owner, context, QStringLiteral("Jahrwahl_wnd"), ui::FilterKind::EscOnly) {
  routeCloseToCancel();
  // The constructor parameter hides the context() method, hence this->. setStarter can replace
  // this default before a switch.
  m_start = [this] { return startMainProgram(this->context()); };
  setWindowTitle(QStringLiteral("Auswahl der Jahresausgabe"));
  setHelpTopic(QStringLiteral("JahrWahl"));
  setModal(true);

  m_list = new ui::ListView(this);
  m_list->setObjectName("LISTVIEW1");
  // Mouse events of an item view arrive at its viewport, not at the view itself.
  m_list->viewport()->installEventFilter(this);
  m_count = ui::valueLabel(this, "TXT101");
  m_server = ui::valueLabel(this, "TXT102");
  m_cancel = new QPushButton(this);
  m_cancel->setObjectName("PSHCANCEL");
  m_cancel->setToolTip(QString::fromUtf8("Fenster schließen - Beenden"));
  m_cancel->setIcon(ui::RAUS());
  m_cancel->setIconSize(QSize(24, 24));
  connect(m_cancel, &QPushButton::clicked, this, &JAHRWAHL_WND::PSHCANCEL);

  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Server-Pfad"), this), 0, 0);
  layout->addWidget(m_server, 0, 1, 1, 3);
  layout->addWidget(m_list, 1, 0, 1, 4);
  layout->addWidget(new QLabel(QString::fromUtf8("Maus-Doppelklick auf eine Zeile führt den Pfadwechsel aus"), this),
                    2, 0, 1, 4);
  layout->addWidget(new QLabel(QStringLiteral("Einträge"), this), 3, 0);
  layout->addWidget(m_count, 3, 1);
  layout->addWidget(new QLabel(QStringLiteral("HILFE mit F1-Taste"), this), 3, 2);
  layout->addWidget(m_cancel, 3, 3, Qt::AlignRight);
  layout->setColumnStretch(2, 1);
  resize(560, 300);
  setupLayout();
}

bool JAHRWAHL_WND::SETUP() {
  const std::string server = common::PFADNAME(context().folders.data.string());
  m_server->setText(QString::fromStdString(server));
  CREATELISTVIEW();
  const std::vector<common::EditionFolder> rows = editionFolders(common::NEXTARCHIVE(server));
  FILLLISTVIEW(rows);
  // With more than 8 rows the last one is scrolled into view: 12 rows give index 11.
  if (rows.size() > 8) m_list->scrollTo(m_list->model()->index(static_cast<int>(rows.size()) - 1, 0));
  m_count->setText(QString::number(rows.size()));
  if (rows.size() < 2) {
    context().prompter().information("", "Es ist nur 1 Jahresausgabe der QOR-Daten vorhanden.\r\nEin Wechsel auf "
                                         "eine andere Ausgabe ist somit nicht möglich.");
    return false;
  }
  return true;
}

void JAHRWAHL_WND::CREATELISTVIEW() {
  m_list->CREATELVCOLUMNS({{QStringLiteral("Jahr"), QStringLiteral("JAHR"), 9, 1},
                           {QStringLiteral("Datenpfad"), QStringLiteral("PFAD"), 25, 1},
                           {QString::fromUtf8("Datum/Zeit,letzte Änderg."), QStringLiteral("DATUM"), 15, 1},
                           {QStringLiteral("Attribute"), QStringLiteral("ATTR"), 6, 1}});
}

// The values must keep the column order of CREATELISTVIEW, as the double click later reads the
// folder name by the key PFAD.
void JAHRWAHL_WND::FILLLISTVIEW(const std::vector<common::EditionFolder>& rows) {
  std::vector<ui::ListRow> listRows;
  for (const common::EditionFolder& row : rows) {
    listRows.push_back({QString::fromStdString(row.label), QString::fromStdString(row.name),
                        QString::fromStdString(row.stamp), QString::fromStdString(row.attributes)});
  }
  m_list->FILLLISTVIEW(listRows);
}

// A click below the last row has no valid index and is passed on as -1, which leads to the hint.
// The event is consumed here.
bool JAHRWAHL_WND::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QModelIndex hit = m_list->indexAt(mouse->position().toPoint());
    LISTVIEWMOUSEBUTTONDOUBLECLICK(hit.isValid() ? hit.row() : -1);
    return true;
  }
  return ui::DialogWindow::eventFilter(watched, event);
}

void JAHRWAHL_WND::LISTVIEWMOUSEBUTTONDOUBLECLICK(int row) {
  if (m_list->rows().rowCount() < 1) return;
  if (row < 0 || row >= m_list->rows().rowCount()) {
    context().prompter().information("Hinweis", "Warum klicken Sie in ein leeres Feld ?");
    return;
  }
  // Server path "D:/QOR" and folder "DATEN24" give "D:/QOR/DATEN24/".
  PFADWECHSEL(m_server->text() + QLatin1Char('/') + m_list->value(row, QStringLiteral("PFAD")).toString() +
              QLatin1Char('/'));
}

void JAHRWAHL_WND::PFADWECHSEL(const QString& newFolder) {
  QApplication::beep();
  const EditionSwitch result = viewer::PFADWECHSEL(context(), newFolder.toStdString(), Clock::now(), m_start);
  if (result != EditionSwitch::Started) return;
  done(QDialog::Accepted);
  // Queued, so that FILEEXIT runs only after this handler has returned, not from within the
  // dialog's own event handling.
  if (QWidget* shell = ui::GETSHELL(this)) QMetaObject::invokeMethod(shell, "FILEEXIT", Qt::QueuedConnection);
}

// 2 differs from QDialog's Accepted (1) and Rejected (0).
void JAHRWAHL_WND::PSHCANCEL() { done(2); }

}  // namespace viewer

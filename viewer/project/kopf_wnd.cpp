/*
 * Shows the head of a project in a modal dialog and hands the edited entries back on saving. SETUP
 * has to run first: it picks the caller's head, or one of the dialog's own when none is given,
 * completes it and fills the fields from entries 0 to 5. Saving replaces that same head through
 * the stored pointer, so the caller's object must outlive the dialog. The project text can also be
 * fetched from the database by project number, and its length is limited as it changes.
 */
#include "viewer/project/kopf_wnd.h"

#include <algorithm>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>

#include "common/import/run/local_date.h"
#include "common/project/head_dialog.h"
#include "ui/icons.h"
#include "ui/image_button.h"

namespace viewer {
namespace {

// Limit for typed text; showText raises it when a longer text is put in by the program.
constexpr int kTextLimit = 600;

QString qs(const std::string& text) { return QString::fromStdString(text); }

QLabel* label(QWidget* parent, const char* name, const QString& text) {
  auto* shown = new QLabel(text, parent);
  shown->setObjectName(QString::fromLatin1(name));
  return shown;
}

QLabel* display(QWidget* parent, const char* name) {
  QLabel* shown = label(parent, name, {});
  shown->setFrameShape(QFrame::StyledPanel);
  // A label does not paint its own background by default, so the grey set below would not appear
  // without this.
  shown->setAutoFillBackground(true);
  QPalette palette = shown->palette();
  palette.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
  shown->setPalette(palette);
  return shown;
}

}  // namespace

KOPF_WND::KOPF_WND(QWidget* owner, common::Context& context)
    : ui::DialogWindow(owner, context, QStringLiteral("KOPF_WND"), ui::FilterKind::EscOnly) {
  routeCloseToCancel();
  setWindowTitle(QStringLiteral("Projektkopf"));
  setHelpTopic(QStringLiteral("Projektkopf"));
  setModal(true);
  // No system menu: the dialog ends only through its buttons or Esc.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

  m_text = new QPlainTextEdit(this);
  m_text->setObjectName("100");
  m_date = new QDateEdit(this);
  m_date->setObjectName("101");
  // The same format is used by SETUP for reading the date and by PSHSAVE for writing it; the three
  // have to agree.
  m_date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  m_date->setCalendarPopup(true);
  m_number = new QLineEdit(this);
  m_number->setObjectName("102");
  m_number->setMaxLength(15);
  m_title = new QLineEdit(this);
  m_title->setObjectName("103");
  m_title->setMaxLength(60);
  QPalette editPalette = m_text->palette();
  editPalette.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xE1));
  for (QWidget* edit : std::initializer_list<QWidget*>{m_text, m_number, m_title}) edit->setPalette(editPalette);
  m_save = ui::imageButton(this, QStringLiteral("PSHSAVE"), ui::SAFE(), QStringLiteral("Speichern"),
                           QStringLiteral("Kopfdaten speichern und weiter"));
  m_cancel = ui::imageButton(this, QStringLiteral("PSHCANCEL"), ui::RAUS(), QStringLiteral("Beenden"),
                             QStringLiteral("Fenster schließen - beenden"));
  m_deleteAll = new QCheckBox(QStringLiteral("Projektkopf kpl. löschen"), this);
  m_deleteAll->setObjectName("110");
  m_creator = display(this, "114");
  m_characterSet = display(this, "115");
  m_count = display(this, "116");
  m_fetch = new QPushButton(QStringLiteral("Text aus Datenbank holen"), this);
  m_fetch->setObjectName("117");
  m_fetch->setToolTip(
      QStringLiteral("wenn am Anfang der Projektnummer eine 99 steht, kann der Text neu geladen werden"));
  // Stays locked until SETUP has found a template number in the head.
  m_fetch->setEnabled(false);
  // In a dialog, push buttons are otherwise candidates for Enter, which could fetch the text and
  // replace what was typed.
  m_fetch->setAutoDefault(false);

  auto* grid = new QGridLayout(this);
  grid->addWidget(label(this, "109", QStringLiteral("Datum der Erstellung")), 0, 0);
  grid->addWidget(m_date, 0, 1);
  grid->addWidget(label(this, "111", QStringLiteral("Projekt-Ersteller")), 0, 2);
  grid->addWidget(m_creator, 0, 3);
  grid->addWidget(label(this, "106", QStringLiteral("Projektnummer")), 1, 0);
  grid->addWidget(m_number, 1, 1);
  grid->addWidget(label(this, "112", QStringLiteral("Schriftcode")), 1, 2);
  grid->addWidget(m_characterSet, 1, 3);
  grid->addWidget(label(this, "107", QStringLiteral("Projekt-Titel")), 2, 0);
  grid->addWidget(m_title, 2, 1);
  grid->addWidget(label(this, "113", QStringLiteral("Positionszähler")), 2, 2);
  grid->addWidget(m_count, 2, 3);
  grid->addWidget(label(this, "108", QStringLiteral("Projekt-Text")), 3, 0);
  grid->addWidget(m_text, 4, 0, 1, 4);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_deleteAll);
  buttons->addWidget(m_fetch);
  buttons->addStretch();
  buttons->addWidget(m_save);
  buttons->addWidget(m_cancel);
  grid->addLayout(buttons, 5, 0, 1, 4);
  grid->setRowStretch(4, 1);
  grid->setColumnStretch(1, 1);
  resize(560, 420);
  setupLayout();

  connect(m_save, &QPushButton::clicked, this, &KOPF_WND::PSHSAVE);
  connect(m_cancel, &QPushButton::clicked, this, &KOPF_WND::PSHCANCEL);
  connect(m_fetch, &QPushButton::clicked, this, &KOPF_WND::PSHTEXT);
  // textEdited reports typing and not setText, so EDITCHANGE can correct the field without calling
  // itself.
  connect(m_number, &QLineEdit::textEdited, this, &KOPF_WND::EDITCHANGE);
  connect(m_deleteAll, &QCheckBox::clicked, this, &KOPF_WND::BUTTONCLICK);
  // textChanged, in contrast, also reports text set by the program, which is why showText adjusts
  // the limit beforehand.
  connect(m_text, &QPlainTextEdit::textChanged, this, &KOPF_WND::limitText);
  // The project text is left out because Enter has to start a new line there.
  for (QWidget* field : std::initializer_list<QWidget*>{m_date, m_number, m_title}) field->installEventFilter(this);
}

bool KOPF_WND::SETUP(common::project::ProjectHead* head, const QString& number) {
  // Without a head from the caller the dialog works on its own one, so m_head is never null after
  // SETUP.
  m_head = head ? head : &m_ownHead;
  common::project::ProjectHead& kept = *m_head;
  // Works directly on the caller's head, so what is completed here remains even if the dialog is
  // cancelled.
  common::project::completeHead(kept, number.toStdString(), common::import::localToday());
  m_creator->setText(qs(kept[1].text));
  m_characterSet->setText(qs(kept[2].text));
  m_count->setText(qs(kept[5].text));
  // Decided once from the stored number; typing another number later does not change the state of
  // the button.
  m_fetch->setEnabled(common::project::isTemplateNumber(kept[3].text));
  // The callback lets headDialogText load the text of a template number through the database
  // access of this dialog.
  const std::string text = common::project::headDialogText(
      kept, [this](const std::string& templateNumber) { return HOL99TEXT(qs(templateNumber)).toStdString(); });
  showText(qs(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  m_number->setText(qs(kept[3].text));
  m_title->setText(qs(kept[4].text));
  const QDate date = QDate::fromString(qs(kept[0].text), QStringLiteral("dd.MM.yyyy"));
  // A missing or unreadable date becomes today's date, which is then also what saving writes.
  m_date->setDate(date.isValid() ? date : QDate::currentDate());
  m_text->moveCursor(QTextCursor::Start);
  m_text->setFocus();
  return true;
}

// Builds the new head from the old one and the fields, then closes with the accepted result. The
// check box is passed along because emptied fields alone do not say that the head is to be
// deleted.
void KOPF_WND::PSHSAVE() {
  *m_head = common::project::savedHead(*m_head, m_date->date().toString(QStringLiteral("dd.MM.yyyy")).toStdString(),
                                       m_text->toPlainText().toStdString(), m_number->text().toStdString(),
                                       m_title->text().toStdString(), m_deleteAll->isChecked());
  accept();
}

void KOPF_WND::PSHCANCEL() { reject(); }

void KOPF_WND::PSHTEXT() {
  // Uses the number now in the field, not the stored one, and replaces the whole text, including
  // anything typed since.
  showText(HOL99TEXT(m_number->text().trimmed()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

QString KOPF_WND::HOL99TEXT(const QString& number) {
  common::Context& c = context();
  return qs(common::project::HOL99TEXT(c.prompter(), c, number.toStdString()));
}

void KOPF_WND::EDITCHANGE() {
  if (!m_number->text().contains(QLatin1Char(','))) return;
  // A typed comma becomes a dot, so 12,5 turns into 12.5. Setting the text moves the cursor, and
  // the next line puts it at the end without a selection.
  m_number->setText(m_number->text().replace(QLatin1Char(','), QLatin1Char('.')));
  m_number->end(false);
}

void KOPF_WND::BUTTONCLICK() {
  // Clearing the box does nothing further: fields emptied earlier are not filled again.
  if (!m_deleteAll->isChecked()) return;
  if (context().prompter().question("Anfrage", "Wollen Sie den Projekt-Kopf wirklich löschen ?")) {
    // Empties just the fields; the head itself changes when PSHSAVE runs.
    m_text->clear();
    m_number->clear();
    m_title->clear();
  } else {
    // A refusal takes the tick back, otherwise PSHSAVE would pass on the wish to delete.
    m_deleteAll->setChecked(false);
  }
}

// The limit has to be set before the text, because setPlainText runs limitText at once. A text of
// 750 characters raises it to 750; one of 200 sets it back to 600.
void KOPF_WND::showText(const QString& text) {
  // Text the program puts in is not cut by the limit of typing.
  m_limit = std::max<qsizetype>(kTextLimit, text.size());
  m_text->setPlainText(text);
}

void KOPF_WND::limitText() {
  const QString text = m_text->toPlainText();
  if (text.size() <= m_limit) return;
  // Without the blocker the setPlainText below would call this method again from within itself.
  const QSignalBlocker blocker(m_text);
  // Cuts at the end of the text: characters inserted in the middle of a full text push out the
  // last ones.
  m_text->setPlainText(text.left(m_limit));
  m_text->moveCursor(QTextCursor::End);
}

bool KOPF_WND::eventFilter(QObject* watched, QEvent* event) {
  // Enter moves to the next field.
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      focusNextChild();
      // The key counts as handled and goes no further, so it cannot press a button of the dialog.
      return true;
    }
  }
  return ui::DialogWindow::eventFilter(watched, event);
}

}  // namespace viewer

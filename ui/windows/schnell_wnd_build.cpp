// The controls of the quick entry window at their places on its form (dialog units of its font).
#include "ui/form_fit.h"
#include "ui/icons.h"
#include "ui/windows/entry_form.h"
#include "ui/windows/schnell_wnd.h"

#include <QListWidget>
#include <QPlainTextEdit>

namespace ui {

// Creates the controls and fills m_ui, which SingleEntry copies afterwards, so every pointer of
// the single group must be set here. Positions and sizes are form units that EntryForm converts;
// the last argument of an edit is its text limit.
void SCHNELL_WND::buildControls() {
  EntryForm b(this);
  setFixedSize(b.at(0, 0, 449, 273).size());
  SingleEntryControls& s = m_ui.single;

  b.frame("135", "Projekt-Bearbeitung", 6, 6, 134, 168);
  b.frame("129", "Erfassung Nummernkreis", 146, 6, 296, 110);
  b.frame("130", "Erfassung Einzelpositionen", 146, 118, 296, 62);
  b.frame("101", "Auswahl der Erfassung", 6, 178, 134, 57);

  b.label("122", "Doppelklick auf eine Datei in der Listbox wählt ein Projekt", 13, 18, 120, 20);
  m_ui.LISTBOX1 = b.place(new QListWidget(this), "LISTBOX1", 13, 43, 87, 80);
  // The list sorts itself, so the order in which fillProjectList adds names does not matter.
  m_ui.LISTBOX1->setSortingEnabled(true);
  m_ui.PSHNEU = b.image("PSHNEU", NEU(), "Neu", "neues Projekt anlegen", 106, 43, 27, 24);
  m_ui.PSHDEL = b.image("PSHDEL", DELETE(), "Neu", "Projekt löschen", 106, 92, 27, 24);
  // There is nothing to delete until LISTBOXCLICK has picked a project.
  m_ui.PSHDEL->setEnabled(false);
  b.label("118", "akt.Projekt", 8, 124, 50, 10);
  m_ui.SLE5 = b.edit("SLE5", 60, 123, 73, 12, 30);
  m_ui.SLE5->setToolTip(QStringLiteral("max. 30 Zeichen"));
  paintDisplay(m_ui.SLE5);
  b.label("121", "Projekt enthält", 8, 142, 57, 10);
  m_ui.TXT102 = b.shown("TXT102", 66, 141, 27, 12);
  b.label("123", "Positionen", 96, 142, 40, 10);
  b.label("117", "akt. zugefügt", 8, 154, 57, 10);
  m_ui.TXT103 = b.shown("TXT103", 66, 153, 27, 13);
  b.label("124", "Positionen", 96, 154, 40, 10);

  m_ui.RDB1 = b.radio("RDB1", "Nummernkreis", 26, 190, 67, 14);
  m_ui.RDB2 = b.radio("RDB2", "Kapitel", 26, 204, 67, 12);
  m_ui.RDB3 = b.radio("RDB3", "Einzelpositionen", 26, 216, 74, 12);
  // Both boxes act on runs as well as on single lines: PSHOK and appendLine each read them at the
  // moment of writing.
  s.CHK2 = b.check("CHK2", "markiert = Lohn 2", nullptr, 20, 240, 106, 12);
  s.CHK3 = b.check("CHK3", "markiert = MatZuschlag 2", nullptr, 20, 252, 106, 14);

  b.label("119", "Positionsnummer eingeben. Format : 010101 mindestens 2 Zeichen", 153, 20, 130, 30);
  b.label("113", "von LposNr.", 290, 25, 54, 10);
  // The limit of 6 is a starting value that SETUP adapts to the edition.
  m_ui.SLE1 = b.digits("SLE1", 346, 24, 54, 12, 6);
  b.label("114", "bis LPosNr.", 290, 37, 54, 10);
  m_ui.SLE2 = b.digits("SLE2", 346, 36, 54, 13, 6);
  m_ui.CHK1 = b.check("CHK1", "Ausgabe in Satzfolge Buch", nullptr, 286, 67, 107, 14);
  m_ui.PSHOK = b.image("PSHOK", OK(), "&Ausführen", "Nummernkreis erfassen", 406, 73, 27, 25);
  // Enabled by a second number greater than the first or by a chapter that was found.
  m_ui.PSHOK->setEnabled(false);
  b.label("128", "Kapitel eingeben. Format : z.B. 01 mit führenden Nullen", 153, 86, 130, 18);
  b.label("127", "Kapitel", 310, 87, 34, 10);
  // The limit of 2 matches chapterChanged, which looks up exactly two characters.
  m_ui.SLE6 = b.digits("SLE6", 346, 86, 27, 12, 2);
  b.label("116", "Menge ist immer 1", 153, 104, 100, 10);

  // Kept in m_ui, unlike the other captions, because SETUP replaces its text when the edition has
  // a number format of its own.
  m_ui.TXT9 = b.label("TXT9", "Positionsnummer eingeben. Format : 010101 genau 6 Zeichen", 153, 129, 107, 31);
  s.PSHKAPITEL = b.image("PSHKAPITEL", PFAD(), "Kapitel", "Kapitel-Suche", 260, 123, 26, 24);
  s.PSHSUCH = b.image("PSHSUCH", SUCHE(), "Suchen", "Erweiterte Suche", 260, 147, 26, 25);
  s.CHK10 = b.check("CHK10", "Pos / Scan", "manuelle Positionseingabe / markiert = Scanner", 289, 129, 55, 12);
  s.CHK10->setEnabled(false);
  s.SLE3 = b.digits("SLE3", 346, 129, 54, 12, 8);
  b.label("115", "Menge", 310, 142, 34, 10);
  s.SLE4 = b.edit("SLE4", 346, 141, 40, 12, 8);
  s.PSHSAVE = b.image("PSHSAVE", SAFE(), "Speichern", "Position speichern", 406, 129, 27, 24);
  // BUTTONCLICK enables search and chapter choice with the single mode; saving waits for
  // quantityChanged.
  for (QPushButton* button : {s.PSHKAPITEL, s.PSHSUCH, s.PSHSAVE}) button->setEnabled(false);

  s.MLE1 = b.place(new QPlainTextEdit(this), "MLE1", 146, 184, 240, 49);
  // More than a display: quantityChanged takes a non-empty text here as the sign that a position
  // is ready to be saved.
  s.MLE1->setReadOnly(true);
  paintShown(s.MLE1);
  b.label("126", "Akt. Nummer", 386, 184, 54, 10);
  s.TXT106 = b.shown("TXT106", 386, 196, 54, 13);
  b.label("125", "Bedienungshinweis", 142, 244, 77, 10);
  s.TXT104 = b.shown("TXT104", 220, 240, 166, 18);
  paintHint(s.TXT104);
  s.TXT104->setText(QStringLiteral("Projekt in der Listbox wählen"));
  m_ui.PSHCANCEL = b.image("PSHCANCEL", RAUS(), "Beenden", "Fenster schließen - beenden", 413, 233, 27, 25);
  // Comes last because it works on the finished form, with every caption in place.
  fitFormToCaptions(*this);
}

}  // namespace ui

// Walks the shell's real menu bar and tool bar and compares them with the menu tables as written down
// from the program's menu resources (a second, independent transcription in a different form).
#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <sstream>

#include "ui/icons.h"
#include "ui/menu_commands.h"
#include "tests/support/recording_prompter.h"
#include "tests/viewer/shell_fakes.h"
#include "viewer/shell/shell_menu.h"
#include "viewer/shell/shell_window.h"

namespace {

// Popups unindented, their items indented by two blanks, "-" a separator.
// Fields: id | caption | command | description | help context | shortcut.
const char* const kEmptyShellMenu = R"(
29104|&Programm|FILE||File|
  29105|&QOR-Anzeige öffnen|QOR_DIALOG|Datenfenster für Preisbuchwerkzeug öffnen|Anzeige|
  29106|&Artikelstamm öffnen|ARTIKEL_DIALOG|Öffnet Anzeige für Artikelstammdaten|Artikel|
  -
  29108|Rohstoff&berechnung|KUPFER|Berechnet eigenständige Kupferaufschläge||
  29109|&Hersteller- GLN (ILN) der Stückliste|HERSTEAN|Listet die Hersteller der Stücklisten-Datenbank mit EAN||
  29110|Prüfziffern &GTIN (EAN8 -13) Berechnung|PRUEFZIFFER|Berechnet die Prüfziffer des EAN8 und EAN13 Codes||
  -
  29112|B&eenden\tALT+F4|FILEEXIT|Ende der Anwendung |File_Exit|Alt+F4
29113|Pro&jekte|_PROJEKTE|||
  29114|&Projektdruck|PROJEKTDRUCK|Öffnet das Projektfenster||
  29115|Projekt-&Schnellerfassung|SCHNELL|Schnelle Projekterfassung||
  29116|Projekt-Übernahme aus &Vorjahren|UEBERNAHME|übernimmt Projekte aus Vorjahren||
  -
  29118|Projekt-Import &CSV/PRJ|PROJEKT_INCSV|Projekte aus CSV- oder PRJ-Datei einlesen||
  29119|Projekt-&Import DDS|PROJEKT_INDDS|Projekte aus DDS-CAD/CAE Anwendungen einlesen||
29120|&Daten|_DATEN|||
  29121|&Daten einlesen (RIRE/ELDA/DATA-Zuzo)|DATA_INPUT|Daten einlesen|DATA_Input|
  29122|QOR-&Connect_Downloader|QOR_CONNECTC|Download der Daten per QOR-ConnectC||
  29123|Ein&gelesene Dateien zeigen|EINGELESEN|Zeigt alle bereits eingelesenen Dateien an||
  -
  29125|&Indizieren der Datenbanken|DBF_INDEX|Separates manuelles Indizieren der Datenbanken||
  29126|Datenbanken kpl. &löschen|DBF_DELETE|Alle Datenbanken löschen ||
  29127|Datenbanken &reorganisieren|REORG|||
  -
  29129|Datensicherung der kpl. QOR-Daten &erstellen|QORSICHERUNG|||
  29130|&Komplette Datensicherung/Pfad importieren|KPL_SICHIMPORT|||
  -
  29132|Datenbanken be&arbeiten|DATAWINDOW|Datenbanken einzeln bearbeiten||
  29133|DatenKorrektur-&Online|KORREKTUR|||
29134|&Optionen|_OPTIONEN|||
  29135|&Jahres-Datenpfad-Schnellwahl|JAHRESWAHL|schaltet auf eine andere Jahresausgabe um||
  -
  29137|&Systemeinstellungen|SYSTEMEINSTELLUNG|Voreinstellung für Pfade/Verzeichnisse der Datendateien eingeben||
  29138|QOR-Kon&verter|RAVAVEZUR|erzeugt Dateien im Format RIRE-ELDA-DATA-NORM und GAEB||
  29139|Service-&Tool|SERVICETOOL|Ruft das QOR-Service-Tool auf||
  29140|Internet-&Update-Parameter|INTUPDATE|||
  29141|&direkte manuelle Update-Prüfung|MANUELLUPDATE|führt eine Update-Prüfung direkt aus||
  -
  29143|&Bauzeiten neu berechnen|BAUZEITRECHNEN|||
  29144|&Artikelstamm(Basis) drucken|ARTIKELDRUCK|Übergibt Artikeldaten an Textsystem||
  29145|&Liste GH-Preisvergleich|GHPREISVERGLEICH|||
29146|&Hilfe|HELP|||
  29147|&Starthilfe|STARTHILFE|||
  29148|Hilfe-&Menü|HILFEMENUE|Zeigt die Menüseite der Hilfedatei||
  29149|Hilfe-&Inhalt/Index/Suchen|HILFEINDEX|Hilfe-Index aufrufen||
  -
  32031|&Programm-Info...|HELPABOUT|Info über das Programm ||
  29152|Internet-Seite des &Programmes|INTSEITE|||
)";

// Same field layout as the table above. The last field is the key in Qt's portable spelling, so it
// differs from the German text in the caption: "Datei-Anfang\tSTRG+Home" is paired with Ctrl+Home,
// and "&Maske\tUMSCHALT+F2" with Shift+F2.
const char* const kStandardShellMenu = R"(
2923|Daten&bank|FILE||File|
  2924|&Fenster-Druck|FILEPRINT|Druckt das aktive Fenster||
  2925|&Neue Datei|FILEOPEN|Öffnet eine neue Datenbank||
  -
  2927|Fenster &schließen|FILECLOSE|||
  -
  2929|Programm &beenden\tALT+F4|FILEEXIT|Programm beenden|File_Exit|Alt+F4
2930|&Datensatz|EDIT|Edit information|Edit|
  2931|&Neu|APPEND_SATZ|einen neuen Satz an die Datenbank anhängen|Append|
  2932|&Löschen|DELETE_SATZ|diesen Satz löschmarkieren|Delete|
  -
  2934|Datei-Anfang\tSTRG+Home|GOTOP|gehe zum ersten Datensatz|GoTop|Ctrl+Home
  2935|vorheriger Datensatz|SKIPPREVIOUS|ein Satz vorher|SkipPrevious|
  2936|nächster Datensatz|SKIPNEXT|gehe zum nächsten Datensatz|SkipNext|
  2937|Datei-Ende\tSTRG+End|GOBOTTOM|zum Dateiende|GoBottom|Ctrl+End
  -
  2939|Suchen/Ersetzen|SUCHEN|Begriff in Datensatz suchen, Inhalt ersetzen||
  2940|Replace/Ersetzen|REPLACE|Begriff in allen Feldern ersetzen||
2941|&Ansicht|VIEW|||
  2942|&Maske\tUMSCHALT+F2|VIEWFORM|Einzelsatz-Anzeige in Maskenform|ViewForm|Shift+F2
  2943|&Tabelle\tF2|VIEWTABLE|Zeigt Sätze in Tabellenform|ViewTable|F2
2944|&Tools|_TOOLS|||
  2945|Datei-&Struktur|STRUKTUR|Zeigt die Dateistruktur||
  2946|&Append-DBF|APPEND_DBF|Übernimmt Datensätze aus anderer Datei||
)";

// picture | item | tooltip; "|" alone is a separator.
const char* const kEmptyShellToolBar = R"(
3|29112|Programm beenden
|
6|29105|QOR-Datenfenster öffnen
109|29106|öffnet Dialog Artikelstammdaten
|
94|29115|Schnelle Projekterfassung
5|29114|Projektdruck
|
89|29108|Rohstoffberechnung
42|29110|Prüfziffernberechnung
93|29119|Projekte aus DDS CAD/CAE Anwendung einlesen
|
124|32031|...über das Programm
120|29148|Hilfe-Menü
)";

// Each item number here also occurs in kStandardShellMenu, but the button order and the tooltips
// are the tool bar's own: item 2925 is "&Neue Datei" in the menu and "Open File" here.
const char* const kStandardShellToolBar = R"(
3|2927|Fenster schließen
2|2925|Open File
|
129|2934|Datei-Anfang
127|2935|vorheriger Satz
128|2936|nächster Satz
130|2937|Datei-Ende
|
100|2931|Neuer Satz
121|2932|Satz löschen
|
132|2942|Maskenanzeige
131|2943|Tabelle
|
103|2945|Zeigt die Dateistruktur
|
126|2939|Sucht Inhalte in Datensätzen
35|2940|Replace/globales Ersetzen eines Feldes
|
97|2946|Append Daten
)";

// Splits a table into its rows. The raw literals start with a line break right after the opening
// parenthesis, which would give an empty first row, so empty rows are dropped. Leading blanks are
// kept because they mark the items of a popup.
std::vector<std::string> lines(const char* text) {
  std::vector<std::string> result;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) result.push_back(line);
  }
  return result;
}

// In a raw literal "\t" is two characters, a backslash and a t, while the real caption holds one
// tab character. "B&eenden\tALT+F4" therefore has to be converted before it can equal the action's
// text. Only the first occurrence is replaced, which is enough for rows with one key text each.
std::string unescapeTab(std::string text) {
  const auto at = text.find("\\t");
  if (at != std::string::npos) text.replace(at, 2, "\t");
  return text;
}

// The menu bar written back in the form of the tables above.
std::vector<std::string> describeMenuBar(const QMenuBar& bar) {
  std::vector<std::string> result;
  // Writes one action as a six-field row. A property that was never set reads as an empty string,
  // so it yields an empty field, as in "29113|Pro&jekte|_PROJEKTE|||". The five texts go into one
  // arg() call, which fills their places in a single pass, so a percent sign in a caption cannot
  // be taken for a placeholder.
  auto describe = [](const QAction* action) {
    return QString("%1|%2|%3|%4|%5|%6")
        .arg(action->data().toInt())
        .arg(action->text(), action->property("command").toString(), action->statusTip(),
             action->property("helpContext").toString(),
             action->shortcut().toString(QKeySequence::PortableText))
        .toStdString();
  };
  // Goes through the bar from left to right and writes each popup's own row before its items, the
  // order in which the tables are written. Every entry of the bar is expected to own a popup.
  for (QAction* top : bar.actions()) {
    QMenu* popup = top->menu();
    // The popup's object name has to repeat the command of its bar entry. The rows do not show
    // that name, so it is checked here, and a mismatch does not stop the description.
    EXPECT_EQ(popup->objectName(), top->property("command").toString());
    result.push_back(describe(top));
    // Separators are written without a number. In the tables they show only as a dash and often as
    // a gap in the numbering, such as 29106 followed by 29108.
    for (QAction* item : popup->actions()) result.push_back(item->isSeparator() ? "  -" : "  " + describe(item));
  }
  return result;
}

// Only the menu tables take this way. The tool bar tables contain no tab marks and are compared
// straight from lines().
std::vector<std::string> expectedMenu(const char* table) {
  std::vector<std::string> result;
  for (const auto& line : lines(table)) result.push_back(unescapeTab(line));
  return result;
}

// Writes the buttons in the form of the tool bar tables. The action's data is the menu item
// number, which ties a button to its menu entry, and the picture number comes from a property
// because it cannot be read back from an icon.
std::vector<std::string> describeToolBar(const QToolBar& bar) {
  std::vector<std::string> result;
  for (QAction* action : bar.actions()) {
    if (action->isSeparator()) {
      result.push_back("|");
    } else {
      // The tooltip is inserted last, so nothing in its text is replaced by a later arg() call.
      result.push_back(QString("%1|%2|%3")
                           .arg(action->property("picture").toInt())
                           .arg(action->data().toInt())
                           .arg(action->toolTip())
                           .toStdString());
    }
  }
  return result;
}

using ShellMenuTest = testing_support::ShellFixture;

TEST_F(ShellMenuTest, ShellMenuAndToolBarMatchTheTables) {
  viewer::STANDARDSHELLWINDOW shell(context, settings, tables);
  EXPECT_EQ(describeMenuBar(*shell.menuBar()), expectedMenu(kEmptyShellMenu));
  const auto* toolBar = shell.findChild<QToolBar*>("EMPTYSHELLMENU_TOOLBAR");
  // Stops the test here, since the bar is dereferenced in the next line.
  ASSERT_NE(toolBar, nullptr);
  EXPECT_EQ(describeToolBar(*toolBar), lines(kEmptyShellToolBar));
  // The row comparison sees only picture numbers, so a number without an image behind it would
  // still match. This loop checks that each button really got an icon.
  for (QAction* action : toolBar->actions()) {
    if (!action->isSeparator()) {
      EXPECT_FALSE(action->icon().isNull()) << action->toolTip().toStdString();
    }
  }
}

// Builds the editor's menu into a plain main window and a loose tool bar, so the menu is tested
// without the editor window itself.
TEST_F(ShellMenuTest, RawTableEditorMenuMatchesTheTables) {
  QMainWindow window;
  QToolBar toolBar;
  // Declared before the menu because the menu's callback writes to it by reference.
  QStringList commands;
  viewer::ShellMenu menu(viewer::STANDARDSHELLMENU(), *window.menuBar(), toolBar,
                         [&](const QString& command) { commands << command; });
  EXPECT_EQ(describeMenuBar(*window.menuBar()), expectedMenu(kStandardShellMenu));
  EXPECT_EQ(describeToolBar(toolBar), lines(kStandardShellToolBar));
  // The same picture number gives the same picture in both tool bars ("3" closes in both).
  EXPECT_EQ(menu.action(2927)->icon().pixmap(16).toImage(),
            ui::toolBarIcon(3).pixmap(16).toImage());
  // Triggering the item has to pass on the command from its table row, once and unchanged: 2934
  // gives GOTOP.
  menu.action(2934)->trigger();
  EXPECT_EQ(commands, QStringList{"GOTOP"});
}

// The start-up's menu rights find the items by their number.
TEST_F(ShellMenuTest, ItemsAreFoundAndDisabledByNumber) {
  viewer::STANDARDSHELLWINDOW shell(context, settings, tables);
  // Disables the items for DATAWINDOW, KORREKTUR and SERVICETOOL. 29122 is not in the list and
  // shows further down that other items keep their state.
  ui::disableCommands(shell, {29132, 29133, 29139});
  EXPECT_FALSE(shell.menuItem(29132)->isEnabled());
  EXPECT_FALSE(shell.menuItem(29133)->isEnabled());
  EXPECT_FALSE(shell.menuItem(29139)->isEnabled());
  EXPECT_TRUE(shell.menuItem(29122)->isEnabled());
  // Item 29112 also stands on the tool bar, yet the search has to return a single hit, and that
  // hit is the menu's own action.
  ASSERT_EQ(ui::findCommand(shell, 29112).size(), 1u);
  EXPECT_EQ(ui::findCommand(shell, 29112).front(), shell.menuItem(29112));
}

TEST_F(ShellMenuTest, CommandsWithoutTheirWindowSayNotAvailable) {
  viewer::STANDARDSHELLWINDOW shell(context, settings, tables);
  // 29119 is PROJEKT_INDDS. The notice carries the item's caption without the ampersand, not the
  // longer tooltip of its button.
  shell.menuItem(29119)->trigger();
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].kind, common::MessageKind::Information);
  EXPECT_EQ(prompter.messages()[0].caption, "Projekt-Import DDS");
  EXPECT_EQ(prompter.messages()[0].text, "noch nicht verfügbar");
}

TEST_F(ShellMenuTest, ExitItemAsksTheCloseQuestion) {
  viewer::STANDARDSHELLWINDOW shell(context, settings, tables);
  shell.show();
  // The refusal has to be queued before the trigger, because the question is asked and answered
  // while trigger() is still running.
  prompter.answer(false);
  shell.menuItem(29112)->trigger();
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].caption, "Anfrage");
  EXPECT_TRUE(shell.isVisible());
  // The session is saved even though the close was refused and the shell stays open.
  EXPECT_EQ(settings.saved.count("LastSession"), 1u);
  EXPECT_EQ(shell.menuItem(29112)->shortcut(), QKeySequence(Qt::ALT | Qt::Key_F4));
}

}  // namespace

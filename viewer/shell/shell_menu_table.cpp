/*
 * Holds two menus with their tool bars as constant tables and hands them out as MenuDefinition
 * objects. The tables are tied together by number: an entry names its popup through parent and a
 * button names its entry through item, so a changed id must be changed in those places too.
 * ShellMenu reads the rows in order, findEntry searches them by id. Texts are decoded as UTF-8,
 * and an unused text column holds "" rather than null, because ShellMenu dereferences shortcut to
 * see whether it is empty.
 */
#include "viewer/shell/shell_menu_table.h"

namespace viewer {
namespace {

constexpr MenuKind P = MenuKind::Popup;
constexpr MenuKind I = MenuKind::Item;
// Only the popup it belongs to varies. The id stays 0, which as a parent means top level, so a
// separator cannot be addressed by id.
constexpr MenuEntry sep(int parent) { return {MenuKind::Separator, 0, parent, "", "", "", "", ""}; }

// A popup row must stand before the rows that name it as parent; the items then show in row order.
// For example, 29112 names 29104 and so lands in "&Programm". The text after the tab is only what
// the user reads, while the last column sets the working shortcut, so ALT+F4 and Alt+F4 have to be
// changed together. Id 29116 is repeated as kTakeOverItem in shell_outside_commands.cpp, which
// disables that item by number.
constexpr MenuEntry kEmptyShellEntries[] = {
    {P, 29104, 0, "&Programm", "FILE", "", "File", ""},
    {I, 29105, 29104, "&QOR-Anzeige öffnen", "QOR_DIALOG", "Datenfenster für Preisbuchwerkzeug öffnen", "Anzeige", ""},
    {I, 29106, 29104, "&Artikelstamm öffnen", "ARTIKEL_DIALOG", "Öffnet Anzeige für Artikelstammdaten", "Artikel", ""},
    sep(29104),
    {I, 29108, 29104, "Rohstoff&berechnung", "KUPFER", "Berechnet eigenständige Kupferaufschläge", "", ""},
    {I, 29109, 29104, "&Hersteller- GLN (ILN) der Stückliste", "HERSTEAN",
     "Listet die Hersteller der Stücklisten-Datenbank mit EAN", "", ""},
    {I, 29110, 29104, "Prüfziffern &GTIN (EAN8 -13) Berechnung", "PRUEFZIFFER",
     "Berechnet die Prüfziffer des EAN8 und EAN13 Codes", "", ""},
    sep(29104),
    {I, 29112, 29104, "B&eenden\tALT+F4", "FILEEXIT", "Ende der Anwendung ", "File_Exit", "Alt+F4"},

    {P, 29113, 0, "Pro&jekte", "_PROJEKTE", "", "", ""},
    {I, 29114, 29113, "&Projektdruck", "PROJEKTDRUCK", "Öffnet das Projektfenster", "", ""},
    {I, 29115, 29113, "Projekt-&Schnellerfassung", "SCHNELL", "Schnelle Projekterfassung", "", ""},
    {I, 29116, 29113, "Projekt-Übernahme aus &Vorjahren", "UEBERNAHME", "übernimmt Projekte aus Vorjahren", "", ""},
    sep(29113),
    {I, 29118, 29113, "Projekt-Import &CSV/PRJ", "PROJEKT_INCSV", "Projekte aus CSV- oder PRJ-Datei einlesen", "", ""},
    {I, 29119, 29113, "Projekt-&Import DDS", "PROJEKT_INDDS", "Projekte aus DDS-CAD/CAE Anwendungen einlesen", "", ""},

    {P, 29120, 0, "&Daten", "_DATEN", "", "", ""},
    {I, 29121, 29120, "&Daten einlesen (RIRE/ELDA/DATA-Zuzo)", "DATA_INPUT", "Daten einlesen", "DATA_Input", ""},
    {I, 29122, 29120, "QOR-&Connect_Downloader", "QOR_CONNECTC", "Download der Daten per QOR-ConnectC", "", ""},
    {I, 29123, 29120, "Ein&gelesene Dateien zeigen", "EINGELESEN", "Zeigt alle bereits eingelesenen Dateien an", "", ""},
    sep(29120),
    {I, 29125, 29120, "&Indizieren der Datenbanken", "DBF_INDEX", "Separates manuelles Indizieren der Datenbanken", "",
     ""},
    {I, 29126, 29120, "Datenbanken kpl. &löschen", "DBF_DELETE", "Alle Datenbanken löschen ", "", ""},
    {I, 29127, 29120, "Datenbanken &reorganisieren", "REORG", "", "", ""},
    sep(29120),
    {I, 29129, 29120, "Datensicherung der kpl. QOR-Daten &erstellen", "QORSICHERUNG", "", "", ""},
    {I, 29130, 29120, "&Komplette Datensicherung/Pfad importieren", "KPL_SICHIMPORT", "", "", ""},
    sep(29120),
    {I, 29132, 29120, "Datenbanken be&arbeiten", "DATAWINDOW", "Datenbanken einzeln bearbeiten", "", ""},
    {I, 29133, 29120, "DatenKorrektur-&Online", "KORREKTUR", "", "", ""},

    {P, 29134, 0, "&Optionen", "_OPTIONEN", "", "", ""},
    {I, 29135, 29134, "&Jahres-Datenpfad-Schnellwahl", "JAHRESWAHL", "schaltet auf eine andere Jahresausgabe um", "",
     ""},
    sep(29134),
    {I, 29137, 29134, "&Systemeinstellungen", "SYSTEMEINSTELLUNG",
     "Voreinstellung für Pfade/Verzeichnisse der Datendateien eingeben", "", ""},
    {I, 29138, 29134, "QOR-Kon&verter", "RAVAVEZUR", "erzeugt Dateien im Format RIRE-ELDA-DATA-NORM und GAEB", "", ""},
    {I, 29139, 29134, "Service-&Tool", "SERVICETOOL", "Ruft das QOR-Service-Tool auf", "", ""},
    {I, 29140, 29134, "Internet-&Update-Parameter", "INTUPDATE", "", "", ""},
    {I, 29141, 29134, "&direkte manuelle Update-Prüfung", "MANUELLUPDATE", "führt eine Update-Prüfung direkt aus", "",
     ""},
    sep(29134),
    {I, 29143, 29134, "&Bauzeiten neu berechnen", "BAUZEITRECHNEN", "", "", ""},
    {I, 29144, 29134, "&Artikelstamm(Basis) drucken", "ARTIKELDRUCK", "Übergibt Artikeldaten an Textsystem", "", ""},
    {I, 29145, 29134, "&Liste GH-Preisvergleich", "GHPREISVERGLEICH", "", "", ""},

    {P, 29146, 0, "&Hilfe", "HELP", "", "", ""},
    {I, 29147, 29146, "&Starthilfe", "STARTHILFE", "", "", ""},
    {I, 29148, 29146, "Hilfe-&Menü", "HILFEMENUE", "Zeigt die Menüseite der Hilfedatei", "", ""},
    {I, 29149, 29146, "Hilfe-&Inhalt/Index/Suchen", "HILFEINDEX", "Hilfe-Index aufrufen", "", ""},
    sep(29146),
    {I, 32031, 29146, "&Programm-Info...", "HELPABOUT", "Info über das Programm ", "", ""},
    {I, 29152, 29146, "Internet-Seite des &Programmes", "INTSEITE", "", "", ""},
};

// A button has no command of its own: 29105 in the second column makes it use the action that
// sends QOR_DIALOG. An id without a matching entry would turn the button into a separator. Rows
// with picture 0 may stand in runs, since ShellMenu draws the five before 32031 as one line.
constexpr ToolButton kEmptyShellToolBar[] = {
    {3, 29112, "Programm beenden"},
    {0, 0, ""},
    {0, 0, ""},
    {6, 29105, "QOR-Datenfenster öffnen"},
    {109, 29106, "öffnet Dialog Artikelstammdaten"},
    {0, 0, ""},
    {0, 0, ""},
    {94, 29115, "Schnelle Projekterfassung"},
    {5, 29114, "Projektdruck"},
    {0, 0, ""},
    {0, 0, ""},
    {0, 0, ""},
    {89, 29108, "Rohstoffberechnung"},
    {42, 29110, "Prüfziffernberechnung"},
    {93, 29119, "Projekte aus DDS CAD/CAE Anwendung einlesen"},
    {0, 0, ""},
    {0, 0, ""},
    {0, 0, ""},
    {0, 0, ""},
    {0, 0, ""},
    {124, 32031, "...über das Programm"},
    {120, 29148, "Hilfe-Menü"},
};

// The ids run from 2923 to 2946 and do not overlap with those of the shell's menu. FILEEXIT is the
// one item command found in both tables, as 29112 there and 2929 here, so code that looks for an
// item by id needs the number from the right menu. Shown key text is German, the shortcut column
// is not: STRG+Home goes with Ctrl+Home, UMSCHALT+F2 with Shift+F2.
constexpr MenuEntry kStandardShellEntries[] = {
    {P, 2923, 0, "Daten&bank", "FILE", "", "File", ""},
    {I, 2924, 2923, "&Fenster-Druck", "FILEPRINT", "Druckt das aktive Fenster", "", ""},
    {I, 2925, 2923, "&Neue Datei", "FILEOPEN", "Öffnet eine neue Datenbank", "", ""},
    sep(2923),
    {I, 2927, 2923, "Fenster &schließen", "FILECLOSE", "", "", ""},
    sep(2923),
    {I, 2929, 2923, "Programm &beenden\tALT+F4", "FILEEXIT", "Programm beenden", "File_Exit", "Alt+F4"},

    {P, 2930, 0, "&Datensatz", "EDIT", "Edit information", "Edit", ""},
    {I, 2931, 2930, "&Neu", "APPEND_SATZ", "einen neuen Satz an die Datenbank anhängen", "Append", ""},
    {I, 2932, 2930, "&Löschen", "DELETE_SATZ", "diesen Satz löschmarkieren", "Delete", ""},
    sep(2930),
    {I, 2934, 2930, "Datei-Anfang\tSTRG+Home", "GOTOP", "gehe zum ersten Datensatz", "GoTop", "Ctrl+Home"},
    {I, 2935, 2930, "vorheriger Datensatz", "SKIPPREVIOUS", "ein Satz vorher", "SkipPrevious", ""},
    {I, 2936, 2930, "nächster Datensatz", "SKIPNEXT", "gehe zum nächsten Datensatz", "SkipNext", ""},
    {I, 2937, 2930, "Datei-Ende\tSTRG+End", "GOBOTTOM", "zum Dateiende", "GoBottom", "Ctrl+End"},
    sep(2930),
    {I, 2939, 2930, "Suchen/Ersetzen", "SUCHEN", "Begriff in Datensatz suchen, Inhalt ersetzen", "", ""},
    {I, 2940, 2930, "Replace/Ersetzen", "REPLACE", "Begriff in allen Feldern ersetzen", "", ""},

    {P, 2941, 0, "&Ansicht", "VIEW", "", "", ""},
    {I, 2942, 2941, "&Maske\tUMSCHALT+F2", "VIEWFORM", "Einzelsatz-Anzeige in Maskenform", "ViewForm", "Shift+F2"},
    {I, 2943, 2941, "&Tabelle\tF2", "VIEWTABLE", "Zeigt Sätze in Tabellenform", "ViewTable", "F2"},

    {P, 2944, 0, "&Tools", "_TOOLS", "", "", ""},
    {I, 2945, 2944, "Datei-&Struktur", "STRUKTUR", "Zeigt die Dateistruktur", "", ""},
    {I, 2946, 2944, "&Append-DBF", "APPEND_DBF", "Übernimmt Datensätze aus anderer Datei", "", ""},
};

// Picture numbers are not bound to a command: 3 stands for FILEEXIT in the shell's tool bar and
// for FILECLOSE here.
constexpr ToolButton kStandardShellToolBar[] = {
    {3, 2927, "Fenster schließen"},
    {2, 2925, "Open File"},
    {0, 0, ""},
    {0, 0, ""},
    {129, 2934, "Datei-Anfang"},
    {127, 2935, "vorheriger Satz"},
    {128, 2936, "nächster Satz"},
    {130, 2937, "Datei-Ende"},
    {0, 0, ""},
    {100, 2931, "Neuer Satz"},
    {121, 2932, "Satz löschen"},
    {0, 0, ""},
    {132, 2942, "Maskenanzeige"},
    {131, 2943, "Tabelle"},
    {0, 0, ""},
    {0, 0, ""},
    {103, 2945, "Zeigt die Dateistruktur"},
    {0, 0, ""},
    {0, 0, ""},
    {126, 2939, "Sucht Inhalte in Datensätzen"},
    {35, 2940, "Replace/globales Ersetzen eines Feldes"},
    {0, 0, ""},
    {97, 2946, "Append Daten"},
};

}  // namespace

// Built on the first call and returned by reference from then on. ShellMenu keeps that reference,
// so the object must stay static.
const MenuDefinition& EMPTYSHELLMENU() {
  static const MenuDefinition menu{"EMPTYSHELLMENU", kEmptyShellEntries, kEmptyShellToolBar};
  return menu;
}

const MenuDefinition& STANDARDSHELLMENU() {
  // The name is more than a label: ShellMenu derives the tool bar's object name from it, here
  // STANDARDSHELLMENU_TOOLBAR.
  static const MenuDefinition menu{"STANDARDSHELLMENU", kStandardShellEntries, kStandardShellToolBar};
  return menu;
}

// Searches popups and items from the top, and the first match wins. The result points into the
// table itself and is valid as long as the table is.
const MenuEntry* findEntry(const MenuDefinition& menu, int id) {
  // Taken by reference, because the address of a loop copy would be dead on return.
  for (const auto& entry : menu.entries) {
    // Without the test of kind, id 0 would return the first separator.
    if (entry.kind != MenuKind::Separator && entry.id == id) return &entry;
  }
  return nullptr;
}

}  // namespace viewer

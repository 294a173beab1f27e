// The decisions of the converter window CONNECT_WND without the window: its set-up (the downloader's
// values, the structure files, the access page and the lists), the switches of its option boxes, the
// control states of BUTTONSET, the poll of the downloader's LastChange, the folder buttons' rules and the
// closing. The downloader is an outside program; the window and it share the registry key kDownloaderKey
// and the files of the download folder (the access page, the page files). Messages go to owner; GUI thread
// only.
#pragma once

#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/context.h"
#include "common/dataservice/connect/download_lists.h"
#include "common/prompter.h"

namespace common::dataservice {

// The downloader's key; current user, and the local machine for LastChange.
extern const char* const kDownloaderKey;

// A switch value is on when its upper-case form is "TRUE".
bool switchOn(std::string_view value);
// "TRUE" or "FALSE".
const char* switchText(bool on);

// The download folder written when DL_Path is empty: "RIRE/" in the user's home folder.
std::filesystem::path defaultDownloadFolder();

// The downloader values the set-up reads, as the boxes show them.
struct DownloaderSettings {
  std::string downloadFolder;  // DL_Path trimmed; empty at the opening that writes the default
  std::string program;         // Connect_PathFile trimmed
  bool update = false;         // CHK1 (ChkUpdate)
  bool backup = false;         // CHK2 (ChkBackup; unticked at the opening that writes "TRUE")
  bool allData = false;        // CHK4 (ChkAllData)
  bool longNumbers = false;    // CHK10 (ChkLangeNum)
  std::string lastChange;      // TXT106
};

// Reads the downloader's values as one list (GETREGISTRY: the machine's key is copied to the user with a
// notice when the user has none); writes defaultDownloadFolder() when DL_Path is empty, "TRUE" to ChkBackup
// when it is empty and "TRUE" to ChkQORAuto always. The result keeps what was read before these writes.
DownloaderSettings readDownloaderSettings(Context& context);

// The page files of a download folder that decide the run buttons (names compared without regard to case).
struct PageFiles {
  bool descriptions = false;    // service_item_description_json.txt and service_item_predescription_json.txt
  bool articles = false;        // article_json.txt and article_plus_json.txt
  bool anySupplierPage = false; // a supplier_shortcut_*_json.txt
  bool supplierPage = false;    // a supplier_shortcut_???_json.txt (three characters)
};
PageFiles pageFilesIn(const std::filesystem::path& folder);

// True when the folder holds version_json.txt.
bool versionPageIn(const std::filesystem::path& folder);

// The state of one control: enabled, and for a check box ticked.
struct ControlState {
  bool enabled = false;
  bool ticked = false;
  bool operator==(const ControlState&) const = default;
};
// Control name ("PSHQOR", "CHK5", "LISTVIEW1") → state.
using ControlStates = std::map<std::string, ControlState>;

// What BUTTONSET(TRUE) tests.
struct ButtonSetInputs {
  bool rowSelected = false;      // the list view has a selected row
  bool serviceMode = false;      // the service staff's marker file
  bool programExists = false;    // Connect_PathFile names an existing file
  PageFiles pages;               // of the download folder shown (TXT101)
  bool versionPage = false;      // version_json.txt in the global download folder
  std::string package;           // the package text
  bool suppliersEmpty = true;    // the supplier list is empty
};

// BUTTONSET: the states after a run starts (enable false: every run control and CHK1..CHK10, CHK20
// disabled, ticks kept, "Beenden" untouched) or ends (enable true: the buttons without a test enabled,
// "QOR-Connect ausführen" only when the downloader exists, the page buttons by their files, those whose test
// fails keep their state, CHK5 and CHK7 unticked and disabled without package "4", CHK7 also without
// suppliers). Controls missing from states start disabled.
ControlStates BUTTONSET(ControlStates states, bool enable, const ButtonSetInputs& in);

// What the window shows after a set-up that answered true.
struct ConnectSetup {
  DownloaderSettings settings;
  std::filesystem::path oldDownload;  // the global download folder before the window replaced it
  std::string dataPath;               // TXT108
  std::string dtUpdate;               // TXT105
  bool suppliersTicked = false;       // CHK7: the access page named suppliers
  std::vector<ViewRow> rows;          // the file list's view rows
  ControlStates buttons;              // PSHCONNECT, PSHQOR, PSHMETASTAMM, PSHGHIMPORT, CHK20 (when found)
};

// The set-up: the main tables must be free (PRUEFGLOBALDB, caption ownerCaption), the downloader's values,
// the structure files refreshed from the program folder, the mapping table checked, the global download
// folder replaced by the downloader's (setup.oldDownload keeps the old one from then on), the data-service
// tables checked, the access page evaluated ("Decodierung" when it is missing, "Statusprüfung" when access
// is refused), the file list loaded and stored as "Paket", the "GV" suppliers loaded. False: the window is
// not shown. lists is replaced.
bool connectSetup(Prompter& owner, Context& context, std::string_view ownerCaption, ConverterLists& lists,
                  ConnectSetup& setup);

// The structure files: when the structure folder holds STRUK_K.DBF, the program folder's copy replaces it
// when that is later; otherwise the program folder's whole "Struktur/" is copied there. Failures are told
// ("StrukturPfad"); the caller goes on.
void refreshStructureFiles(Prompter& owner, const Context& context);

// A click on an option box (CHK1, CHK2, CHK3, CHK4, CHK10; others do nothing) with its new tick: the
// downloader's switch written, CHK1's hint first; CHK10 switches longNumbers, tells it and writes
// ChkLangeNum only when the chosen mapping table opens (PRUEFSTRUKTUR).
void optionBoxClicked(Prompter& owner, Context& context, std::string_view box, bool ticked, bool& longNumbers);

// LastChange as the poll reads it: the machine's downloader key, the user's when the machine's key holds
// no LastChange at all. Empty when neither has one.
std::string polledLastChange(Context& context);

// The folder that "Download-Explorer" opens: the text of TXT101, the program folder when it is empty.
std::filesystem::path explorerFolder(std::string_view shownFolder, const Context& context);

// "Download-Ordner wählen" chose folder: DL_Path := folder (also when it is the unchanged start folder).
void storeDownloadFolder(Context& context, std::string_view folder);

// "dd.mm.yyyy hh:mm" of a local time.
std::string sessionStamp(std::time_t time);

// Closing: every shared table closed, the global download folder back to oldDownload, then LastSessionViewer
// (the time now), ChkQORAuto and ChkAllData "FALSE" written in one list.
void closeConnect(Context& context, const std::filesystem::path& oldDownload);

// The text of the box "Info GH": the heading, then one line per GHNAME.DBF record (NAME, TOTAL, TDATE, NEU,
// UPD, DEL as stored, the record number). Empty when the table does not open (OPEN_SERVER has told why).
std::string supplierCountersText(Prompter& owner, const Context& context);

}  // namespace common::dataservice

// The named pictures of the program family's buttons, drawn from the SVG files of resources/icons.
// Each class is a picture under its resource name, so a window writes button->setIcon(ui::RAUS()).
// Resource names are matched without regard to case. A missing resource gives a null icon or pixmap.
// Needs a QGuiApplication; GUI thread only.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace ui {

// The icon of the resource name ("RAUS", "Safe" ...), rendered sharp at every size asked for.
QIcon namedIcon(const QString& name);
// The picture of the resource name at its own size (16 x 16 for BUTTL16, 960 x 16 for TOOLBARMGV ...).
QPixmap namedBitmap(const QString& name);
// The picture number of the tool-bar picture set; equal numbers give equal pictures.
QIcon toolBarIcon(int picture);
// The program icon (icon resource 101).
QIcon programIcon();
// True when the resource exists.
bool hasNamedPicture(const QString& name);

#define QOR_NAMED_ICON(Class, Name) \
  class Class : public QIcon {      \
   public:                          \
    Class() : QIcon(namedIcon(Name)) {} \
  };
#define QOR_NAMED_BITMAP(Class, Name)    \
  class Class : public QPixmap {         \
   public:                               \
    Class() : QPixmap(namedBitmap(Name)) {} \
  };

QOR_NAMED_ICON(OPEN, "OPEN")
QOR_NAMED_BITMAP(BUTTL16, "BUTTL16")
QOR_NAMED_BITMAP(BUTTR16, "BUTTR16")
QOR_NAMED_BITMAP(BUTTL16D, "BUTTL16D")
QOR_NAMED_ICON(DELETE, "DELETE")
QOR_NAMED_BITMAP(BUTTR16D, "BUTTR16D")
QOR_NAMED_BITMAP(TOOLBARMGV, "TOOLBARMGV")
QOR_NAMED_ICON(B_RECHTS, "B_RECHTS")
QOR_NAMED_ICON(DATEI, "DATEI")
QOR_NAMED_ICON(DISK, "DISK")
QOR_NAMED_ICON(DOC, "DOC")
QOR_NAMED_ICON(DRUCKEN, "DRUCKEN")
QOR_NAMED_ICON(NEU, "NEU")
QOR_NAMED_ICON(RAUS, "RAUS")
QOR_NAMED_ICON(SUCHE, "SUCHE")
QOR_NAMED_ICON(UNDO, "UNDO")
QOR_NAMED_ICON(CHANGE, "CHANGE")
QOR_NAMED_ICON(OK, "OK")
QOR_NAMED_ICON(ROT16, "ROT16")
QOR_NAMED_ICON(GRUEN16, "GRUEN16")
QOR_NAMED_ICON(ROT8, "ROT8")
QOR_NAMED_ICON(GRUEN8, "GRUEN8")
QOR_NAMED_ICON(SAFE, "Safe")
QOR_NAMED_ICON(PFAD, "Pfad")
QOR_NAMED_ICON(A_AQORV, "A_AQORV")
QOR_NAMED_ICON(B_LINKS, "B_Links")
QOR_NAMED_ICON(A_CONECT, "A_Conect")
QOR_NAMED_ICON(INJECT, "Inject")
QOR_NAMED_ICON(PFEILGL, "PfeilGL")
QOR_NAMED_ICON(PFEILGR, "PfeilGR")
QOR_NAMED_ICON(PFEILGU, "PfeilGU")

#undef QOR_NAMED_ICON
#undef QOR_NAMED_BITMAP

}  // namespace ui

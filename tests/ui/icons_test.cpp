/*
 * Checks the pictures built into the program: that the named icons load and show something, that
 * bitmaps have their expected sizes, and that disabled icons lose their colour. Pictures are
 * reached through a function or type of their own, by name, or by tool bar number, and an unknown
 * name gives a null picture instead of an error. The last test draws many of them onto one image
 * file for a person to look at.
 */
#include "ui/icons.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>


namespace {

template <typename Picture>
QSize sizeOf() {
  Picture picture;
  // The branch not taken is dropped at compile time. This is needed because QPixmap has no
  // availableSizes and QIcon has no size.
  if constexpr (std::is_base_of_v<QPixmap, Picture>) {
    return picture.size();
  } else {
    // An icon that lists no sizes is measured by the pixmap it delivers for 32 pixels.
    return picture.availableSizes().isEmpty() ? picture.pixmap(32).size() : picture.availableSizes().front();
  }
}

TEST(Icons, EveryNamedPictureLoads) {
  const std::vector<std::pair<QIcon, const char*>> icons = {
      {ui::OPEN(), "OPEN"},     {ui::DELETE(), "DELETE"},     {ui::B_RECHTS(), "B_RECHTS"},
      {ui::DATEI(), "DATEI"},   {ui::DISK(), "DISK"},         {ui::DOC(), "DOC"},
      {ui::DRUCKEN(), "DRUCKEN"}, {ui::NEU(), "NEU"},         {ui::RAUS(), "RAUS"},
      {ui::SUCHE(), "SUCHE"},   {ui::UNDO(), "UNDO"},         {ui::CHANGE(), "CHANGE"},
      {ui::OK(), "OK"},         {ui::ROT16(), "ROT16"},       {ui::GRUEN16(), "GRUEN16"},
      {ui::ROT8(), "ROT8"},     {ui::GRUEN8(), "GRUEN8"},     {ui::SAFE(), "SAFE"},
      {ui::PFAD(), "PFAD"},     {ui::A_AQORV(), "A_AQORV"},   {ui::B_LINKS(), "B_LINKS"},
      {ui::A_CONECT(), "A_CONECT"}, {ui::INJECT(), "INJECT"}, {ui::PFEILGL(), "PFEILGL"},
      {ui::PFEILGR(), "PFEILGR"}, {ui::PFEILGU(), "PFEILGU"}, {ui::programIcon(), "101"},
  };
  for (const auto& [icon, name] : icons) {
    ASSERT_FALSE(icon.isNull()) << name;
    const QImage image = icon.pixmap(32).toImage();
    ASSERT_EQ(image.size(), QSize(32, 32)) << name;
    int painted = 0;
    for (int y = 0; y < 32; ++y) {
      // Adds 1 for each pixel that is not fully transparent.
      for (int x = 0; x < 32; ++x) painted += qAlpha(image.pixel(x, y)) > 0;
    }
    // An icon can be non-null and still draw nothing, so more than 40 of its 1024 pixels must be
    // painted.
    EXPECT_GT(painted, 40) << name;
  }
  // Mixed-case resource names as the windows ask for them.
  EXPECT_TRUE(ui::hasNamedPicture("Safe"));
  // The same picture is called PFEILGU above, so the lookup must not depend on upper and lower
  // case.
  EXPECT_TRUE(ui::hasNamedPicture("PfeilGU"));
  EXPECT_FALSE(ui::hasNamedPicture("NOSUCH"));
  EXPECT_TRUE(ui::namedIcon("NOSUCH").isNull());
}

TEST(Icons, BitmapsHaveTheirSizes) {
  EXPECT_EQ(sizeOf<ui::BUTTL16>(), QSize(16, 16));
  EXPECT_EQ(sizeOf<ui::BUTTR16>(), QSize(16, 16));
  EXPECT_EQ(sizeOf<ui::BUTTL16D>(), QSize(16, 16));
  EXPECT_EQ(sizeOf<ui::BUTTR16D>(), QSize(16, 16));
  EXPECT_EQ(sizeOf<ui::TOOLBARMGV>(), QSize(960, 16));
  EXPECT_TRUE(ui::namedBitmap("NOSUCH").isNull());
}

TEST(Icons, DisabledPicturesAreGrey) {
  const QImage image = ui::OK().pixmap(QSize(32, 32), QIcon::Disabled).toImage();
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const QRgb p = image.pixel(x, y);
      // A fully transparent pixel shows no colour, so its channels say nothing.
      if (qAlpha(p) == 0) continue;
      const QColor c = QColor::fromRgba(p);
      // In a grey the channels are equal; a difference of up to 2 leaves room for rounding.
      EXPECT_NEAR(c.red(), c.green(), 2);
    }
  }
}

// A sheet of every picture at 32 and 16 pixels, kept in the build folder for a look by eye.
TEST(Icons, SheetForTheEye) {
  const QStringList names = {"OPEN", "DELETE", "B_RECHTS", "DATEI", "DISK", "DOC", "DRUCKEN", "NEU", "RAUS",
                             "SUCHE", "UNDO", "CHANGE", "OK", "ROT16", "GRUEN16", "ROT8", "GRUEN8", "Safe", "Pfad",
                             "A_AQORV", "B_Links", "A_Conect", "Inject", "PfeilGL", "PfeilGR", "PfeilGU",
                             "BUTTL16", "BUTTR16", "BUTTL16D", "BUTTR16D", "ICON101"};
  const int pictures[] = {2, 3, 5, 6, 35, 42, 89, 93, 94, 97, 100, 103, 109, 120, 121, 124, 126, 127, 128, 129, 130,
                          131, 132};
  // 16 cells of 40 pixels across, four rows down and 24 pixels for the strip at the bottom make
  // 640 by 184.
  QImage sheet(16 * 40, 4 * 40 + 24, QImage::Format_ARGB32);
  sheet.fill(Qt::white);
  QPainter painter(&sheet);
  int i = 0;
  for (const QString& name : names) {
    // The column is i % 16 and the row i / 16: picture 17 lands in column 1 of row 1, at x = 44
    // and y = 44.
    const QRect cell(4 + (i % 16) * 40, 4 + (i / 16) * 40, 32, 32);
    ui::namedIcon(name).paint(&painter, cell);
    ++i;
  }
  // The count starts again because the numbered pictures have rows of their own, from y = 84 on.
  i = 0;
  for (int number : pictures) {
    ui::toolBarIcon(number).paint(&painter, QRect(4 + (i % 16) * 40, 84 + (i / 16) * 40, 32, 32));
    ui::toolBarIcon(number).paint(&painter, QRect(12 + (i % 16) * 40, 124 + (i / 16) * 40, 16, 16));
    ++i;
  }
  painter.drawPixmap(0, 4 * 40 + 4, ui::TOOLBARMGV());
  // The painter lets go of the image before it is saved.
  painter.end();
  const QString folder = QString(QOR_BUILD_DIR) + "/screenshots";
  // Saving an image does not create folders; mkpath also succeeds if the folder exists already.
  QDir().mkpath(folder);
  EXPECT_TRUE(sheet.save(folder + "/icons.png"));
}

}  // namespace

// Build tool: writes a help page (HTML) as a PDF document of A4 pages, so that the start help PDF is made
// from its page and needs no tool beyond Qt. Usage: make_help_pdf PAGE.html OUT.pdf
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <cstdio>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "Aufruf: make_help_pdf SEITE.html AUSGABE.pdf\n");
    return 2;
  }
  QFile page(QString::fromLocal8Bit(argv[1]));
  if (!page.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "make_help_pdf: %s kann nicht gelesen werden\n", argv[1]);
    return 1;
  }
  QTextDocument document;
  document.setBaseUrl(QUrl::fromLocalFile(QFileInfo(page).absoluteFilePath()));
  document.setHtml(QString::fromUtf8(page.readAll()));

  QPdfWriter writer(QString::fromLocal8Bit(argv[2]));
  writer.setTitle(document.metaInformation(QTextDocument::DocumentTitle));
  writer.setCreator(QStringLiteral("QOR"));
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                                   QPageLayout::Millimeter));
  document.print(&writer);
  if (!QFileInfo(QString::fromLocal8Bit(argv[2])).size()) {
    std::fprintf(stderr, "make_help_pdf: %s wurde nicht geschrieben\n", argv[2]);
    return 1;
  }
  return 0;
}

#include <QMainWindow>

#include "ui/program_main.h"

int main(int argc, char** argv) {
  auto app = ui::createApplication(argc, argv, "QOR_KONVERTER");
  if (!app) return 1;
  QMainWindow window;
  window.setWindowTitle("QOR-Konverter");
  window.show();
  return app->exec();
}

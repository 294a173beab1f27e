#include <QMainWindow>

#include "ui/program_main.h"

int main(int argc, char** argv) {
  auto app = ui::createApplication(argc, argv, "QOR_SYSTEM");
  if (!app) return 1;
  QMainWindow window;
  window.setWindowTitle("QOR-System");
  window.show();
  return app->exec();
}

#include <QMainWindow>

#include "ui/program_main.h"

int main(int argc, char** argv) {
  auto app = ui::createApplication(argc, argv, "QOR_BASIC");
  if (!app) return 1;
  QMainWindow window;
  window.setWindowTitle("QOR-Basic");
  window.show();
  return app->exec();
}

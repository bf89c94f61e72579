// The floor for start-up measurements: the least a Qt 6 Widgets program of
// noruka's shape does. A main window with a two-menu bar, ten push buttons and
// two line edits at fixed positions, default fonts and style, nothing else.
// Whatever noruka needs beyond this is noruka's own cost.

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>

namespace {

struct Place {
  int left;
  int top;
  int width;
  int height;
  const char* text;
};

// Roughly noruka's layout, with ASCII captions.
constexpr Place kButtons[] = {
    {16, 72, 59, 25, "Add"},   {80, 72, 57, 25, "Sub"},      {16, 96, 59, 25, "Mul"},
    {80, 96, 57, 25, "Div"},   {16, 120, 121, 25, "Equals"}, {16, 40, 121, 25, "Clear"},
    {16, 184, 41, 25, "MS"},   {64, 184, 33, 25, "MR"},      {104, 184, 33, 25, "MC"},
    {16, 216, 121, 25, "Off"},
};
constexpr Place kEdits[] = {{16, 8, 121, 20, "0"}, {80, 160, 57, 20, "0"}};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Floor"));

  QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
  file->addAction(QStringLiteral("E&xit"), &window, &QWidget::close);
  QMenu* help = window.menuBar()->addMenu(QStringLiteral("&Help"));
  help->addAction(QStringLiteral("&About"));

  auto* central = new QWidget(&window);
  for (const Place& p : kButtons) {
    auto* button = new QPushButton(QString::fromLatin1(p.text), central);
    button->setGeometry(p.left, p.top, p.width, p.height);
  }
  for (const Place& p : kEdits) {
    auto* edit = new QLineEdit(QString::fromLatin1(p.text), central);
    edit->setGeometry(p.left, p.top, p.width, p.height);
  }
  window.setCentralWidget(central);
  window.setGeometry(203, 115, 163, 272);
  window.show();
  return QApplication::exec();
}

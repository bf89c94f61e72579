/*
 * Prepares the application, then creates and deletes the form; Form1 is set before show(), so code
 * that runs while the window appears can already use it.
 */
#include "support/qt/FormFixture.h"

#include <QApplication>
#include <QStyleFactory>
#include <QTest>

#include "window/Unit1.h"

namespace noruka::test {

void PrepareApplicationForForm() {
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QApplication::setQuitOnLastWindowClosed(false);
}

bool ShowForm(TForm1*& form) {
  form = new TForm1;
  Form1 = form;
  form->show();
  return QTest::qWaitForWindowActive(form);
}

void DeleteForm(TForm1*& form) {
  delete form;
  form = nullptr;
}

}  // namespace noruka::test

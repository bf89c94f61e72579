// One application object for every GoogleTest program that needs one, as in
// the program: the real TApplication, on Qt's offscreen platform unless the
// environment names one.

#include <gtest/gtest.h>

#include <QtGlobal>

#include <string>

#include "shell/TApplication.h"
#include "support/qt/BoxCloser.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  noruka::test::SetFailureReporter([](const std::string& message) { ADD_FAILURE() << message; });
  int applicationArgc = 1;
  char* applicationArgv[] = {argv[0], nullptr};
  noruka::qt::TApplication application(applicationArgc, applicationArgv);
  return RUN_ALL_TESTS();
}

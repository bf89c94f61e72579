#pragma once

// QTRY_VERIFY and QTRY_COMPARE as the tests use them: the events processed
// for up to five seconds until the condition holds, then checked as QVERIFY
// and QCOMPARE check it. Qt 6.8's own macros narrow their time-out's count
// (a long) to an int step inside the caller's code, which -Wconversion makes
// an error wherever they are used; QTest::qWaitFor waits the same way in
// Qt 6.4 and 6.8 without it.

#include <QTest>

#define NORUKA_TRY_VERIFY(expr)                        \
  do {                                                 \
    (void)QTest::qWaitFor([&] { return bool(expr); }); \
    QVERIFY(expr);                                     \
  } while (false)

#define NORUKA_TRY_COMPARE(actual, expected)                       \
  do {                                                             \
    (void)QTest::qWaitFor([&] { return (actual) == (expected); }); \
    QCOMPARE(actual, expected);                                    \
  } while (false)

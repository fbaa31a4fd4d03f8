#pragma once

// The window tests' main: QTEST_MAIN, but on the offscreen platform unless
// QT_QPA_PLATFORM names another, so a test run by hand needs no display and
// draws the same pixels everywhere.

#include <QTest>

inline void default_to_offscreen_platform()
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

#define VKCALC_TEST_MAIN(TestObject) QTEST_MAIN_WRAPPER(TestObject, default_to_offscreen_platform(); QTEST_MAIN_SETUP())

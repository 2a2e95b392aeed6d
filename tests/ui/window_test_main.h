#pragma once
// The main() of a test of the program's windows: a configuration folder of
// the test's own, the application, and the toolbar pictures loaded.

#include "temp_config.h"
#include "ui/main/application.h"

#include <QApplication>
#include <QtTest>

#define TORVAN_UI_TEST_MAIN(TestClass)                                                             \
    int main(int argc, char* argv[]) {                                                             \
        torvan::test::TempConfig config;                                                           \
        QApplication app(argc, argv);                                                              \
        torvan::InitUiResources();                                                                 \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }

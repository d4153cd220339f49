#include "testutil/testenv.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

// The rules need no widgets; fonts and pages need a GUI application.
int main(int argc, char** argv)
{
    prepareTestEnvironment();
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

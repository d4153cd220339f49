#include "app/ui/textguard.h"
#include "testutil/testenv.h"

#include <QApplication>
#include <gtest/gtest.h>

// Widgets need an application object.
int main(int argc, char** argv)
{
    prepareTestEnvironment();
    QApplication app(argc, argv);
    // Every line edit keeps only typable text, as in the program.
    installTypedTextGuard();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

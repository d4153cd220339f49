#include "app/ui/application.h"
#include "app/ui/screens.h"
#include "testutil/testenv.h"
#include "ui/textguard.h"

#include <gtest/gtest.h>

// Widgets need an application object: the program's own, which stops an exception at the event it
// came from and shows it (a test sees it among the scripted prompt's messages).
int main(int argc, char** argv)
{
    prepareTestEnvironment();
    Application app(argc, argv);
    // Every line edit keeps only typable text, as in the program.
    installTypedTextGuard();
    // Screens open other subsystems' screens through the registry the program fills at start-up.
    registerSubsystemScreens();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

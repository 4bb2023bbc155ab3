// Entry point of every test program: one QApplication for widget, printing and SQL tests,
// offscreen unless the caller chose a platform, under a UTF-8 locale as the program runs.
#include "platform/text/utf8_locale.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    vmz::text::ensureUtf8Locale();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}

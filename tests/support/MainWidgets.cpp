#include <QApplication>

#include <gtest/gtest.h>

// Message boxes, translators and the SQL driver plugins need the application object.
int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never deleted: it must outlive every static that still talks to Qt.
    new QApplication(argc, argv);
    return RUN_ALL_TESTS();
}

#include <QApplication>

#include <gtest/gtest.h>

// The workbench's window and dialogs need a QApplication; ctest runs it on the offscreen platform.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include <QApplication>

#include <gtest/gtest.h>

// Fonts and the PDF writer need a GUI application; the offscreen platform keeps it headless.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

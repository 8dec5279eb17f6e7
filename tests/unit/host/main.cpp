#include <QApplication>

#include <gtest/gtest.h>

// Dialog and progress tests need a QApplication; the offscreen platform keeps them headless.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

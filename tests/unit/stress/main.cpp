#include <QApplication>

#include <gtest/gtest.h>

// The page needs widgets (window containers, dialogs); the offscreen platform keeps it headless.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "Workbench.h"

#include <QApplication>

#include <gtest/gtest.h>

// The workbench and the plug-in's pages need a QApplication; ctest runs it on the offscreen platform.
int main(int argc, char** argv)
{
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    WORKBENCH::ChooseQuickRenderer();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

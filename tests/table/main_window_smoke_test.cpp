// The main window builds, is the one instance, and has its client area where the units expect it.
#include <gtest/gtest.h>

#include "table/main_window.h"
#include "table/picture_panel.h"

namespace {

TEST(MainWindowSmoke, BuildsAsTheOneInstance) {
    EXPECT_EQ(table::MainWindow::instance(), nullptr);
    {
        table::MainWindow window;
        EXPECT_EQ(table::MainWindow::instance(), &window);
        EXPECT_EQ(window.clientArea()->size(), QSize(716, 491));
    }
    EXPECT_EQ(table::MainWindow::instance(), nullptr);
}

}  // namespace

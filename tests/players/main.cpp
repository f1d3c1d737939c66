// The players tests need a QApplication (run them on the offscreen platform).
#include <gtest/gtest.h>

#include <QApplication>

#include "table/card_pictures.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    // The tests look at the card pictures right after each step: the table waits for every one.
    table::setCardPictureWait(table::kWaitUntilDone);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

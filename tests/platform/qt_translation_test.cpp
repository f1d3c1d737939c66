// Qt's own dialogs and standard buttons speak Chinese once Qt's translation is installed.
#include "platform/qt/qt_translation.h"

#include <gtest/gtest.h>

#include <QColorDialog>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTranslator>

namespace {

class QtTranslationTest : public ::testing::Test {
  protected:
    // Removing and deleting the translator here keeps the translation from carrying into later
    // tests in the same process.
    void TearDown() override {
        // The other tests of this program see Qt as it starts.
        if (translator != nullptr) QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    // Stays null if installQtTranslation failed. TearDown then removes nothing, and deleting null
    // does nothing.
    QTranslator* translator = nullptr;
};

QStringList labelTexts(const QWidget& widget) {
    QStringList texts;
    for (const QLabel* label : widget.findChildren<QLabel*>()) texts << label->text();
    return texts;
}

TEST_F(QtTranslationTest, StandardButtonsAndTheColourDialogSpeakChinese) {
    translator = platform::installQtTranslation();
    ASSERT_NE(translator, nullptr);
    const std::pair<QDialogButtonBox::StandardButton, const char*> names[] = {
        {QDialogButtonBox::Ok, "确定"},
        {QDialogButtonBox::Cancel, "取消"},
        {QDialogButtonBox::Yes, "是(&Y)"},
        {QDialogButtonBox::No, "否(&N)"}};
    QDialogButtonBox box;
    for (const auto& [which, text] : names) {
        // Each call replaces the whole set, so exactly one standard button exists per step.
        box.setStandardButtons(which);
        EXPECT_EQ(box.button(which)->text(), QString::fromUtf8(text));
    }

    QColorDialog colours;
    // Forcing the widget dialog makes Qt build its own child labels and buttons, which the checks
    // below read.
    colours.setOption(QColorDialog::DontUseNativeDialog);
    EXPECT_EQ(colours.windowTitle(), "选择颜色");
    const QStringList labels = labelTexts(colours);
    EXPECT_TRUE(labels.contains("基本颜色(&B)")) << labels.join('|').toStdString();
    // Any button left with the untranslated "OK" fails here.
    for (const QPushButton* button : colours.findChildren<QPushButton*>()) EXPECT_NE(button->text(), "OK");
}

}  // namespace

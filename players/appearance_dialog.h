// The appearance dialog 游戏环境:. It edits pending copies: the scheme, the card back and animated
// dealing are taken afresh at each opening; the custom pictures and colours stay pending for the
// whole run, across 取消 too, and any later 确定 with the custom scheme stores them. Nothing
// reaches a file or the table before 确定, which stores what changed and dresses the table.
#pragma once

#include <QDialog>
#include <QPixmap>
#include <memory>

class QLabel;

namespace Ui {
class AppearanceDialog;
}

namespace players {

class AppearanceDialog : public QDialog {
    Q_OBJECT
  public:
    explicit AppearanceDialog(QWidget* parent = nullptr);
    ~AppearanceDialog() override;

    template <class T = QWidget>
    T* unit(const QString& name) const {
        return findChild<T*>(name);
    }

    // The handlers, as the units call them.
    void previewBackgroundScheme(int index);
    void selectCustomSchemeItem(int index);
    void chooseCustomPicture(int index);
    void chooseCustomColour1(const QColor& colour);
    void chooseCustomColour2(const QColor& colour);
    void pickCardBackDesign(int design);  // 1..5 for 牌面1..牌面5
    void toggleAnimatedDealingOption(bool checked);
    void applyAppearanceDialog();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void initAppearanceDialog();
    void fillPictureList();
    void lightLamp(int design);
    QLabel* lamp(int n) const;

    std::unique_ptr<Ui::AppearanceDialog> ui_;
    bool placed_ = false;
};

// Shows the appearance dialog modally over the table.
void runAppearanceDialog();

}  // namespace players

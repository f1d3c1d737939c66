// The card control: a check box drawn as a picture (a face or a back). The ticked state marks
// a card the human has selected; the trick flow also moves such a card aside. Every card on
// the table is a copy of the window's template card 原始竖牌, and every copy raises the
// template's click and mouse-move events, so one pair of handlers serves all cards.
#pragma once

#include <QCheckBox>
#include <QPixmap>

#include "state/game_types.h"

namespace table {

class CardControl : public QCheckBox {
    Q_OBJECT
  public:
    explicit CardControl(QWidget* parent = nullptr);

    // The picture is drawn over the whole control; a null picture draws a blank card.
    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return picture_; }

    // A new control on the same window with this one's place, size, picture, tick, visibility
    // and event bindings.
    CardControl* copy() const;

  signals:
    // Raised by the user only (a click; a mouse move over the card), never by code that sets
    // the tick. The argument is the control that raised the event.
    void cardClicked(table::CardControl* card);
    void cardMouseMoved(table::CardControl* card);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

  private:
    QPixmap picture_;
};

// A copy of the template card 原始竖牌 of the main window, hidden like the template until the
// caller shows it. nullptr when no main window exists.
CardControl* copyCardTemplate();

// The opaque handle the piles keep, and back.
inline lanvorn::CardUnitRef toUnitRef(CardControl* card) { return static_cast<void*>(card); }
inline CardControl* toCardControl(lanvorn::CardUnitRef ref) { return static_cast<CardControl*>(ref); }

// Removes a card control from the table (a null reference is ignored).
void destroyCard(lanvorn::CardUnitRef ref);

}  // namespace table

// Status bar panes: layout, drawing and tips.
#include "table/status_bar.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include "table/builtin_pictures.h"

namespace table {

namespace {

// One pane's starting values: the width in pixels, the tip text (null for none) and the index into
// the bar's picture list. The constructor copies each template into panes_ in the same order.
struct PaneTemplate {
    int width;
    const char16_t* tip;
    int picture;
};

// The widths add up to 610 pixels, so pane 3 starts at 260 + 25 + 60 = 345. The rest of the
// 716-pixel sizeHint is only filled with the bar colour. Panes 0, 1 and 4 start with pictures 3, 4
// and 2.
constexpr std::array<PaneTemplate, StatusBar::kPaneCount> kPanes = {{
    {260, u"系统信息", 3},
    {25, u"是否登录", 4},
    {60, nullptr, StatusBar::kNoPicture},
    {160, nullptr, StatusBar::kNoPicture},
    {80, u"玩家积分", 2},
    {25, nullptr, StatusBar::kNoPicture},
}};

// List pictures are scaled to fit this square and keep their aspect ratio. A 30 x 20 picture
// becomes 15 x 10; a 15 x 15 picture keeps its size.
constexpr int kPictureSize = 15;

// Valid panes are 0..5. Every accessor checks this first, so a bad index reads as empty or no
// picture and never touches the arrays.
bool validPane(int pane) { return pane >= 0 && pane < StatusBar::kPaneCount; }

}  // namespace

StatusBar::StatusBar(QWidget* parent) : QWidget(parent) {
    // paintEvent fills the whole rect with colour_ itself, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    for (std::size_t i = 0; i < panes_.size(); ++i) {
        panes_[i].width = kPanes[i].width;
        // A null template tip becomes an empty QString, which event() treats as no tip.
        panes_[i].tip = kPanes[i].tip ? QString::fromUtf16(kPanes[i].tip) : QString();
        panes_[i].picture = kPanes[i].picture;
    }
    // The list holds the built-in status pictures 1..5 at places 0..4.
    for (std::size_t i = 0; i < pictures_.size(); ++i) {
        // A resource that fails to load gives a null pixmap. setListPicture stores it as null, and
        // a pane pointing at it draws text only.
        setListPicture(static_cast<int>(i), QPixmap(QString::fromLatin1(builtin::statusPictures[i])));
    }
}

int StatusBar::paneWidth(int pane) const {
    return validPane(pane) ? panes_[static_cast<std::size_t>(pane)].width : 0;
}

// The left edge is the sum of the widths before the pane, and the pane takes the bar's full
// height. With a 20-pixel bar, pane 1 is (260, 0, 25, 20).
QRect StatusBar::paneRect(int pane) const {
    if (!validPane(pane)) {
        return QRect();
    }
    int left = 0;
    for (int i = 0; i < pane; ++i) {
        left += panes_[static_cast<std::size_t>(i)].width;
    }
    return QRect(left, 0, paneWidth(pane), height());
}

QString StatusBar::paneTip(int pane) const {
    return validPane(pane) ? panes_[static_cast<std::size_t>(pane)].tip : QString();
}

void StatusBar::setPaneText(int pane, const QString& text) {
    if (!validPane(pane)) {
        return;
    }
    panes_[static_cast<std::size_t>(pane)].text = text;
    // Only this pane's rectangle is repainted, not the whole bar.
    update(paneRect(pane));
}

QString StatusBar::paneText(int pane) const {
    return validPane(pane) ? panes_[static_cast<std::size_t>(pane)].text : QString();
}

void StatusBar::setPanePicture(int pane, int picture) {
    if (!validPane(pane)) {
        return;
    }
    // An out-of-range picture index is not rejected; the pane is set to show no picture.
    if (picture < 0 || picture >= kPictureCount) {
        picture = kNoPicture;
    }
    panes_[static_cast<std::size_t>(pane)].picture = picture;
    update(paneRect(pane));
}

int StatusBar::panePicture(int pane) const {
    return validPane(pane) ? panes_[static_cast<std::size_t>(pane)].picture : kNoPicture;
}

void StatusBar::setListPicture(int picture, const QPixmap& pixmap) {
    if (picture < 0 || picture >= kPictureCount) {
        return;
    }
    QPixmap& slot = pictures_[static_cast<std::size_t>(picture)];
    slot = pixmap.isNull()
               ? QPixmap()
               : pixmap.scaled(kPictureSize, kPictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // The whole bar repaints because any pane may use this picture.
    update();
}

void StatusBar::setColour(const QColor& colour) {
    colour_ = colour;
    update();
}

void StatusBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), colour_);
    const QColor shadow = colour_.darker(140);
    const QColor light = colour_.lighter(125);
    for (int pane = 0; pane < kPaneCount; ++pane) {
        const Pane& p = panes_[static_cast<std::size_t>(pane)];
        // A sunken frame two pixels inside the pane, as the system's status bars draw it.
        const QRect frame = paneRect(pane).adjusted(0, 2, -2, -1);
        painter.setPen(shadow);
        painter.drawLine(frame.topLeft(), frame.topRight());
        painter.drawLine(frame.topLeft(), frame.bottomLeft());
        painter.setPen(light);
        painter.drawLine(frame.bottomLeft(), frame.bottomRight());
        painter.drawLine(frame.topRight(), frame.bottomRight());

        // The content area is 2 pixels in from the frame's sides and 1 from its top. For pane 1
        // the frame is x 260..282, so drawing starts at x 262.
        QRect inner = frame.adjusted(2, 1, -2, 0);
        if (p.picture != kNoPicture) {
            const QPixmap& picture = pictures_[static_cast<std::size_t>(p.picture)];
            if (!picture.isNull()) {
                // The picture is centred vertically, and the text starts 2 pixels after it.
                const int top = inner.top() + (inner.height() - picture.height()) / 2;
                painter.drawPixmap(inner.left(), top, picture);
                inner.setLeft(inner.left() + picture.width() + 2);
            }
        }
        if (!p.text.isEmpty()) {
            painter.setPen(palette().color(QPalette::WindowText));
            // The clip is saved and restored around the text. Long text is cut at the pane's edge
            // instead of running into the next pane, and the next pane draws unclipped.
            painter.save();
            painter.setClipRect(inner);
            painter.drawText(inner, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, p.text);
            painter.restore();
        }
    }
}

bool StatusBar::event(QEvent* event) {
    // The first pane under the pointer that has a tip shows it. Binding the tip to the pane rect
    // makes Qt hide it when the pointer leaves that pane.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        for (int pane = 0; pane < kPaneCount; ++pane) {
            const QString tip = paneTip(pane);
            if (paneRect(pane).contains(help->pos()) && !tip.isEmpty()) {
                QToolTip::showText(help->globalPos(), tip, this, paneRect(pane));
                return true;
            }
        }
        // Nothing matched, so any shown tip is hidden. Returning true keeps QWidget's own tooltip
        // handling from running.
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}

}  // namespace table

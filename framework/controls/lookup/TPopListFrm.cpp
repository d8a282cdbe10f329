/*
 * Builds a column of text labels with a picture before each and turns mouse events on either into
 * callbacks carrying the row's text label. FillList makes the rows and installs the form as their
 * event filter; eventFilter then finds the row through labelOf. The two lists run in parallel, so
 * one index must mean the same row in both.
 */
#include "framework/controls/lookup/TPopListFrm.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace orvia {

namespace {
constexpr int kRowHeight = 20;
constexpr int kLabelLeft = 21;
constexpr int kMargin = 26;

QPixmap rowPicture()
{
    QPixmap p(11, 11);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setPen(QColor(0x50, 0x6e, 0xaa));
    painter.setBrush(QColor(0xd5, 0xf2, 0xfe));
    painter.drawRect(1, 1, 8, 8);
    painter.drawLine(3, 4, 7, 4);
    painter.drawLine(3, 6, 7, 6);
    return p;
}
} // namespace

TPopListFrm::TPopListFrm(QWidget* parent) : QFrame(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool)
{
    setObjectName(QStringLiteral("PopListFrm"));
    setFrameShape(QFrame::Box);
    setStyleSheet(QStringLiteral("QFrame#PopListFrm { background: #d5f2fe; border: 1px solid #506eaa; }"));
    resize(312, 149);
    setToolTip(QStringLiteral("自定义报表"));
}

// The old labels are deleted at once, so pointers taken from Labels(), Pictures() or a callback do
// not outlive the next fill.
void TPopListFrm::FillList(const QStringList& texts, int fontSize)
{
    qDeleteAll(m_labels);
    qDeleteAll(m_pictures);
    m_labels.clear();
    m_pictures.clear();
    // Three texts give 3 × 20 + 10 = 70 pixels. The width is kept, so a form widened by an earlier
    // fill does not shrink again.
    resize(width(), int(texts.size()) * kRowHeight + 10);
    QFont f(QStringLiteral("宋体"));
    f.setPointSize(fontSize);
    const QPixmap picture = rowPicture();
    for (int i = 0; i < texts.size(); ++i) {
        auto* label = new QLabel(texts[i], this);
        label->setFont(f);
        label->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
        label->setStyleSheet(QStringLiteral("color: black;"));
        label->adjustSize();
        // At width 312 a label may take 286; one of 300 widens the form to 326.
        if (label->width() > width() - kMargin) resize(label->width() + kMargin, height());
        label->setFixedHeight(18);
        label->installEventFilter(this);
        label->show();
        m_labels << label;
        auto* pic = new QLabel(this);
        pic->setPixmap(picture);
        pic->setGeometry(5, i * kRowHeight + 8, 11, 11);
        pic->installEventFilter(this);
        pic->show();
        m_pictures << pic;
    }
    // A second pass, because the width is final only after every text has been measured.
    for (int i = 0; i < m_labels.size(); ++i)
        m_labels[i]->setGeometry(kLabelLeft, i * kRowHeight + 5, width() - kMargin, 18);
}

QLabel* TPopListFrm::labelOf(QObject* watched) const
{
    if (auto* label = qobject_cast<QLabel*>(watched); label && m_labels.contains(label)) return label;
    // A picture stands for the label at its own index; for any other object the index is -1 and
    // the result null.
    const int row = m_pictures.indexOf(qobject_cast<QLabel*>(watched));
    return row >= 0 ? m_labels.value(row) : nullptr;
}

bool TPopListFrm::eventFilter(QObject* watched, QEvent* event)
{
    QLabel* label = labelOf(watched);
    if (!label) return QFrame::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Enter:
        // Only the text itself changes colour; entering the picture leaves it as it is.
        if (watched == label) label->setStyleSheet(QStringLiteral("color: blue;"));
        break;
    case QEvent::Leave:
        if (watched == label) label->setStyleSheet(QStringLiteral("color: black;"));
        break;
    // Qt sends a release after each press of a double click, so OnItemClick can run both before
    // and after OnItemDblClick.
    case QEvent::MouseButtonRelease:
        if (OnItemClick) OnItemClick(label);
        return true;
    case QEvent::MouseButtonDblClick:
        if (OnItemDblClick) OnItemDblClick(label);
        return true;
    default: break;
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace orvia

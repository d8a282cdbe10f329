/*
 * Lays a system's path out as a strip of labels: the ancestors can be clicked, the system itself
 * ends the strip. SetPath throws the old labels away and makes new ones through addLabel, arrange
 * centres them, and eventFilter turns a left release on an ancestor into OnClick. m_all holds
 * every label for layout and disposal, m_labels the named ones without the separators.
 */
#include "app/desktop/TTitlePath.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <algorithm>

namespace orvia {

TTitlePath::TTitlePath(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("TitlePath")); }

QLabel* TTitlePath::addLabel(const QString& text, bool bold)
{
    auto* label = new QLabel(text, this);
    QFont font(QStringLiteral("宋体"));
    font.setPointSize(12);
    font.setBold(bold);
    label->setFont(font);
    // Sized after the font is set, as arrange adds up these widths.
    label->adjustSize();
    label->show();
    m_all << label;
    return label;
}

void TTitlePath::SetPath(const QString& noPath, const QString& namePath)
{
    // Freed later: a click on one of them may have asked for the new path.
    for (QLabel* l : m_all) {
        l->hide();
        l->deleteLater();
    }
    m_all.clear();
    m_labels.clear();
    const QStringList numbers = QString(noPath).replace(u'/', u',').split(u',');
    // "/首页/采购管理/采购订单/" splits into five entries: the loop makes 首页 and 采购管理 clickable and leaves
    // entry 3, 采购订单, to the last label.
    const QStringList names = QString(namePath).replace(u'/', u',').split(u',');
    // Both paths begin and end with "/": the first and last entries are empty.
    for (int i = 0; i <= names.size() - 3; ++i) {
        if (names[i].isEmpty()) continue;
        QLabel* label = addLabel(names[i], true);
        label->setObjectName(QStringLiteral("PathLabel") + numbers.value(i));
        label->setToolTip(numbers.value(i));
        label->setCursor(Qt::PointingHandCursor);
        label->setStyleSheet(QStringLiteral("QLabel{color:black;} QLabel:hover{color:#0000ff;}"));
        label->setProperty("SysNo", numbers.value(i));
        // Only ancestors get the filter, so the current system's label never reports a click
        // though m_labels holds it too.
        label->installEventFilter(this);
        m_labels << label;
        addLabel(QStringLiteral("\\"), false);
    }
    QLabel* last = addLabel(names.size() > 2 ? names[names.size() - 2] : QString(), true);
    last->setObjectName(QStringLiteral("PathLabelCurrent"));
    m_labels << last;
    arrange();
}

void TTitlePath::arrange()
{
    int total = 0;
    for (QLabel* l : m_all) total += l->width();
    // A strip of 400 with 300 of labels starts at 50; one of 200 would start at -50 and is held at
    // 10.
    int left = std::max((width() - total) / 2, 10);
    for (QLabel* l : m_all) {
        l->move(left, LabelTop);
        left += l->width();
    }
}

void TTitlePath::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange();
}

bool TTitlePath::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        if (auto* label = qobject_cast<QLabel*>(watched); label && m_labels.contains(label) && OnClick) {
            // The strip may be rebuilt by the click: hand over copies.
            const QString no = label->property("SysNo").toString();
            const QString name = label->text();
            OnClick(no, name);
            return true;
        }
    return QWidget::eventFilter(watched, event);
}

} // namespace orvia

/*
 * Loads notices for a set of receivers and runs them as a row of icons and titles across a panel.
 * Reload queries, rebuilds m_items and starts the timer; each ScrollTick then shifts the row by
 * one pixel, or stops the timer once the row fits. Hovering, clicking and resizing stop or start
 * that same timer. m_items holds icon and title in pairs, and the layout and scroll code rely on
 * that order.
 */
#include "app/mainwindow/TUIInformation.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/registry/TVQMethodRegist.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

namespace orvia {

namespace {

constexpr int TitleGap = 30; // after a title, before the next notice's icon
constexpr int IconGap = 6;   // between an icon and its title

QPixmap drawn(bool stop)
{
    QPixmap p(stop ? 16 : 11, stop ? 16 : 11);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    if (stop) {
        g.setPen(QPen(QColor(160, 40, 40), 2));
        g.drawLine(4, 4, 12, 12);
        g.drawLine(12, 4, 4, 12);
    } else {
        g.setBrush(QColor(230, 150, 20));
        g.setPen(Qt::NoPen);
        g.drawEllipse(0, 0, 11, 11);
    }
    return p;
}

} // namespace

void TInfoLabel::enterEvent(QEnterEvent* event)
{
    QLabel::enterEvent(event);
    emit entered();
}

void TInfoLabel::leaveEvent(QEvent* event)
{
    QLabel::leaveEvent(event);
    emit left();
}

void TInfoLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // Qt sends the release to the label that took the press, so moving off it before letting go
    // cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

TUIInformation::TUIInformation(QWidget* hostPanel, TvqDM& dm) : QObject(hostPanel), m_dm(dm), m_host(hostPanel)
{
    auto* row = new QHBoxLayout(m_host);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_inner = new QWidget(m_host);
    m_inner->setObjectName(QStringLiteral("InfoInnerPanel"));
    m_right = new QWidget(m_host);
    m_right->setObjectName(QStringLiteral("InfoRightPanel"));
    // A square at the panel's present height, so the host needs its height before this object is
    // built.
    m_right->setFixedWidth(m_host->height());
    row->addWidget(m_inner, 1);
    row->addWidget(m_right);
    m_stop = new QLabel(m_right);
    m_stop->setObjectName(QStringLiteral("InfoStop"));
    m_stop->setPixmap(drawn(true));
    m_stop->setGeometry((m_right->width() - 16 + 1) / 2, (m_host->height() - 16 + 1) / 2, 16, 16);
    m_stop->setCursor(Qt::PointingHandCursor);
    m_stop->installEventFilter(this);
    m_inner->installEventFilter(this);
    m_ticker.setInterval(30);
    connect(&m_ticker, &QTimer::timeout, this, [this] { ScrollTick(); });
    Reload();
}

bool TUIInformation::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_stop && event->type() == QEvent::MouseButtonRelease) {
        CloseBar();
        return true;
    }
    // A row that fits the resized bar is laid out afresh from the left (the
    // bar gets its width only once the window lays it out); one that ran
    // goes on running.
    if (watched == m_inner && event->type() == QEvent::Resize && !m_items.isEmpty()) {
        if (m_stripWidth < m_inner->width()) arrangeItems(true);
        // A row that ran before is started again even if it now fits; ScrollTick stops the timer
        // by itself in that case.
        if (m_watchResize || m_stripWidth >= m_inner->width()) m_ticker.start();
    }
    return QObject::eventFilter(watched, event);
}

void TUIInformation::SetReceivers(const QStringList& types, const QStringList& numbers)
{
    if (!m_enabled) return;
    if (types == m_types && numbers == m_numbers) return;
    m_types = types;
    m_numbers = numbers;
    m_hovered = nullptr;
    Reload();
}

void TUIInformation::loadNotices(QList<QStringList>& rows)
{
    // A false first term lets each receiver be added with OR, and with no valid receiver the query
    // matches nothing.
    QString condition = QStringLiteral(" (1=2)");
    for (int i = 0; i < m_types.size(); ++i) {
        bool ok = false;
        const int type = m_types[i].trimmed().toInt(&ok);
        if (!ok) continue; // only numbers reach the statement
        QString c = QStringLiteral(" ReceiveType=%1").arg(type);
        // value() gives an empty string past the end of the list, which leaves the type alone as
        // the condition.
        const QString number = m_numbers.value(i).trimmed();
        if (!number.isEmpty()) c += QStringLiteral(" AND ReceiveNo=") + sql::quotedLiteral(number);
        condition += QStringLiteral(" OR (") + c + u')';
    }
    TADODataSet notices;
    notices.SetConnection(&m_dm.DBConn);
    // Both values go in with one arg call, so a "%1" inside a receiver number is not replaced as a
    // marker.
    notices.SetCommandText(QStringLiteral("SELECT * FROM TAF345 WHERE InfoNo NOT IN (SELECT InfoNo FROM TAF346 WHERE HandlerID = %1) "
                                          "AND (%2) ORDER BY ReceiveType, ListSn")
                               .arg(sql::quotedLiteral(QString::number(m_dm.LoginInfo.LoginID)), condition));
    notices.Open();
    bool originOneDropped = false;
    for (notices.First(); !notices.Eof(); notices.Next()) {
        const auto f = [&](const char* name) { return notices.FieldByName(QString::fromLatin1(name)).AsString().trimmed(); };
        // The first notice of origin type 1 is not one the bar shows.
        if (!originOneDropped && f("OriginType") == u"1") {
            originOneDropped = true;
            continue;
        }
        rows << QStringList{f("InfoNo"), f("ReceiveType"), f("OriginNo"), f("OriginType"), f("InfoTitle")};
    }
}

void TUIInformation::Reload()
{
    m_ticker.stop();
    m_watchResize = false;
    QList<QStringList> rows;
    loadNotices(rows);
    if (rows.isEmpty()) {
        m_host->hide();
        return;
    }
    m_host->show();
    m_hovered = nullptr;
    // Deletes the labels at once, so no handler of a label may call Reload directly.
    qDeleteAll(m_items);
    m_items.clear();
    for (const QStringList& r : rows) addItem(r[0], r[1].toInt(), r[2], r[3].toInt(), r[4]);
    arrangeItems(true);
    m_ticker.start();
}

void TUIInformation::addItem(const QString& infoNo, int receiveType, const QString& originNo, int originType, const QString& title)
{
    auto* label = new TInfoLabel(title, m_inner);
    label->setObjectName(QStringLiteral("Info") + infoNo);
    label->InfoNo = infoNo;
    label->OriginType = originType;
    label->OriginNo = originNo;
    label->setProperty("Tag", receiveType);
    label->setToolTip(QStringLiteral("点击查看详细"));
    label->setCursor(Qt::PointingHandCursor);
    label->adjustSize();
    // Only the height counts here; arrangeItems sets the final x and leaves y alone.
    label->move(16, (m_host->height() - label->height() + 1) / 2);
    connect(label, &TInfoLabel::entered, this, [this, label] {
        m_hovered = label;
        m_ticker.stop();
        label->setStyleSheet(QStringLiteral("color: rgb(0,0,255);"));
    });
    connect(label, &TInfoLabel::left, this, [this, label] {
        m_hovered = nullptr;
        label->setStyleSheet(QString());
        m_ticker.start();
    });
    connect(label, &TInfoLabel::clicked, this, [this, label] { itemClick(label); });
    auto* icon = new QLabel(m_inner);
    icon->setPixmap(drawn(false));
    icon->setGeometry(label->x() - 11, label->y(), 11, 11);
    m_items << icon << label;
    // A child added to a visible parent stays hidden until shown, and arrangeItems passes over
    // hidden widgets.
    icon->show();
    label->show();
}

void TUIInformation::arrangeItems(bool fresh)
{
    m_stripWidth = 0;
    QList<QWidget*> shown;
    for (QWidget* w : m_items)
        if (!w->isHidden()) shown << w;
    if (shown.isEmpty()) return;
    int x = 0;
    if (fresh) {
        int sum = 0;
        for (QWidget* w : shown) sum += w->width();
        // 36 is IconGap plus TitleGap. An icon 11 wide and a title 100 wide need 36 + 111 - 30 =
        // 117; a host at least that wide gets a left margin of 6.
        const int needed = int(m_items.size() / 2) * 36 + sum - TitleGap;
        x = m_host->width() >= needed ? 6 : 0;
    } else {
        x = shown.first()->x();
    }
    for (int i = 0; i < shown.size(); ++i) {
        QWidget* w = shown[i];
        w->move(x, w->y());
        x += w->width() + (i % 2 == 1 ? TitleGap : IconGap);
        // 18 is half of those 36, counted once for the icon and once for the title, so the same
        // pair adds up to 147 and, less the last TitleGap, to 117.
        m_stripWidth += w->width() + 18;
    }
    m_stripWidth -= TitleGap;
}

void TUIInformation::ScrollTick()
{
    if (m_inner->width() >= m_stripWidth) {
        m_ticker.stop();
        return;
    }
    m_watchResize = true;
    for (int i = 0; i < m_items.size(); ++i) {
        QWidget* w = m_items[i];
        w->move(w->x() - 1, w->y());
        // Only a title triggers the wrap; its icon, one place earlier, is moved along with it.
        if (i % 2 == 0 || w->x() + w->width() >= 0) continue;
        // The notice left the bar: it joins the end of the row.
        QWidget* icon = m_items[i - 1];
        if (i > 1) {
            QWidget* before = m_items[i - 2];
            // The notice before it has already wrapped, so this one lines up behind it; 17 is the
            // icon's 11 plus IconGap.
            icon->move(before->x() + before->width() + TitleGap, icon->y());
            w->move(icon->x() + 17, w->y());
        } else {
            const int width = w->width();
            // The first notice goes behind the last, whose right edge is worked out from the
            // strip: with a strip of 500 and a title of 100 it is 383. In a view 300 wide the icon
            // goes to 383 + 30 = 413; in a view of 450 the gap of 67 is wide enough, so the icon
            // enters from the right edge at 450.
            const int end = m_stripWidth - width - 17;
            const int view = m_inner->width();
            if (end >= view || view - end < TitleGap) {
                icon->move(m_stripWidth - width + 13, icon->y());
                w->move(m_stripWidth - width + 30, w->y());
            } else {
                icon->move(view, icon->y());
                w->move(view + 17, w->y());
            }
        }
    }
}

void TUIInformation::itemClick(TInfoLabel* label)
{
    m_ticker.stop();
    // With neither ShowDetail nor a registered routine this stays false and the row runs on.
    bool changed = false;
    if (ShowDetail) {
        changed = ShowDetail(label->InfoNo, label->OriginType, label->OriginNo);
    } else if (const auto* show = TVQMethodRegist::GetMethod<bool(const QString&, int, const QString&)>(u"ShowInfoDetail")) {
        changed = (*show)(label->InfoNo, label->OriginType, label->OriginNo);
    }
    // The title clicked goes with the reload: that runs once its click is over.
    if (changed) QTimer::singleShot(0, this, [this] { Reload(); });
    else m_ticker.start();
}

void TUIInformation::CloseBar()
{
    m_ticker.stop();
    m_host->hide();
    // SetReceivers returns at once from here on, so new receivers do not bring the bar back.
    m_enabled = false;
}

} // namespace orvia

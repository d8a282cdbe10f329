#pragma once
// The information bar at the foot of the main window: the operator's unread
// notices (TAF345 without his read mark in TAF346) for the receivers the
// active form sets (general notices, or those of an object type), each an
// icon and a title; a row too wide for the bar runs leftwards like a ticker.
// Pointing at a title stops it, a click opens the notice's detail window, and
// the stop picture hides the bar for the rest of the run.

#include <QLabel>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>

class QWidget;

namespace orvia {

class TvqDM;

// A title of the bar, with the notice it stands for.
class TInfoLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    QString InfoNo;
    int OriginType = 0;
    QString OriginNo;

signals:
    void entered();
    void left();
    void clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class TUIInformation : public QObject {
    Q_OBJECT
public:
    // Builds the bar on the host panel and loads the general notices.
    TUIInformation(QWidget* hostPanel, TvqDM& dm);

    // Receive types and numbers of the same length, one receiver each (an
    // empty number: every notice of the type).
    void SetReceivers(const QStringList& types, const QStringList& numbers);
    void Reload();
    void CloseBar();
    bool Enabled() const { return m_enabled; }

    // The icons and titles in the row: icons at even places, titles at odd.
    const QList<QWidget*>& Items() const { return m_items; }
    int StripWidth() const { return m_stripWidth; }
    QWidget* InnerPanel() const { return m_inner; }
    QLabel* StopImage() const { return m_stop; }
    QTimer& Ticker() { return m_ticker; }
    void ScrollTick();
    // Opens the detail window of a notice; true when the notice changed
    // (read, for one). The help centre's routine "ShowInfoDetail" when none is set.
    std::function<bool(const QString& infoNo, int originType, const QString& originNo)> ShowDetail;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadNotices(QList<QStringList>& rows);
    void addItem(const QString& infoNo, int receiveType, const QString& originNo, int originType, const QString& title);
    void arrangeItems(bool fresh);
    void itemClick(TInfoLabel* label);

    TvqDM& m_dm;
    QWidget* m_host;
    QWidget* m_inner;
    QWidget* m_right;
    QLabel* m_stop;
    QStringList m_types{QStringLiteral("1")};
    QStringList m_numbers{QString()};
    QList<QWidget*> m_items;
    QTimer m_ticker;
    int m_stripWidth = 0;
    TInfoLabel* m_hovered = nullptr;
    bool m_enabled = true;
    bool m_watchResize = false;
};

} // namespace orvia

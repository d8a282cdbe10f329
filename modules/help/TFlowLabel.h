#pragma once
// A tile of the flow centre: one business flow by its name, white and
// borderless, light blue with blue text while the mouse is over it; a click
// anywhere on it reports the flow.

#include <QFrame>

class QLabel;

namespace orvia::help {

class TFlowLabel : public QFrame {
    Q_OBJECT
public:
    TFlowLabel(const QString& flowNo, const QString& flowName, const QString& sysNo, int flowType, QWidget* parent);

    QString FlowNo() const { return m_flowNo; }
    QString FlowName() const { return m_flowName; }
    QString SysNo() const { return m_sysNo; }
    int FlowType() const { return m_flowType; }
    // The width the tile asks for: its name's width + 30.
    int NaturalWidth() const;
    static constexpr int TileHeight = 26;

signals:
    void clicked(orvia::help::TFlowLabel* tile);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setHighlighted(bool on);

    QLabel* m_label;
    QString m_flowNo;
    QString m_flowName;
    QString m_sysNo;
    int m_flowType;
};

} // namespace orvia::help

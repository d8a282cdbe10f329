#pragma once
// One picture button of the system picture: a sub-system's name on a drawn
// button face. It keeps the sub-system's number, name and parent system; a
// click or a double click is reported with the button.

#include <QWidget>

#include <functional>

namespace orvia {

class TSubSysLabel : public QWidget {
    Q_OBJECT
public:
    TSubSysLabel(QWidget* parent, const QString& nodeNo, const QString& nodeName, const QString& parentNo);

    const QString& NodeNo() const { return m_nodeNo; }
    const QString& NodeName() const { return m_nodeName; }
    const QString& ParentNo() const { return m_parentNo; }
    // The caption's width and 30 pixels of face around it.
    int NaturalWidth() const;

    std::function<void(TSubSysLabel&)> OnClick;
    std::function<void(TSubSysLabel&)> OnDblClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString m_nodeNo, m_nodeName, m_parentNo;
    bool m_hover = false;
};

} // namespace orvia

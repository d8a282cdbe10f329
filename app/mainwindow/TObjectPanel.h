#pragma once
// One tab of the main window's object tab strip: the caption of an open
// module form in a label; a click makes the form current. A fixed show
// object's tab may stand without a form.

#include <QFrame>
#include <QPointer>

class QLabel;

namespace orvia {

class TObjectPanel : public QFrame {
    Q_OBJECT
public:
    TObjectPanel(QWidget* strip, QWidget* form, const QString& caption);

    QWidget* Form() const { return m_form; }
    QLabel* Label() const { return m_label; }
    int TabObjectNo = 0;
    int TabRow = 1;
    // A tab of a fixed show object stands while its form comes and goes.
    bool IsFixed = false;
    int FixedOrder = -1;
    void SetCurrent(bool current);

signals:
    void clicked(TObjectPanel* tab);
    void contextMenu(TObjectPanel* tab, const QPoint& globalPos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void paintColours(bool hover);
    QPointer<QWidget> m_form;
    QLabel* m_label;
    bool m_current = false;
};

} // namespace orvia

#pragma once
// The clickable path of a system's ancestors above the menu pages: "首页" \
// parent \ system, the last one bold and not clickable, centred in its strip.
// Numbers and names come as paths ("/0/1/12/", "/首页/采购管理/采购订单/").

#include <QWidget>

#include <functional>

class QLabel;

namespace orvia {

class TTitlePath : public QWidget {
    Q_OBJECT
public:
    explicit TTitlePath(QWidget* parent = nullptr);

    void SetPath(const QString& noPath, const QString& namePath);
    // The path labels without the "\" between them, in order.
    QList<QLabel*> Labels() const { return m_labels; }
    // A click on a label names its system's number and name.
    std::function<void(const QString& sysNo, const QString& name)> OnClick;
    int LabelTop = 28;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void arrange();
    QLabel* addLabel(const QString& text, bool bold);

    QList<QLabel*> m_labels;
    QList<QLabel*> m_all;
};

} // namespace orvia

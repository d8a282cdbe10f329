#pragma once
// The small help pop-up of help mode ("TVQHelpShowFm"): while hints are on,
// the help text of what lies under the cursor in a window, shown beside the
// cursor and kept on the screen; it takes no input and goes when the cursor
// leaves the name.

#include <QTimer>
#include <QWidget>

class QTextEdit;

namespace orvia::help {

class TVQHelpShowFm : public QWidget {
    Q_OBJECT
public:
    explicit TVQHelpShowFm(QWidget* parent = nullptr);
    // Shows the text at the cursor (empty hides it).
    void ShowText(const QString& text, const QPoint& cursor);
    QString Text() const;
    QTextEdit* MemoHelp = nullptr;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// Asks for the hint of the window under the cursor every time its timer fires,
// while hints are on (the help list keeps one running).
class THelpHintWatcher : public QObject {
    Q_OBJECT
public:
    explicit THelpHintWatcher(QObject* parent = nullptr);
    // One step: the hint at the point (screen coordinates), shown or hidden.
    void Check(const QPoint& globalPoint);
    TVQHelpShowFm& Popup() { return m_popup; }

private:
    QTimer m_timer;
    TVQHelpShowFm m_popup;
    QString m_shown;
};

} // namespace orvia::help

#pragma once
// Help mode over one window: the window's help list stays open beside it
// while the window's controls (and those of the windows around it, up to the
// main window) cannot be used; the names under the cursor show their help.
// Closing the list gives every control back the state it had; so does
// closing the window while the mode is on, which takes its list with it.

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace orvia {
class TvqRootForm;
}

namespace orvia::help {

class TVQHelpListForm;

class THelpMode : public QObject {
    Q_OBJECT
public:
    // The mode of the form (made once, kept with it).
    static THelpMode& Of(TvqRootForm& form);
    explicit THelpMode(TvqRootForm& form);

    // Opens the form's help list (made once, owned by the form) and disables
    // the controls collected; nothing while the mode is on.
    void Enter();
    // The list's closing: the controls back as they were, then the end notification.
    void Leave();
    bool IsOn() const { return m_on; }
    TVQHelpListForm* List() const { return m_list; }
    // Raised after Leave for a form outside the main window.
    std::function<void()> OnEnd;

    // Whether the mode takes the control out of use: not labels, tab pages
    // and plain panels, which only hold others.
    static bool Disables(const QWidget& control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void collect(QWidget* from, QWidget* skip);

    QPointer<TvqRootForm> m_form;
    QPointer<TVQHelpListForm> m_list;
    // Each control collected with whether it was in use then.
    QList<std::pair<QPointer<QWidget>, bool>> m_controls;
    bool m_on = false;
};

} // namespace orvia::help

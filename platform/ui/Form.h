#pragma once
// The base of every form: shown as a page of the main window's tabs, as a
// window, or modally with a result. Lifecycle hooks run in the usual order:
// FormCreate once before the first show, FormShow on every show,
// FormCloseQuery and FormClose on closing, FormDestroy before the form is
// freed by Release() or a close with caFree.

#include <QPointer>
#include <QTabWidget>
#include <QWidget>

class QEventLoop;

namespace orvia {

class IRights;

enum class TCloseAction { caNone, caHide, caFree, caMinimize };

// The border a form's design gives its window. Forms that draw their own frame
// take its width from it; a new form is sizeable.
enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };

// Modal results; the same numbers as the message-box answers.
inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;
inline constexpr int mrAbort = 3;
inline constexpr int mrRetry = 4;
inline constexpr int mrIgnore = 5;
inline constexpr int mrYes = 6;
inline constexpr int mrNo = 7;

class TForm : public QWidget {
    Q_OBJECT
public:
    explicit TForm(QWidget* parent = nullptr);
    ~TForm() override;

    QString Name() const { return objectName(); }
    QString Caption() const { return windowTitle(); }
    void setCaption(const QString& caption);

    TFormBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TFormBorderStyle style);
    // Sizeable and sizeable tool window: the user may resize the window by its border.
    bool IsSizeable() const;

    // Runs FormCreate once; every Show* calls it first.
    void Initialize();
    bool FirstShow() const { return m_firstShow; }

    void ShowAsPage(QTabWidget* tabs);
    void ShowAsWindow();
    // Runs the form modally and returns its ModalResult (mrCancel when it was
    // closed without one). The form is hidden afterwards, never freed: the
    // caller owns it.
    int ShowModal();
    int ModalResult() const { return m_modalResult; }
    // A non-zero result ends a modal run, unless FormCloseQuery refuses.
    void setModalResult(int result);
    bool isShownAsPage() const { return m_tabs != nullptr; }
    bool isModalRunning() const { return m_loop != nullptr; }

    // Runs FormDestroy (once) and frees the form later.
    void Release();

    // Components of the form.
    QObject* FindComponent(const QString& name) const;
    template <class T> T* component(const QString& name) const { return qobject_cast<T*>(FindComponent(name)); }

    // The update pass of every action list of the form (in place of idle
    // updates): callers run it after a change of state.
    void UpdateActions();

    // Rights: every action list of the form follows them.
    void setRights(const IRights* rights);
    const IRights* rights() const { return m_rights; }

    // Key preview: Enter (on a control whose Tag is 0) and Right arrow move to
    // the next input, Left arrow to the previous one; grids and multi-line
    // editors keep their keys. Off by default; input forms switch it on. Of
    // nested forms the innermost one that previews keys handles them.
    void setKeyPreview(bool on);
    bool keyPreview() const { return m_keyPreview; }

    // Off: closing no longer asks FormCloseQuery (a form that a program pass
    // opened and is done with closes even while it holds input).
    bool CloseQueryEnabled = true;

protected:
    virtual void FormCreate() {}
    virtual void FormShow() {}
    virtual void FormCloseQuery(bool& canClose) {}
    virtual void FormClose(TCloseAction& action) {}
    virtual void FormDestroy() {}
    // After SetBorderStyle changed the style.
    virtual void BorderStyleChanged() {}

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void leavePage();
    static TForm* previewingFormOf(QWidget* target);
    bool handlePreviewKey(QWidget* target, int key);

    bool m_created = false;
    bool m_firstShow = true;
    bool m_destroyed = false;
    bool m_keyPreview = false;
    int m_modalResult = mrNone;
    TFormBorderStyle m_borderStyle = TFormBorderStyle::bsSizeable;
    QEventLoop* m_loop = nullptr;
    QPointer<QTabWidget> m_tabs;
    const IRights* m_rights = nullptr;
};

} // namespace orvia

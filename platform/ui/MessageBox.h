#pragma once
// The program's own modal message box. It takes the conventional MB_* flag
// word (buttons, icon, default button) and answers with the conventional
// button numbers, so callers written against either kind of box read alike.
// Every box goes through one presenter; tests install their own to answer.

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QTextEdit;

namespace orvia {

// Button sets, icons and default buttons of the flag word.
inline constexpr unsigned MB_OK = 0x0;
inline constexpr unsigned MB_OKCANCEL = 0x1;
inline constexpr unsigned MB_ABORTRETRYIGNORE = 0x2;
inline constexpr unsigned MB_YESNOCANCEL = 0x3;
inline constexpr unsigned MB_YESNO = 0x4;
inline constexpr unsigned MB_RETRYCANCEL = 0x5;
inline constexpr unsigned MB_ICONHAND = 0x10;
inline constexpr unsigned MB_ICONERROR = MB_ICONHAND;
inline constexpr unsigned MB_ICONQUESTION = 0x20;
inline constexpr unsigned MB_ICONEXCLAMATION = 0x30;
inline constexpr unsigned MB_ICONWARNING = MB_ICONEXCLAMATION;
inline constexpr unsigned MB_ICONASTERISK = 0x40;
inline constexpr unsigned MB_ICONINFORMATION = MB_ICONASTERISK;
inline constexpr unsigned MB_DEFBUTTON1 = 0x000;
inline constexpr unsigned MB_DEFBUTTON2 = 0x100;
inline constexpr unsigned MB_DEFBUTTON3 = 0x200;

// Results.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Box kinds: 0 own box with icon, 1 the plain system-style box, 2 own box
// without icon. Here 1 is drawn by the same dialog as 0.
enum class MessageBoxKind { Own = 0, System = 1, OwnWithoutIcon = 2 };

struct MessageRequest {
    QWidget* owner = nullptr;
    QString text;
    QString caption;
    unsigned flags = MB_OK;
    MessageBoxKind kind = MessageBoxKind::Own;
    QString buttonCaptions; // comma text; empty keeps the standard captions
};

// The dialog itself: nine buttons laid out left to right in a fixed order,
// shown by the button set of the flags.
class MessageBoxDialog : public QDialog {
    Q_OBJECT
public:
    explicit MessageBoxDialog(QWidget* parent = nullptr);

    // Call in this order before exec(): captions, text, caption, style.
    void setButtonCaptions(const QString& commaText) { m_buttonCaptions = commaText; }
    void SetText(const QString& text);
    void SetCaption(const QString& caption);
    void SetStyle(unsigned flags);
    void setIconHidden(bool hidden);

    unsigned Style() const { return m_style; }
    // The style as eight upper-case hexadecimal digits.
    QString styleDigits() const;
    QList<QPushButton*> visibleButtons() const;
    QPushButton* button(const char* name) const;

    static constexpr int MinWidth = 320;
    static constexpr int MinHeight = 170;
    static constexpr int MaxLines = 20;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    bool mayCloseWithCancel() const;
    void applyButtons();
    void applyIcon();
    void focusDefaultButton();

    unsigned m_style = 0;
    QString m_text;
    QString m_caption;
    QString m_buttonCaptions;
    QList<QPushButton*> m_buttons; // layout order
    QLabel* m_icon = nullptr;
    QTextEdit* m_message = nullptr;
};

// Shows boxes. The default presenter runs a MessageBoxDialog modally.
class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;
    virtual int present(const MessageRequest& request) = 0;
};

// The presenter every box goes through (never null).
MessagePresenter& messagePresenter();
// True while a ScopedMessagePresenter stands in for the dialogs: windows that
// ask like a box (the after-save window) then ask the presenter instead.
bool messagePresenterReplaced();
// Replaces the presenter until the returned guard is destroyed.
class ScopedMessagePresenter {
public:
    explicit ScopedMessagePresenter(MessagePresenter* presenter);
    ~ScopedMessagePresenter();
    ScopedMessagePresenter(const ScopedMessagePresenter&) = delete;
    ScopedMessagePresenter& operator=(const ScopedMessagePresenter&) = delete;

private:
    MessagePresenter* m_previous;
};

// A presenter for tests: records every request and answers from a queue
// (or with `fallback` when the queue is empty).
class RecordingMessagePresenter : public MessagePresenter {
public:
    int present(const MessageRequest& request) override;
    QList<MessageRequest> requests;
    QList<int> answers;
    int fallback = IDOK;
};

// Shows one box and returns the pressed button's number.
int messageBox(QWidget* owner, const QString& text, const QString& caption, unsigned flags = MB_OK,
               MessageBoxKind kind = MessageBoxKind::Own, const QString& buttonCaptions = {});

// The standard captions.
QString captionHint();  // "提示"
QString captionError(); // "错误"

} // namespace orvia

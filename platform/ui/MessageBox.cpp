/*
 * Asks the operator a question in a modal dialog and returns the number of the button that
 * answered it. messageBox() packs its arguments into a MessageRequest and hands it to the current
 * presenter, one shared pointer that starts at the dialog presenter and that a
 * ScopedMessagePresenter swaps for its own lifetime. The dialog presenter builds a fresh
 * MessageBoxDialog for a request, and the hexadecimal digits of the flag word choose its buttons,
 * icon and default button. Custom captions must be set before the style, because SetStyle puts
 * them on the buttons; size and focus are settled only when the box is shown.
 */
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>

namespace orvia {

namespace {

// The constructor creates m_buttons in table order, so index i means the same button in both.
// applyButtons relies on this when it restores captions.
struct ButtonSpec {
    const char* name;
    const char16_t* caption;
    int result; // 0: none, -1: closes the box
};

// Left-to-right order of layout and of default-button counting.
constexpr ButtonSpec kButtons[] = {
    {"btnYes", u"是", IDYES},         {"btnNo", u"否", IDNO},
    {"btnAbort", u"终止", IDABORT},   {"btnRetry", u"重试", IDRETRY},
    {"btnIgnore", u"忽略", IDIGNORE}, {"btnContinue", u"继续", 0},
    {"btnOK", u"确定", IDOK},         {"btnCancel", u"取消", IDCANCEL},
    {"btnClose", u"关闭", -1},
};

// The names must match those in kButtons, since applyButtons compares them with object names. A
// digit above 5 shows no button at all; mayCloseWithCancel then still lets the box be closed.
QStringList buttonsOfSet(int digit)
{
    switch (digit) {
    case 0: return {"btnOK"};
    case 1: return {"btnOK", "btnCancel"};
    case 2: return {"btnAbort", "btnRetry", "btnIgnore"};
    case 3: return {"btnYes", "btnNo", "btnCancel"};
    case 4: return {"btnYes", "btnNo"};
    case 5: return {"btnRetry", "btnCancel"};
    default: return {};
    }
}

// Digit 0 holds the button set, 1 the icon and 2 the default button. For 0x124 they are 4, 2 and
// 1: a Yes/No box with the question icon and No as default.
int hexDigit(unsigned flags, int fromRight) { return int((flags >> (4 * fromRight)) & 0xF); }

class DialogPresenter : public MessagePresenter {
public:
    int present(const MessageRequest& request) override
    {
        MessageBoxDialog box(request.owner);
        box.setButtonCaptions(request.buttonCaptions);
        box.SetText(request.text);
        box.SetCaption(request.caption);
        box.SetStyle(request.flags);
        if (request.kind == MessageBoxKind::OwnWithoutIcon)
            box.setIconHidden(true);
        // Blocks until a button, Escape or the window's close command calls done(); the number
        // given to done() is what exec() returns.
        return box.exec();
    }
};

MessagePresenter* defaultPresenter()
{
    static DialogPresenter dialogPresenter;
    return &dialogPresenter;
}

// Returns the pointer by reference so that ScopedMessagePresenter can both read and replace it. It
// stays outside the header, which leaves the guard as the way to change it.
MessagePresenter*& currentPresenter()
{
    static MessagePresenter* current = defaultPresenter();
    return current;
}

} // namespace

MessageBoxDialog::MessageBoxDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("VQMessageBoxForm");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFocusPolicy(Qt::StrongFocus);
    setStyleSheet("QDialog#VQMessageBoxForm { background: white; }");

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(20, 10, 20, 0);
    root->setSpacing(0);

    m_icon = new QLabel(this);
    m_icon->setObjectName("imgIcon");
    m_icon->setFixedSize(28, 28);
    m_icon->setScaledContents(true);
    auto* iconRow = new QHBoxLayout;
    iconRow->addStretch();
    iconRow->addWidget(m_icon);
    iconRow->addStretch();
    root->addLayout(iconRow);
    root->addSpacing(10);

    m_message = new QTextEdit(this);
    m_message->setObjectName("redtMessage");
    m_message->setReadOnly(true);
    m_message->setFrameShape(QFrame::NoFrame);
    // A disabled edit takes neither focus nor clicks, so the keyboard stays with the buttons. The
    // style sheet below keeps its text black instead of greyed, and showEvent enables it again
    // when the text must scroll.
    m_message->setEnabled(false);
    m_message->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_message->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_message->setStyleSheet("QTextEdit { background: white; color: black; }");
    root->addWidget(m_message, 1);
    root->addSpacing(22);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(0, 2, 0, 13);
    buttonRow->setSpacing(10);
    buttonRow->addStretch();
    for (const auto& button : kButtons) {
        auto* b = new QPushButton(QString::fromUtf16(button.caption), this);
        b->setObjectName(button.name);
        b->setMinimumSize(68, 22);
        b->setAutoDefault(true);
        b->hide();
        const int result = button.result;
        // A positive result ends the box with that number, a negative one counts as Cancel, and 0
        // leaves the box open.
        connect(b, &QPushButton::clicked, this, [this, result] {
            if (result > 0)
                done(result);
            else if (result < 0)
                done(IDCANCEL);
        });
        buttonRow->addWidget(b);
        m_buttons.append(b);
    }
    buttonRow->addStretch();
    root->addLayout(buttonRow);
}

QPushButton* MessageBoxDialog::button(const char* name) const
{
    for (auto* b : m_buttons)
        if (b->objectName() == QLatin1String(name))
            return b;
    return nullptr;
}

// Tests isHidden() and not isVisible(), because a child of a dialog that is not on screen yet is
// not visible even after show(), and captions are assigned before the box appears.
QList<QPushButton*> MessageBoxDialog::visibleButtons() const
{
    QList<QPushButton*> out;
    for (auto* b : m_buttons)
        if (!b->isHidden())
            out.append(b);
    return out;
}

QString MessageBoxDialog::styleDigits() const
{
    return QStringLiteral("%1").arg(m_style, 8, 16, QLatin1Char('0')).toUpper();
}

void MessageBoxDialog::SetText(const QString& text)
{
    // Messages break their lines with "\n", "\r\n", "\n\r" or "\r"; each pair is
    // one break, so the box is sized for the lines the operator reads.
    m_text = text;
    // The pairs have to go before the lone "\r": otherwise "a\r\nb" would become "a\n\nb" and be
    // measured as three lines instead of two.
    m_text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    m_text.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    m_text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m_message->setPlainText(m_text);
}

void MessageBoxDialog::SetCaption(const QString& caption)
{
    m_caption = caption;
    setWindowTitle(caption);
}

void MessageBoxDialog::SetStyle(unsigned flags)
{
    m_style = flags;
    applyButtons();
    applyIcon();
}

void MessageBoxDialog::setIconHidden(bool hidden) { m_icon->setVisible(!hidden); }

// Starts from all buttons hidden and none default, so that nothing of an earlier style survives.
// The default button itself is chosen later, in showEvent.
void MessageBoxDialog::applyButtons()
{
    for (auto* b : m_buttons) {
        b->hide();
        b->setDefault(false);
    }
    const QStringList shown = buttonsOfSet(hexDigit(m_style, 0));
    for (auto* b : m_buttons)
        if (shown.contains(b->objectName()))
            b->show();
    // Restore the standard captions first: a box may be restyled.
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setText(QString::fromUtf16(kButtons[i].caption));
    // Captions go to the shown buttons from left to right, not to fixed buttons. With set 3 and
    // "A,B", Yes reads A, No reads B and Cancel keeps its standard caption; surplus captions are
    // dropped.
    if (!m_buttonCaptions.isEmpty()) {
        const QStringList captions = m_buttonCaptions.split(QLatin1Char(','));
        const auto visible = visibleButtons();
        for (int i = 0; i < visible.size() && i < captions.size(); ++i)
            visible[i]->setText(captions[i]);
    }
}

// Digits other than 1, 2 and 3 fall back to the information icon, so flags without any icon bit
// show it too.
void MessageBoxDialog::applyIcon()
{
    QStyle::StandardPixmap pixmap = QStyle::SP_MessageBoxInformation;
    switch (hexDigit(m_style, 1)) {
    case 1: pixmap = QStyle::SP_MessageBoxCritical; break;
    case 2: pixmap = QStyle::SP_MessageBoxQuestion; break;
    case 3: pixmap = QStyle::SP_MessageBoxWarning; break;
    default: break;
    }
    m_icon->setPixmap(style()->standardIcon(pixmap).pixmap(28, 28));
}

// The index counts shown buttons only: 0x100 on an OK/Cancel box picks Cancel. An index past the
// last one, such as 0x200 on two buttons, puts the focus on the dialog itself.
void MessageBoxDialog::focusDefaultButton()
{
    const auto visible = visibleButtons();
    const int index = hexDigit(m_style, 2);
    if (index < visible.size()) {
        visible[index]->setDefault(true);
        visible[index]->setFocus(Qt::OtherFocusReason);
    } else {
        setFocus(Qt::OtherFocusReason);
    }
}

void MessageBoxDialog::showEvent(QShowEvent* event)
{
    // Width: the widest line plus margins, at least MinWidth; height: up to
    // MaxLines lines, scrolling beyond.
    const QFontMetrics fm(m_message->font());
    const QStringList lines = m_text.split(QLatin1Char('\n'));
    int widest = 0;
    for (const auto& line : lines)
        widest = std::max(widest, fm.horizontalAdvance(line));
    const int lineHeight = fm.height() + 5;
    const int shownLines = std::min<int>(int(lines.size()), MaxLines);
    // Only the first MaxLines lines fit, so the edit gets a scroll bar and is enabled, as a
    // disabled one could not be scrolled.
    if (lines.size() > MaxLines) {
        m_message->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m_message->setEnabled(true);
    }
    // With a font height of 15, three lines give 20 * 3 + 8 = 68 pixels. An empty text still
    // splits into one line. This must precede sizeHint(), which takes the new limits into account.
    m_message->setFixedHeight(lineHeight * shownLines + 8);
    m_message->setMinimumWidth(widest + 20);
    const QSize hint = sizeHint();
    resize(std::max(hint.width(), MinWidth), std::max(hint.height(), MinHeight));
    QDialog::showEvent(event);
    focusDefaultButton();
}

bool MessageBoxDialog::mayCloseWithCancel() const
{
    // Escape and the window's close command end the box with Cancel when the
    // box offers Cancel or no other answer than OK, and when it shows no
    // button at all (it could not be closed otherwise).
    return !button("btnCancel")->isHidden() || hexDigit(m_style, 0) == 0 || visibleButtons().isEmpty();
}

// When none of the three cases applies, as for Abort/Retry/Ignore, Escape does nothing and the
// operator must press a button.
void MessageBoxDialog::reject()
{
    // Escape presses the visible Cancel button, else the visible No button.
    if (!button("btnCancel")->isHidden())
        done(IDCANCEL);
    else if (!button("btnNo")->isHidden())
        done(IDNO);
    else if (mayCloseWithCancel())
        done(IDCANCEL);
}

// The base class turns an accepted close into reject(), which then supplies the result. A Yes/No
// box refuses the close command here, although Escape answers it with No.
void MessageBoxDialog::closeEvent(QCloseEvent* event)
{
    if (!mayCloseWithCancel()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

MessagePresenter& messagePresenter() { return *currentPresenter(); }

bool messagePresenterReplaced() { return currentPresenter() != defaultPresenter(); }

// The guard does not own the presenter, which must be non-null and outlive it. Nested guards must
// end in reverse order of creation, since each puts back the pointer it found.
ScopedMessagePresenter::ScopedMessagePresenter(MessagePresenter* presenter) : m_previous(currentPresenter())
{
    currentPresenter() = presenter;
}

ScopedMessagePresenter::~ScopedMessagePresenter() { currentPresenter() = m_previous; }

// Answers are used up from the front, so tests queue them in the order the boxes will appear. The
// copied request holds the owner as a plain pointer and does not keep it alive.
int RecordingMessagePresenter::present(const MessageRequest& request)
{
    requests.append(request);
    return answers.isEmpty() ? fallback : answers.takeFirst();
}

int messageBox(QWidget* owner, const QString& text, const QString& caption, unsigned flags, MessageBoxKind kind,
               const QString& buttonCaptions)
{
    MessageRequest request;
    request.owner = owner;
    request.text = text;
    request.caption = caption;
    request.flags = flags;
    request.kind = kind;
    request.buttonCaptions = buttonCaptions;
    return messagePresenter().present(request);
}

QString captionHint() { return QStringLiteral("提示"); }
QString captionError() { return QStringLiteral("错误"); }

} // namespace orvia

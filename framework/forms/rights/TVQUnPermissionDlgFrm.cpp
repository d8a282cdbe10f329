/*
 * Shows a message in a fixed-size dialog whose layout is computed from the text, and records which
 * button ended it. Title, message and flags are stored by their setters; the message has to be set
 * before the form is shown, because showing it measures the stored text. Creation decides whether
 * the application button is offered, and the layout later reads that state to place the buttons.
 * The action buttons store a choice and end with mrOk, while the exit button ends with mrCancel
 * and leaves the choice cleared on showing.
 */
#include "framework/forms/rights/TVQUnPermissionDlgFrm.h"

#include "framework/data/datamodules/DataInterface.h"
#include "platform/ui/TitlePanel.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

namespace orvia {

namespace {

// The four heights are the fixed bands, together 107 pixels; the message area gets whatever height
// is left.
constexpr int TopHeight = 10, IconHeight = 38, BottomHeight = 22, ButtonHeight = 37, SideWidth = 20;
constexpr int ButtonWidth = 75, ButtonGap = 10, IconGap = 15;

QWidget* whitePanel(QWidget* parent, const char* name)
{
    auto* p = new QWidget(parent);
    p->setObjectName(QString::fromLatin1(name));
    // A plain child widget does not paint its palette's window colour unless it is told to fill
    // its background.
    p->setAutoFillBackground(true);
    QPalette pal = p->palette();
    pal.setColor(QPalette::Window, Qt::white);
    p->setPalette(pal);
    return p;
}

} // namespace

TVQUnPermissionDlgFrm::TVQUnPermissionDlgFrm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("VQUnPermissionDlgFrm"));
    // With customised hints the title bar carries only what is listed, so it has no close button.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    // A starting size only; arrange replaces it when the form is shown.
    resize(372, 174);
    pnlDisplayTop = whitePanel(this, "pnlDisplayTop");
    pnlIcon = whitePanel(this, "pnlIcon");
    imgIcon = new QLabel(pnlIcon);
    imgIcon->setObjectName(QStringLiteral("imgIcon"));
    imgIcon->setFixedSize(28, 28);
    imgIcon->hide();
    imgHintInfo = new QLabel(pnlIcon);
    imgHintInfo->setObjectName(QStringLiteral("imgHintInfo"));
    imgHintInfo->setFixedSize(75, 16);
    imgHintInfo->hide();
    pnlDisplayLeft = whitePanel(this, "pnlDisplayLeft");
    pnlDisplayRight = whitePanel(this, "pnlDisplayRight");
    pnlDisplayInfo = whitePanel(this, "pnlDisplayInfo");
    redtMessage = new QTextEdit(pnlDisplayInfo);
    redtMessage->setObjectName(QStringLiteral("redtMessage"));
    redtMessage->setFrameShape(QFrame::NoFrame);
    redtMessage->setReadOnly(true);
    // Starts disabled; arrange enables it when the text is long enough to need scrolling.
    redtMessage->setEnabled(false);
    redtMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    redtMessage->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    redtMessage->setLineWrapMode(QTextEdit::NoWrap);
    pnlDisplayBottom = whitePanel(this, "pnlDisplayBottom");
    panButton = whitePanel(this, "panButton");
    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, panButton);
        b->setObjectName(QString::fromLatin1(name));
        // The size is final here: arrange moves the buttons but does not resize them.
        b->resize(ButtonWidth, 23);
        return b;
    };
    btnQueryPermission = button("btnQueryPermission", QStringLiteral("查看权限"));
    btnQueryPermission->hide(); // nothing in the program offers it
    btnPopeApply = button("btnPopeApply", QStringLiteral("权限申请"));
    btnClose = button("btnClose", QStringLiteral("退出"));
    connect(btnQueryPermission, &QPushButton::clicked, this, [this] { choose(QueryPermission); });
    connect(btnPopeApply, &QPushButton::clicked, this, [this] { choose(PopeApply); });
    connect(btnClose, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

void TVQUnPermissionDlgFrm::FormCreate()
{
    TvqRootForm::FormCreate();
    m_flagsText = QStringLiteral("00000000");
    // A switch that cannot be read offers no application.
    try {
        m_applyAllowed = IsApplyPopeOn();
    } catch (const std::exception&) {
        m_applyAllowed = false;
    }
    btnPopeApply->setVisible(m_applyAllowed);
}

void TVQUnPermissionDlgFrm::SetTitle(const QString& text)
{
    m_title = text;
    // The window's own title stays blank and the text goes to the title panel; without a panel it
    // is only kept in m_title.
    setWindowTitle(QString());
    if (TTitlePanel* title = TitlePanel()) title->SetTitleText(text);
}

void TVQUnPermissionDlgFrm::SetMessage(const QString& text)
{
    m_message = text;
    redtMessage->setPlainText(text);
}

void TVQUnPermissionDlgFrm::SetFlags(int flags)
{
    m_flags = flags;
    // Eight hexadecimal digits, padded with zeros; the cast to uint keeps a negative value within
    // eight. The icon is chosen by the second digit from the right, at index 6: flags 0x34 give
    // "00000034", the digit '3' and the warning icon. A digit other than 1, 2 or 3 gives the
    // information icon.
    m_flagsText = QStringLiteral("%1").arg(uint(flags), 8, 16, QLatin1Char('0')).toUpper();
    switch (m_flagsText.at(6).toLatin1()) {
    case '1': m_iconName = QStringLiteral("DLG_ICONERROR"); break;
    case '2': m_iconName = QStringLiteral("DLG_ICONQUESTION"); break;
    case '3': m_iconName = QStringLiteral("DLG_ICONWARNING"); break;
    default: m_iconName = QStringLiteral("DLG_ICONINFORMATION"); break;
    }
}

void TVQUnPermissionDlgFrm::FormShow()
{
    TvqRootForm::FormShow();
    // Cleared on each showing, so a form shown again does not report the choice made last time.
    m_choice = NoChoice;
    arrange();
    if (btnQueryPermission->isVisible() && btnQueryPermission->isEnabled()) btnQueryPermission->setFocus();
}

void TVQUnPermissionDlgFrm::choose(int choice)
{
    // Stored before the modal result is set, so it is in place when the dialog ends.
    m_choice = choice;
    setModalResult(mrOk);
}

// Sizes the dialog to the message, then stacks the bands from top to bottom. Lines are not
// wrapped, so the widest line sets the width and the number of lines sets the height. An empty
// message still counts as one line.
void TVQUnPermissionDlgFrm::arrange()
{
    const QFontMetrics metrics(redtMessage->font());
    const QStringList lines = m_message.split(u'\n');
    int widest = 0;
    for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
    int left = SideWidth, right = SideWidth;
    const int content = left + right + widest + 20;
    if (content < MinWidth) {
        // Spare width is split between the side panels, which keeps the text centred. When the
        // spare is odd, the lost pixel goes to the message panel, whose width is the remainder.
        left += (MinWidth - content) / 2;
        right += (MinWidth - content) / 2;
    }
    const int width = std::max(MinWidth, content);
    const int lineHeight = metrics.height() + 5;
    const bool scrolls = lines.size() > MaxShownLines;
    const int textHeight = int(scrolls ? MaxShownLines : lines.size()) * lineHeight;
    redtMessage->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // A disabled text box could not be scrolled by the user, so it is enabled exactly when lines
    // are cut off.
    redtMessage->setEnabled(scrolls);
    // Three lines of 20 pixels give 129 + 60 = 189, unless MinHeight is larger. The message area
    // is then 189 - 107 = 82, the text plus the 22 spare pixels.
    const int height = std::max(MinHeight, TopHeight + BottomHeight + ButtonHeight + IconHeight + textHeight + 22);
    setFixedSize(width, height);

    int y = 0;
    pnlDisplayTop->setGeometry(0, y, width, TopHeight);
    y += TopHeight;
    pnlIcon->setGeometry(0, y, width, IconHeight);
    y += IconHeight;
    const int messageHeight = height - TopHeight - IconHeight - BottomHeight - ButtonHeight;
    pnlDisplayLeft->setGeometry(0, y, left, messageHeight);
    pnlDisplayRight->setGeometry(width - right, y, right, messageHeight);
    pnlDisplayInfo->setGeometry(left, y, width - left - right, messageHeight);
    redtMessage->setGeometry(0, 0, width - left - right, messageHeight);
    y += messageHeight;
    pnlDisplayBottom->setGeometry(0, y, width, BottomHeight);
    y += BottomHeight;
    panButton->setGeometry(0, y, width, ButtonHeight);

    // The icon and the hint picture centred as a group.
    const int hintLeft = (width + imgIcon->width() + imgHintInfo->width() + IconGap) / 2 - imgHintInfo->width();
    // At a width of 372 hintLeft is 490 / 2 - 75 = 170 and the icon starts at 127. The group ends
    // at 245, leaving 127 pixels on both sides.
    imgHintInfo->move(hintLeft, (IconHeight - imgHintInfo->height()) / 2);
    imgIcon->move(hintLeft - IconGap - imgIcon->width(), (IconHeight - imgIcon->height()) / 2);

    // The shown buttons centred as a group, from the right.
    int group = btnClose->width() + ButtonGap;
    // isHidden asks for the button's own state, which holds even before the window is on screen,
    // when isVisible would still be false.
    if (!btnPopeApply->isHidden()) group += btnPopeApply->width();
    int edge = (width + group) / 2;
    // Placed from right to left. At a width of 372 with two buttons the group is 160 and the edge
    // 266: exit takes 191 to 266 and the application button 106 to 181. A hidden button is skipped
    // and leaves no gap.
    for (QPushButton* b : {btnClose, btnPopeApply, btnQueryPermission}) {
        if (b->isHidden()) continue;
        b->move(edge - b->width(), (ButtonHeight - b->height()) / 2);
        edge = b->x() - ButtonGap;
    }
}

} // namespace orvia

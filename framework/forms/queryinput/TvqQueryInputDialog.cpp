#include "framework/forms/queryinput/TvqQueryInputDialog.h"

#include "platform/ui/Action.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace orvia {

namespace {

bool isSeparator(const QWidget* w) { return w->property("separator").toBool(); }

} // namespace

TvqQueryInputDialog::TvqQueryInputDialog(QWidget* parent) : TvqBaseCustDialog(parent)
{
    setObjectName(QStringLiteral("vqQueryInputDialog"));
    setWindowTitle(QStringLiteral("编辑窗"));
    resize(465, 480);
    auto* outer = static_cast<QVBoxLayout*>(layout());

    CoolBar = new QFrame(this);
    CoolBar->setObjectName(QStringLiteral("CoolBar"));
    auto* coolRow = new QHBoxLayout(CoolBar);
    coolRow->setContentsMargins(0, 0, 0, 0);
    ToolBar = new QToolBar(CoolBar);
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    ToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    coolRow->addWidget(ToolBar);
    auto button = [this](const char* name) {
        auto* b = new TToolButton(ToolBar);
        b->setObjectName(QString::fromLatin1(name));
        ToolBar->addWidget(b);
        m_bar << b;
        return b;
    };
    auto separator = [this](const char* name) {
        auto* s = new QFrame(ToolBar);
        s->setObjectName(QString::fromLatin1(name));
        s->setFrameShape(QFrame::VLine);
        s->setProperty("separator", true);
        ToolBar->addWidget(s);
        m_bar << s;
    };
    ToolButtonNew = button("ToolButtonNew");
    ToolButtonNew->setPopupMode(QToolButton::MenuButtonPopup);
    ToolButtonEdit = button("ToolButtonEdit");
    ToolButtonDelete = button("ToolButtonDelete");
    ToolButtonPost = button("ToolButtonPost");
    ToolButtonCancel = button("ToolButtonCancel");
    separator("ToolButton8");
    tbPrinter = button("tbPrinter");
    separator("ToolButton9");
    tbExamine = button("tbExamine");
    separator("ToolButton1");
    tbViewBackForm = button("tbViewBackForm");
    ToolButtonMemo = button("ToolButtonMemo");
    separator("ToolButton2");
    ToolButtonactViewCol = button("ToolButtonactViewCol");
    ToolButtonSetRowHeight = button("ToolButtonSetRowHeight");
    ToolButtonHint = button("ToolButtonHint");
    BaseToolButton = button("BaseToolButton");
    ToolButtonClose = button("ToolButtonClose");

    panTitle = new QFrame(this);
    panTitle->setObjectName(QStringLiteral("panTitle"));
    panTitle->setFocusPolicy(Qt::StrongFocus);
    auto* titleRow = new QHBoxLayout(panTitle);
    titleRow->setContentsMargins(8, 2, 8, 2);
    CheckPanel = new QFrame(panTitle);
    CheckPanel->setObjectName(QStringLiteral("CheckPanel"));
    CheckPanel->hide();
    titleRow->addWidget(CheckPanel);
    titleRow->addStretch(1);
    // The continuous-input and copy boxes sit on the title bar, not beside the buttons.
    ContinueBox->setParent(panTitle);
    ContCopyAppend->setParent(panTitle);
    titleRow->addWidget(ContinueBox);
    titleRow->addWidget(ContCopyAppend);
    outer->insertWidget(0, CoolBar);
    outer->insertWidget(1, panTitle);

    InputArea = new QWidget(ClientArea());
    InputArea->setObjectName(QStringLiteral("panInputArea"));
    auto* input = new QVBoxLayout(InputArea);
    input->setContentsMargins(0, 0, 0, 0);
    input->setSpacing(0);
    ClientArea()->layout()->addWidget(InputArea);

    PanelBom = new QFrame(this);
    PanelBom->setObjectName(QStringLiteral("PanelBom"));
    PanelBom->setFixedHeight(25);
    auto* bottomRow = new QHBoxLayout(PanelBom);
    bottomRow->setContentsMargins(4, 1, 7, 1);
    bottomRow->addStretch(1);
    // 确定 and 取消 move onto the bottom bar.
    btnYes->setParent(PanelBom);
    btnCancel()->setParent(PanelBom);
    bottomRow->addWidget(btnYes);
    bottomRow->addWidget(btnCancel());
    btnYes->hide();
    btnCancel()->hide();
    outer->addWidget(PanelBom);
}

void TvqQueryInputDialog::FormShow()
{
    TvqBaseCustDialog::FormShow();
    ClosePending = true;
    panButton()->hide();
    PanelShow->hide();
    TidySeparators();
    // Every visible tool button fits.
    if (const int needed = ToolButtonsWidth(); width() < needed) resize(needed, height());
}

void TvqQueryInputDialog::TidySeparators()
{
    bool buttonSince = false;
    for (QWidget* w : m_bar) {
        if (!isSeparator(w)) {
            if (!w->isHidden()) buttonSince = true;
            continue;
        }
        w->setVisible(buttonSince);
        buttonSince = false;
    }
}

int TvqQueryInputDialog::ToolButtonsWidth() const
{
    int sum = 0;
    for (QWidget* w : m_bar)
        if (auto* b = qobject_cast<TToolButton*>(w); b && !b->isHidden() && b->action()) sum += b->sizeHint().width();
    return sum + 20;
}

void TvqQueryInputDialog::FormCloseQuery(bool& canClose)
{
    TvqBaseCustDialog::FormCloseQuery(canClose);
    // Nothing is being entered while 确定 is off: closing is always allowed then.
    if (!canClose)
        if (YesAction && !YesAction->isEnabled()) canClose = true;
    ClosePending = !canClose;
}

} // namespace orvia

/*
 * Builds the pop-up frame around a form's borrowed input panels: a row of tool buttons, a title
 * bar, the empty input area and a bottom bar with the confirm and cancel buttons. The owner binds
 * actions to the buttons and fills InputArea before the window shows; FormShow then sets the
 * pictures, tidies the separators and widens the window to fit. All of this walks m_bar, which
 * holds buttons and separators in their order on screen. ClosePending is set on show and again by
 * each close query, and tells the owner whether the window is still wanted.
 */
#include "framework/forms/queryinput/TvqQueryInputDialog.h"

#include "framework/forms/queryinput/TQueryInputImages.h"

#include "platform/ui/Action.h"

#include <algorithm>

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia {

namespace {

// A widget without the property gives an invalid variant, which reads as false, so the tool
// buttons need no mark of their own.
bool isSeparator(const QWidget* w) { return w->property("separator").toBool(); }

} // namespace

TvqQueryInputDialog::TvqQueryInputDialog(QWidget* parent) : TvqBaseCustDialog(parent)
{
    setObjectName(QStringLiteral("vqQueryInputDialog"));
    setWindowTitle(QStringLiteral("编辑窗"));
    resize(465, 480);
    // The cast relies on the base dialog having given itself a vertical box layout; the bars below
    // are inserted into it by position.
    auto* outer = static_cast<QVBoxLayout*>(layout());

    CoolBar = new QFrame(this);
    CoolBar->setObjectName(QStringLiteral("CoolBar"));
    auto* coolRow = new QHBoxLayout(CoolBar);
    coolRow->setContentsMargins(0, 0, 0, 0);
    // A plain row, not a tool bar: the owner shows and hides single buttons
    // and separators, and a tool bar would show them again by their actions.
    ToolBar = new QFrame(CoolBar);
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    auto* buttons = new QHBoxLayout(ToolBar);
    buttons->setContentsMargins(2, 0, 2, 0);
    buttons->setSpacing(0);
    coolRow->addWidget(ToolBar);
    coolRow->addStretch(1);
    // Creation order is the order in m_bar and on screen, and TidySeparators depends on it. A new
    // button therefore has to be made at the place where it is to stand.
    auto button = [this, buttons](const char* name) {
        auto* b = new TToolButton(ToolBar);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setIconSize(QSize(16, 16));
        b->setAutoRaise(true);
        b->setFixedHeight(23);
        buttons->addWidget(b);
        m_bar << b;
        return b;
    };
    auto separator = [this, buttons](const char* name) {
        auto* s = new QFrame(ToolBar);
        s->setObjectName(QString::fromLatin1(name));
        s->setFrameShape(QFrame::VLine);
        s->setProperty("separator", true);
        buttons->addWidget(s);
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
    // Positions 0 and 1 put the two bars above everything the base dialog has already laid out.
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
    auto* bottomRow = m_bottomRow = new QHBoxLayout(PanelBom);
    bottomRow->setContentsMargins(4, 1, 7, 1);
    // The stretch in front pushes the buttons to the right end. AddBottomButton later adds a
    // second one behind them, which centres the group.
    bottomRow->addStretch(1);
    // 确定 and 取消 move onto the bottom bar.
    btnYes->setParent(PanelBom);
    btnCancel()->setParent(PanelBom);
    bottomRow->addWidget(btnYes);
    bottomRow->addWidget(btnCancel());
    // Both buttons start hidden, since a dialog without bound actions has nothing to confirm. The
    // owner shows them once it has set YesAction and CancelAction.
    btnYes->hide();
    btnCancel()->hide();
    outer->addWidget(PanelBom);
}

QPushButton* TvqQueryInputDialog::AddBottomButton(TAction* action, const QString& name, const QString& caption)
{
    // The closing stretch is added with the first extra button only. A second one would push the
    // group off the middle, and the insert position below counts on exactly one stretch at the
    // end.
    if (!m_bottomCentred) {
        m_bottomRow->addStretch(1);
        m_bottomRow->setSpacing(10);
        m_bottomCentred = true;
    }
    auto* button = new QPushButton(caption, PanelBom);
    button->setObjectName(name);
    // Buttons are at least 75 pixels wide and grow with their caption: a size hint of 60 gives 75,
    // one of 92 gives 92.
    button->setFixedSize(std::max(75, button->sizeHint().width()), 23);
    // Before the stretch that closes the row.
    m_bottomRow->insertWidget(m_bottomRow->count() - 1, button);
    // The state is copied once now, because the changed signal reports later changes only. Both
    // connections have the button and the action as their two ends, so they end when either is
    // destroyed.
    button->setEnabled(action->isEnabled());
    connect(button, &QPushButton::clicked, action, [action] { action->Execute(); });
    connect(action, &QAction::changed, button, [action, button] { button->setEnabled(action->isEnabled()); });
    return button;
}

void TvqQueryInputDialog::FormShow()
{
    TvqBaseCustDialog::FormShow();
    // From here on the window counts as wanted. If its owner hides and shows again, the owner
    // brings the dialog back as long as this stays set.
    ClosePending = true;
    panButton()->hide();
    PanelShow->hide();
    // The buttons' pictures, set while the bar is hidden.
    ToolBar->hide();
    const TImageList pictures = TQueryInputImages::MakeDialog(*style());
    using P = TQueryInputImages;
    // The buttons and their picture numbers are paired in one table; the int casts give the pairs
    // one type, which the braced list needs. A button left out of the table gets no picture here.
    for (const auto& [button, index] :
         {std::pair{tbExamine, int(P::Examine)}, std::pair{tbPrinter, int(P::Printer)}, std::pair{tbViewBackForm, int(P::ViewBack)},
          std::pair{ToolButtonactViewCol, int(P::ViewColumns)}, std::pair{ToolButtonCancel, int(P::Cancel)},
          std::pair{ToolButtonClose, int(P::Close)}, std::pair{ToolButtonDelete, int(P::Delete)}, std::pair{ToolButtonEdit, int(P::Edit)},
          std::pair{ToolButtonHint, int(P::Hint)}, std::pair{ToolButtonMemo, int(P::Memo)}, std::pair{ToolButtonNew, int(P::New)},
          std::pair{ToolButtonPost, int(P::Post)}})
        pictures.ApplyTo(*button, index, true);
    ToolBar->show();
    TidySeparators();
    // Every visible tool button fits.
    if (const int needed = ToolButtonsWidth(); width() < needed) resize(needed, height());
}

// Walks the bar from left to right with one flag. With New visible, Edit hidden, a separator,
// Printer hidden and a second separator, the first separator shows because of New, and the second
// is hidden because nothing visible stands between the two.
void TvqQueryInputDialog::TidySeparators()
{
    bool buttonSince = false;
    for (QWidget* w : m_bar) {
        if (!isSeparator(w)) {
            // isHidden tells whether the button itself was hidden, while isVisible would also be
            // false as long as the bar or the dialog is not on screen, and all separators would
            // vanish.
            if (!w->isHidden()) buttonSince = true;
            continue;
        }
        w->setVisible(buttonSince && !w->property("withheld").toBool());
        buttonSince = false;
    }
}

// Buttons without an action are left out even when they show. Three counted buttons of 60 pixels
// each give 180 + 20 = 200.
int TvqQueryInputDialog::ToolButtonsWidth() const
{
    int sum = 0;
    for (QWidget* w : m_bar)
        if (auto* b = qobject_cast<TToolButton*>(w); b && !b->isHidden() && b->action()) sum += b->sizeHint().width();
    return sum + 20;
}

void TvqQueryInputDialog::WithholdSeparators(const QStringList& names)
{
    for (QWidget* w : m_bar)
        if (isSeparator(w) && names.contains(w->objectName())) {
            // The property outlives this call, so a later TidySeparators, such as the one in
            // FormShow, does not bring the separator back.
            w->setProperty("withheld", true);
            w->hide();
        }
}

QFrame* TvqQueryInputDialog::AddNavigator(const QList<QAction*>& moves)
{
    // A second call returns the first navigator and ignores the moves it is given.
    if (m_navigator) return m_navigator;
    m_navigator = new QFrame(panTitle);
    m_navigator->setObjectName(QStringLiteral("wwDBNavigator"));
    m_navigator->setFixedHeight(22);
    auto* buttons = new QHBoxLayout(m_navigator);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    for (QAction* move : moves) {
        auto* b = new TToolButton(m_navigator);
        // The buttons are named after their actions, so the action actFirst gets a button named
        // actFirstButton.
        b->setObjectName(move->objectName() + QStringLiteral("Button"));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setAutoRaise(true);
        b->setAction(move);
        buttons->addWidget(b);
    }
    // At the right end of the title bar.
    panTitle->layout()->addWidget(m_navigator);
    return m_navigator;
}

QLabel* TvqQueryInputDialog::AddNavigatorBar()
{
    // The label doubles as the mark that the bar exists, so a later call builds nothing.
    if (m_position) return m_position;
    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("panNavigator"));
    bar->setFixedHeight(20);
    bar->setAutoFillBackground(true);
    QPalette colours = bar->palette();
    colours.setColor(QPalette::Window, QColor(0xEF, 0xEF, 0xEF));
    bar->setPalette(colours);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch(1);
    m_position = new QLabel(bar);
    m_position->setObjectName(QStringLiteral("PositionLabel"));
    m_position->setFixedWidth(80);
    m_position->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(m_position);
    // The navigator leaves the title bar, which does not show here.
    if (m_navigator) {
        m_navigator->setParent(bar);
        m_navigator->setFixedHeight(20);
        row->addWidget(m_navigator);
        // Qt hides a widget when it gets a new parent, so the moved navigator has to be shown
        // again.
        m_navigator->show();
    }
    // Under the tool bar and the title bar.
    static_cast<QVBoxLayout*>(layout())->insertWidget(layout()->indexOf(panTitle) + 1, bar);
    return m_position;
}

void TvqQueryInputDialog::FormCloseQuery(bool& canClose)
{
    // The base decides first; the code below can only turn a refusal into a permission, not the
    // other way round.
    TvqBaseCustDialog::FormCloseQuery(canClose);
    // Nothing is being entered while 确定 is off: closing is always allowed then.
    if (!canClose)
        if (YesAction && !YesAction->isEnabled()) canClose = true;
    // A refused close leaves the dialog wanted, and an allowed one ends that.
    ClosePending = !canClose;
}

} // namespace orvia

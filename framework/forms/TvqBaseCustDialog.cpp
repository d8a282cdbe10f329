/*
 * Runs a pop-up dialog whose Yes and Cancel work is done by actions of its owner. Yes and F8
 * trigger YesAction and close nothing themselves. Cancel calls close(), and FormCloseQuery then
 * triggers CancelAction and lets the window go only if CloseConfirmed has been set meanwhile.
 * FormShow clears that flag, so a confirmation holds for one showing. A filter on the application
 * moves the focus between the input controls by Enter and the arrow keys.
 */
#include "framework/forms/TvqBaseCustDialog.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "platform/ui/Components.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace orvia {

namespace {

// True for a multi-line editor that breaks its lines; there Enter and the vertical arrows have
// work inside the text.
bool wraps(const QWidget* w)
{
    if (auto* t = qobject_cast<const QTextEdit*>(w)) return t->lineWrapMode() != QTextEdit::NoWrap;
    if (auto* p = qobject_cast<const QPlainTextEdit*>(w)) return p->lineWrapMode() != QPlainTextEdit::NoWrap;
    return false;
}

// Walks up the parents, since the focus may be in a child widget of the combo.
bool isLookupCombo(const QWidget* w)
{
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (qobject_cast<const TvqLookUpComboBox2*>(p) || qobject_cast<const TvqDBLookUpComboBox2*>(p)) return true;
    return false;
}

QFrame* bar(QWidget* parent, const char* name)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setFixedHeight(25);
    return f;
}

} // namespace

TvqBaseCustDialog::TvqBaseCustDialog(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("vqBaseCustDialog"));
    setWindowTitle(QStringLiteral("基础表弹出框"));
    resize(450, 460);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xED, 0xEB, 0xED));
    setPalette(pal);
    PanelTitle()->show();
    // Visible but of height 0, so the title takes no room until it is given a height.
    PanelTitle()->setFixedHeight(0);
    LabelCaption()->clear();

    pnlMain = new QFrame(ClientArea());
    pnlMain->setObjectName(QStringLiteral("pnlMain"));
    pnlMain->setFrameShape(QFrame::Box);
    pnlMain->setAutoFillBackground(true);
    QPalette white = pnlMain->palette();
    white.setColor(QPalette::Window, Qt::white);
    pnlMain->setPalette(white);
    setTag(pnlMain, -1);
    pnlMain->hide();
    auto* client = new QVBoxLayout(ClientArea());
    client->setContentsMargins(0, 0, 0, 0);
    client->addWidget(pnlMain);

    btnYes = AddButton(QStringLiteral("btnYes"), QStringLiteral("确定"));
    connect(btnYes, &QPushButton::clicked, this, &TvqBaseCustDialog::btnYesClick);
    // Cancel gives no modal result: it closes, and the closing rule decides.
    disconnect(btnCancel(), &QPushButton::clicked, this, nullptr);
    connect(btnCancel(), &QPushButton::clicked, this, &TvqBaseCustDialog::btnCancelClick);
    // This cast and the one for PanelShow rely on the base laying out panButton in a QHBoxLayout
    // and the dialog in a QVBoxLayout.
    auto* row = static_cast<QHBoxLayout*>(panButton()->layout());
    ContinueBox = new QCheckBox(QStringLiteral("连续录入(&I)"), panButton());
    ContinueBox->setObjectName(QStringLiteral("ContinueBox"));
    ContinueBox->setChecked(true);
    ContCopyAppend = new QCheckBox(QStringLiteral("复制新增(&C)"), panButton());
    ContCopyAppend->setObjectName(QStringLiteral("ContCopyAppend"));
    ContCopyAppend->hide();
    // Both boxes go in at index 0, so the later one, ContinueBox, stands leftmost.
    row->insertWidget(0, ContCopyAppend);
    row->insertWidget(0, ContinueBox);

    PanelShow = bar(this, "PanelShow");
    auto* showRow = new QHBoxLayout(PanelShow);
    showRow->setContentsMargins(4, 1, 7, 1);
    showRow->addStretch(1);
    BitBtn1 = new QPushButton(QStringLiteral("关闭"), PanelShow);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setFixedSize(75, 23);
    showRow->addWidget(BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, &TvqBaseCustDialog::BitBtn1Click);
    static_cast<QVBoxLayout*>(layout())->addWidget(PanelShow);
    PanelShow->hide();

    Action1 = new QAction(this);
    Action1->setObjectName(QStringLiteral("Action1"));
    Action1->setShortcut(Qt::Key_F8);
    Action1->setShortcutContext(Qt::WindowShortcut);
    addAction(Action1);
    connect(Action1, &QAction::triggered, this, &TvqBaseCustDialog::btnYesClick);

    // The dialog sees every key of its controls first.
    qApp->installEventFilter(this);
}

TvqBaseCustDialog::~TvqBaseCustDialog()
{
    qApp->removeEventFilter(this);
}

void TvqBaseCustDialog::btnYesClick()
{
    // Closing is left to the action, so the dialog can stay open when the input is refused.
    if (YesAction) YesAction->trigger();
}

void TvqBaseCustDialog::btnCancelClick()
{
    close();
}

void TvqBaseCustDialog::BitBtn1Click()
{
    // With the flag set first, FormCloseQuery lets the close through without triggering
    // CancelAction.
    CloseConfirmed = true;
    close();
}

void TvqBaseCustDialog::FormCloseQuery(bool& canClose)
{
    TvqDialog::FormCloseQuery(canClose);
    if (!canClose || !CancelAction || CloseConfirmed) return;
    // The owner's cancel logic may confirm (and close the dialog itself).
    CancelAction->trigger();
    // The action answers through the flag: if it leaves CloseConfirmed false, the window stays
    // open.
    canClose = CloseConfirmed;
}

void TvqBaseCustDialog::FormShow()
{
    TvqDialog::FormShow();
    focusFirstControl();
    ApplyDialogSize();
}

// Besides the focus, this clears CloseConfirmed and picks the button bar: panButton for a modal
// run, PanelShow otherwise.
void TvqBaseCustDialog::focusFirstControl()
{
    CloseConfirmed = false;
    QWidget* panel = nullptr;
    for (QWidget* w : findChildren<QWidget*>()) {
        const QString n = w->objectName();
        if (n == u"panSingleTable" || n == u"panCondition" || n == u"ListPanel") {
            panel = w;
            break;
        }
    }
    // The focus chain is a ring, so the loop ends when it is back at the panel; if nothing
    // qualifies the focus stays as it is.
    if (panel) {
        // The first control of the panel in tab order that takes the focus.
        for (QWidget* w = panel->nextInFocusChain(); w != panel; w = w->nextInFocusChain()) {
            if (!panel->isAncestorOf(w)) continue;
            // isVisibleTo asks whether the widget would show together with the dialog, so it also
            // works before the window is on screen.
            if (w->isEnabled() && w->isVisibleTo(this) && (w->focusPolicy() & Qt::TabFocus)) {
                w->setFocus(Qt::TabFocusReason);
                break;
            }
        }
    }
    const bool modal = isModalRunning();
    PanelShow->setVisible(!modal);
    panButton()->setVisible(modal);
}

bool TvqBaseCustDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* target = static_cast<QWidget*>(watched);
        // An ignored key is offered to the parents in turn and passes this filter each time.
        // Testing for the focus widget keeps one key press from moving the focus several steps.
        if (target == QApplication::focusWidget() && isAncestorOf(target))
            navigate(target, static_cast<QKeyEvent*>(event)->key());
    }
    return TvqDialog::eventFilter(watched, event);
}

bool TvqBaseCustDialog::navigate(QWidget* target, int key)
{
    // A form that previews keys itself moves the focus its own way.
    if (keyPreview()) return false;
    // Grids (value-list editors among them) and controls with a tag keep their keys.
    if (qobject_cast<QAbstractItemView*>(target) || tagOf(target) != 0)
        return false;
    if (target->parentWidget() && qobject_cast<QAbstractItemView*>(target->parentWidget())) return false;
    const bool edit = qobject_cast<QLineEdit*>(target) || qobject_cast<QTextEdit*>(target)
        || qobject_cast<QPlainTextEdit*>(target);
    int step = 0;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!wraps(target) && !isLookupCombo(target)) step = 1;
        break;
    case Qt::Key_Down:
    case Qt::Key_Up:
        if (!isLookupCombo(target) && !wraps(target)) step = key == Qt::Key_Down ? 1 : -1;
        break;
    case Qt::Key_Right:
    case Qt::Key_Left:
        // In an editor these keys move the cursor. Right in a QLineEdit gives step 0, on a check
        // box 1, while Down gives 1 for both.
        if (!edit) step = key == Qt::Key_Right ? 1 : -1;
        break;
    default:
        break;
    }
    if (step == 0) return false;
    // The key itself is not consumed: the control still sees it.
    focusNextPrevChild(step > 0);
    return true;
}

TvqBaseCustDialog* MakePanelQueryDialog(TvqRootForm& form, QWidget* panel, QAction* yes)
{
    auto* dialog = new TvqBaseCustDialog(&form);
    dialog->setObjectName(QStringLiteral("QueryDialog"));
    dialog->setWindowTitle(form.windowTitle() + form.GetPhrase(1089));
    dialog->ContinueBox->setChecked(false);
    dialog->ContinueBox->hide();
    dialog->YesAction = yes;
    // From here on the panel belongs to the dialog and is deleted with it.
    panel->setParent(dialog->pnlMain);
    if (!dialog->pnlMain->layout()) new QVBoxLayout(dialog->pnlMain);
    dialog->pnlMain->layout()->addWidget(panel);
    panel->show();
    dialog->pnlMain->show();
    const QSize size = panel->sizeHint();
    // A size hint of 400 by 200 gives a modal size of 418 by 270.
    dialog->SetModalSize(QPoint(size.width() + 18, size.height() + 70));
    return dialog;
}

void CloseShownQueryDialog(TvqBaseCustDialog* dialog, int modalResult)
{
    if (!dialog || !dialog->isVisible()) return;
    // Confirmed first, so that a close query does not run the Cancel action.
    dialog->CloseConfirmed = true;
    dialog->setModalResult(modalResult);
    dialog->hide();
}

} // namespace orvia

/*
 * Asks for an opinion on one or more bills and records whether they are agreed to. Every accepting
 * path first passes the opinion through NotionRefusal, then stores the answer and closes with
 * mrOk; a refusal leaves the dialog open. Agreeing with changes goes through a menu of change
 * types filled from the database and a second window for the edits. SetBills has to run before
 * LoadChangeTypes, which takes the bill to edit from it.
 */
#include "framework/forms/input/TAffirmNotion.h"

#include "framework/data/datamodules/TvqDM.h"

#include "framework/data/bills/ApprovalClient.h"
#include "framework/forms/input/TExamineChangeForm.h"
#include "platform/ui/MessageBox.h"

#include <QMenu>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia {

TAffirmNotion::TAffirmNotion(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("AffirmNotion"));
    setWindowTitle(QStringLiteral("批复意见录入"));
    auto* layout = new QVBoxLayout(ClientArea());
    m_bills = new QLabel(ClientArea());
    m_bills->setObjectName(QStringLiteral("labBills"));
    m_bills->setWordWrap(true);
    layout->addWidget(m_bills);
    auto* caption = new QLabel(QStringLiteral("批复意见："), ClientArea());
    caption->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(caption);
    m_notion = new QPlainTextEdit(ClientArea());
    m_notion->setObjectName(QStringLiteral("AffirmText"));
    layout->addWidget(m_notion);
    m_agreeButton = AddButton(QStringLiteral("BtAgree"), QStringLiteral("同意"));
    m_editAgreeButton = AddButton(QStringLiteral("BtExmaEditAgree"), QStringLiteral("修改且同意"));
    m_disagreeButton = AddButton(QStringLiteral("BtDisaccord"), QStringLiteral("不同意"));
    m_confirmButton = AddButton(QStringLiteral("BitBtn1"), QStringLiteral("确认"));
    // The dialog's own "取消" (btnCancel) closes it unanswered.
    QPushButton* cancel = btnCancel();
    connect(m_agreeButton, &QPushButton::clicked, this, [this] { Answer(true); });
    m_changeMenu = new QMenu(m_editAgreeButton);
    m_changeMenu->setObjectName(QStringLiteral("PopupMenuExamineChange"));
    connect(m_editAgreeButton, &QPushButton::clicked, this, [this] {
        // The click only opens the menu, just below the button. The answer is given by the change
        // type picked there.
        m_changeMenu->popup(m_editAgreeButton->mapToGlobal(QPoint(-1, m_editAgreeButton->height())));
    });
    connect(m_disagreeButton, &QPushButton::clicked, this, [this] { Answer(false); });
    // The confirm button takes the same path as agreeing; which of the two is seen depends on the
    // answer mode.
    connect(m_confirmButton, &QPushButton::clicked, this, [this] { Answer(true); });
    connect(cancel, &QPushButton::clicked, this, [this] {
        // Only the modal result is set, so the stored answer and changes keep their former values
        // and the caller must look at the result first.
        setModalResult(mrCancel);
        close();
    });
    // Comes last because it shows and hides the buttons made above.
    SetAnswerMode(1);
}

void TAffirmNotion::SetAnswerMode(int mode)
{
    m_mode = mode;
    // Mode 1 offers agree and disagree, mode 0 the single confirm button. Any other value hides
    // all three.
    m_agreeButton->setVisible(mode == 1);
    m_disagreeButton->setVisible(mode == 1);
    m_confirmButton->setVisible(mode == 0);
    showEditAgree();
}

void TAffirmNotion::HideEditAgree(bool hide)
{
    m_editAllowed = !hide;
    showEditAgree();
}

// The three conditions are set by different calls, each of which ends here, so they may come in
// any order.
void TAffirmNotion::showEditAgree() { m_editAgreeButton->setVisible(m_editAllowed && m_changeOffered && m_mode == 1); }

void TAffirmNotion::LoadChangeTypes(TADOConnection& connection, const QString& kind)
{
    // Emptied first, so loading another kind doesn't leave the old types in the menu.
    m_changeMenu->clear();
    const std::vector<approval::ExamineChangeType> types = approval::GetExamineChangeTypes(kind, connection);
    int position = 0;
    for (const approval::ExamineChangeType& t : types) {
        QAction* item = m_changeMenu->addAction(t.name);
        item->setObjectName(QStringLiteral("Affirm") + t.no);
        item->setData(position++);
        // Copied for the handler, since t belongs to a list that is gone when this method returns.
        const QString no = t.no;
        connect(item, &QAction::triggered, this, [this, no] { ChangeAndAgree(no); });
    }
    // Both are needed: at least one change type and a kind that may be edited during examination.
    m_changeOffered = !types.empty() && approval::CanEditInExamine(kind, connection);
    // The change window shows one bill: the first of the list.
    const QString bill = m_bills->property("firstBill").toString();
    // The connection is held by reference and has to stay alive as long as EditChanges may be
    // called.
    EditChanges = [this, &connection, kind, bill](const QString& typeNo, approval::ExamineChangeList& rows) {
        TExamineChangeForm window(this);
        QString message;
        if (!window.Open(connection, kind, bill, typeNo, message)) {
            // An empty message means there is nothing to tell, and the method ends silently. Both
            // ways return false, and the caller then stores no answer.
            if (!message.isEmpty()) MessageBox(this, message, GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
            return false;
        }
        rows = window.Rows();
        return true;
    };
    showEditAgree();
}

void TAffirmNotion::ChangeAndAgree(const QString& changeTypeNo)
{
    approval::ExamineChangeList rows;
    if (!EditChanges || !EditChanges(changeTypeNo, rows)) return;
    // Checked after the change window has closed. On refusal the edited rows, still only in the
    // local list, are dropped and the members stay as they were.
    if (const QString refusal = NotionRefusal(Notion(), true); !refusal.isEmpty()) {
        MessageBox(this, refusal, QStringLiteral("提示"), MB_OK);
        return;
    }
    m_changeTypeNo = changeTypeNo;
    m_changes = rows;
    m_agree = true;
    setModalResult(mrOk);
    close();
}

QString KindShownName(TvqDM* dm, const QString& kind)
{
    // Falls back to the code when there is no data module, no name or a failed lookup, so the
    // label isn't blank for a known kind.
    if (!dm || kind.isEmpty()) return kind;
    try {
        const QString name = dm->GetBillKindName(kind).trimmed();
        return name.isEmpty() ? kind : name;
    } catch (const std::exception&) {
        return kind; // the code still tells which bills they are
    }
}

void TAffirmNotion::SetBills(const QString& kind, const QString& bills)
{
    m_bills->setText(kind + QStringLiteral("：") + bills);
    // Takes the text before the first comma: "A1,A2,A3" gives A1. The change window later opens
    // this bill.
    m_bills->setProperty("firstBill", bills.section(u',', 0, 0).trimmed());
}

QString TAffirmNotion::Notion() const { return m_notion->toPlainText().trimmed(); }

QString TAffirmNotion::NotionRefusal(const QString& notion, bool agree)
{
    // Only a disagreement needs a reason; agreeing with an empty opinion is allowed. Spaces alone
    // count as empty.
    if (!agree && notion.trimmed().isEmpty()) return QStringLiteral("批复意见不能为空！");
    // Characters count, not bytes: a Chinese opinion may have a hundred.
    if (notion.size() > MaxNotionLength) return QStringLiteral("批复字数不得超过%1！").arg(MaxNotionLength);
    return {};
}

void TAffirmNotion::Answer(bool agree)
{
    if (const QString refusal = NotionRefusal(Notion(), agree); !refusal.isEmpty()) {
        MessageBox(this, refusal, QStringLiteral("提示"), MB_OK);
        return;
    }
    // Stored before the dialog closes, so the caller finds it set once the modal result is mrOk.
    m_agree = agree;
    setModalResult(mrOk);
    close();
}

} // namespace orvia

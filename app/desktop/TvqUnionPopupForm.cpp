/*
 * Shows the explanatory text of one object and lets the user open it or change its done mark.
 * SetStep must run before the dialog is shown, because FormShow looks up the text by the stored
 * object number. The modal result tells the caller whether a mark was written: mrOk after a
 * change, mrCancel when the object is opened.
 */
#include "app/desktop/TvqUnionPopupForm.h"

#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

#include <QAction>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace orvia {

TvqUnionPopupForm::TvqUnionPopupForm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("vqUnionPopupForm"));
    resize(420, 240);
    setStyleSheet(QStringLiteral("#vqUnionPopupForm{background:white;}"));
    auto* layout = new QVBoxLayout(ClientArea());
    RichEdit = new QTextEdit(ClientArea());
    RichEdit->setObjectName(QStringLiteral("RichEdit"));
    RichEdit->setReadOnly(true);
    RichEdit->setFrameShape(QFrame::NoFrame);
    layout->addWidget(RichEdit);
    btnUnFinish = AddButton(QStringLiteral("btnUnFinish"), QStringLiteral("取消完成"));
    btnUnFinish->setToolTip(QStringLiteral("基础设置没有完成"));
    btnFinish = AddButton(QStringLiteral("btnFinish"), QStringLiteral("设置完成"));
    btnFinish->setToolTip(QStringLiteral("基础设置已经完成"));
    btnSet = AddButton(QStringLiteral("btnSet"), QStringLiteral("进入设置"));
    btnSet->setToolTip(QStringLiteral("进入对象进行设置"));
    btnCancel()->hide();
    connect(btnSet, &QPushButton::clicked, this, [this] { btnSetClick(); });
    connect(btnFinish, &QPushButton::clicked, this, [this] { btnFinishClick(); });
    connect(btnUnFinish, &QPushButton::clicked, this, [this] { btnUnFinishClick(); });
}

void TvqUnionPopupForm::SetStep(QAction* action, int objectNo, bool done)
{
    m_action = action;
    m_objectNo = objectNo;
    if (action) setCaption(action->text());
    // The two buttons exclude each other, so the dialog offers just the change that is possible
    // from the present state.
    btnFinish->setVisible(!done);
    btnUnFinish->setVisible(done);
}

void TvqUnionPopupForm::FormShow()
{
    TvqDialog::FormShow();
    auto rows = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT PhraseText FROM VAF301_01 WHERE ObjectNo = :o"),
                                {{QStringLiteral("o"), m_objectNo}});
    // An object without a row clears the box.
    RichEdit->setPlainText(rows->Eof() ? QString() : rows->Fields(0).AsString());
}

void TvqUnionPopupForm::btnSetClick()
{
    // No mark has changed, so the caller gets mrCancel. The result is set before the action runs.
    setModalResult(mrCancel);
    // A TAction is run through its own Execute, another QAction through trigger; with no action
    // the dialog merely closes.
    if (auto* own = qobject_cast<TAction*>(m_action))
        own->Execute();
    else if (m_action)
        m_action->trigger();
}

void TvqUnionPopupForm::MarkDone(TvqDM& dm, const QList<int>& objectNos, bool done)
{
    TADOConnection& conn = dm.DBConn;
    TADOTransaction tx(conn);
    for (int no : objectNos) {
        const bills::SqlArgs key{{QStringLiteral("o"), QString::number(no)}};
        // Deleting first keeps one row per object when it is marked again, and is the whole job
        // when done is false.
        bills::execute(conn, QStringLiteral("DELETE FROM TAF339 WHERE ProceedingType = 4 AND ProceedingNo = :o"), key);
        if (done)
            bills::execute(conn, QStringLiteral("INSERT INTO TAF339 (ProceedingType, ProceedingNo, IfComp) VALUES (4, :o, 1)"), key);
    }
    // One commit for the whole list: an exception on the way skips it.
    tx.commit();
}

void TvqUnionPopupForm::btnFinishClick()
{
    MarkDone(*DataModule(), {m_objectNo}, true);
    // Reached once the mark is committed, so mrOk stands for a stored change.
    setModalResult(mrOk);
}

void TvqUnionPopupForm::btnUnFinishClick()
{
    MarkDone(*DataModule(), {m_objectNo}, false);
    setModalResult(mrOk);
}

} // namespace orvia

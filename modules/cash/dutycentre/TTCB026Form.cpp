/*
 * Keeps the list of centres and, below it, the companies and departments linked to the current
 * one. Scrolling the list calls RefreshLinks, which reopens both link lists for that centre's key.
 * Each link action collects its input in a dialog and hands a call on the rule to write, which
 * reloads the link lists whether the call succeeded or threw. The link lists need the data
 * module's connection, so they are first opened when the form is shown, not in the constructor.
 */
#include "modules/cash/dutycentre/TTCB026Form.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TRevyDataFrame.h"
#include "modules/cash/dutycentre/TTCB026Rule.h"
#include "modules/cash/dutycentre/TTCB026_ReleDeptDlg.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QHBoxLayout>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvia::modules::cash {

TBillFormDescriptor TTCB026Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = QStringLiteral("TCB026");
    d.SequenceKind = 2;
    d.KeyField = QStringLiteral("ID");
    d.BillNoField = QStringLiteral("DutyCenterNo");
    d.Master = {QStringLiteral("TCB026"), QStringLiteral("SELECT * FROM TCB026"), QStringLiteral("DutyCenterNo,DutyCenterCode,DutyCenterName,StopUseState"),
                QStringLiteral("ID")};
    d.Result = {QStringLiteral("TCB026RESULT"), QStringLiteral("SELECT * FROM TCB026"), {}, QStringLiteral("DutyCenterCode")};
    d.Rule = RuleOf<TTCB026Rule>();
    return d;
}

TTCB026Form::TTCB026Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TCB026Form"));
    setWindowTitle(QStringLiteral("责任中心"));
    MasterEdit(QStringLiteral("DutyCenterName"), QStringLiteral("责任中心名称:"));
    MasterEdit(QStringLiteral("DutyCenterCode"), QStringLiteral("责任中心简称:"));

    // The links below the list: the companies at the left, the departments at the right.
    auto* links = new QSplitter(Qt::Horizontal);
    links->setObjectName(QStringLiteral("Splitter1"));
    // Builds one pane, a row of buttons above a list. The frame comes by reference, so the call
    // fills the form's member, and the actions are added to the form's action list. Both calls
    // must therefore come before the SetDataSet and OnExecute lines below.
    const auto side = [&](const char* name, TRevyDataFrame*& frame, std::initializer_list<std::pair<const char*, const char*>> actions) {
        auto* box = new QWidget(links);
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        auto* bar = new QHBoxLayout;
        for (const auto& [action, caption] : actions) {
            TAction* a = ActionList()->addAction(QString::fromLatin1(action), QString::fromUtf8(caption));
            auto* button = new QToolButton(box);
            button->setDefaultAction(a);
            bar->addWidget(button);
        }
        bar->addStretch(1);
        column->addLayout(bar);
        frame = new TRevyDataFrame(box);
        frame->setObjectName(QString::fromLatin1(name));
        column->addWidget(frame, 1);
        links->addWidget(box);
    };
    side("gridRelevancyCom", gridRelevancyCom, {{"actSetReleCom", "设置关联公司"}});
    side("gridRelevancy", gridRelevancy, {{"actAddReleDept", "关联部门"}, {"actChange", "变更"}, {"actDelReleDept", "删除关联"}, {"actRefreshDept", "刷新"}});
    // This box stays hidden. SetReleCom uses it only for its multiple-choice dialog and the keys
    // chosen there.
    ComNm = new TvqLookUpComboBox2(this);
    ComNm->setObjectName(QStringLiteral("ComNm"));
    ComNm->setDispatchCode(QStringLiteral("TAF022_NAll"));
    ComNm->hide();
    // The panes go right below the result list when that list sits in a splitter, which then
    // becomes their parent.
    if (auto* split = qobject_cast<QSplitter*>(ResultGrid()->parentWidget())) split->insertWidget(split->indexOf(ResultGrid()) + 1, links);
    gridRelevancyCom->SetDataSet(&datasetReleCom);
    gridRelevancy->SetDataSet(&datasetRele);
    Action(QStringLiteral("actSetReleCom"))->OnExecute = [this](TAction*) { SetReleCom(); };
    Action(QStringLiteral("actAddReleDept"))->OnExecute = [this](TAction*) { AddReleDept(); };
    Action(QStringLiteral("actChange"))->OnExecute = [this](TAction*) { ChangeReleDept(); };
    Action(QStringLiteral("actDelReleDept"))->OnExecute = [this](TAction*) { DelReleDept(); };
    Action(QStringLiteral("actRefreshDept"))->OnExecute = [this](TAction*) { RefreshLinks(); };
    datasetResult.AfterScroll.add([this](TDataSet&) { RefreshLinks(); });
    for (const char* hidden : {"actViewCol", "actQuery"})
        if (TAction* a = Action(QString::fromLatin1(hidden))) a->setVisible(false);
}

TTCB026Rule* TTCB026Form::rule() const { return static_cast<TTCB026Rule*>(GetRule()); }

void TTCB026Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    // The first load runs once. Without a data module m_listed stays false, so a later show can
    // still do it.
    if (m_listed || !DataModule()) return;
    m_listed = true;
    datasetRele.SetConnection(&DataModule()->DBConn);
    datasetReleCom.SetConnection(&DataModule()->DBConn);
    Query(QStringLiteral("1=1"));
    // Called directly, so the link lists are opened even if the query caused no scroll, as with an
    // empty table.
    RefreshLinks();
}

void TTCB026Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    // True is the value FirstDutyCentre looks for (StopUseState = 1), so a new centre starts out
    // as one that can be proposed.
    datasetMaster.FieldByName(QStringLiteral("StopUseState")).SetValue(Variant(true));
}

void TTCB026Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    if (&dataSet == &datasetResult || &dataSet == &datasetMaster) {
        // Result and master rows come from the same table and share its labels. The link lists get
        // theirs in RefreshLinks, from their own views.
        SetDisplayLabels(dataSet, QStringLiteral("TCB026"));
        if (TField* f = dataSet.FindField(QStringLiteral("ID"))) f->SetVisible(false);
    }
}

QString TTCB026Form::CurrentCentre() const
{
    // Empty when the list is closed or has no row. SetReleCom takes that as no centre to work on.
    return datasetResult.Active() && !datasetResult.IsEmpty() ? datasetResult.FieldByName(QStringLiteral("DutyCenterNo")).AsString().trimmed() : QString();
}

void TTCB026Form::RefreshLinks()
{
    if (!DataModule()) return;
    const Variant centre(CurrentCentre());
    const auto open = [&](TADODataSet& rows, TRevyDataFrame* frame, const char* view, const char* order, std::initializer_list<const char*> hidden) {
        // The order matters: the rows are closed before their command changes, and the labels and
        // hidden columns are set after Open, when the fields of the new result are there.
        rows.Close();
        rows.SetConnection(&DataModule()->DBConn);
        rows.SetCommandText(QStringLiteral("SELECT * FROM %1 WHERE DutyCenterNo = :Centre ORDER BY %2").arg(QLatin1String(view), QLatin1String(order)));
        rows.Parameters().ParamByName(QStringLiteral("Centre")).SetValue(centre);
        rows.Open();
        SetDisplayLabels(rows, QString::fromLatin1(view));
        frame->HideFields(hidden);
    };
    open(datasetReleCom, gridRelevancyCom, "VCB032", "ComNo", {"ID", "DutyCenterNo", "ComNo", "DutyCenterName"});
    // Sorted by starting month first, so a department linked for several periods has its rows in
    // order of time.
    open(datasetRele, gridRelevancy, "VCB027", "StartYearMonth, DeptNo", {"ID", "DutyCenterNo", "DeptNo"});
}

// Turns an exception of the rule into a message. The lists are reloaded after a failure too, so
// they show what the server holds and not what the user tried to set.
bool TTCB026Form::write(const std::function<void()>& work)
{
    try {
        work();
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        RefreshLinks();
        return false;
    }
    RefreshLinks();
    return true;
}

void TTCB026Form::AddReleDept()
{
    if (!DataModule()) return;
    // The dialog gets the server's date, so a wrong clock on the client has no effect on it.
    TTCB026_ReleDeptDlg dialog(GetServerDateTime(&DataModule()->DBConn).date(), this);
    dialog.OpenForAdd(CurrentCentre());
    if ((runDeptDialog ? runDeptDialog(dialog) : dialog.exec()) != QDialog::Accepted) return;
    // The centre is read back from the dialog and not from the list, so the link goes to whatever
    // centre the dialog holds when accepted.
    write([&] { rule()->AddDeptLinks(dialog.Centre(), dialog.Depts(), dialog.Start(), dialog.End()); });
}

void TTCB026Form::ChangeReleDept()
{
    if (!DataModule() || !datasetRele.Active() || datasetRele.IsEmpty()) return;
    const auto day = [this](const char* field) {
        const TField& f = datasetRele.FieldByName(QString::fromLatin1(field));
        // A null month becomes an invalid date, which the rule turns back into null when it
        // writes.
        return f.IsNull() ? QDate() : f.AsDateTime().date();
    };
    // Read before the dialog opens, so the change goes to the link the user started from.
    const int link = datasetRele.FieldByName(QStringLiteral("ID")).AsInteger();
    TTCB026_ReleDeptDlg dialog(GetServerDateTime(&DataModule()->DBConn).date(), this);
    dialog.OpenForChange(datasetRele.FieldByName(QStringLiteral("DutyCenterNo")).AsString().trimmed(),
                         datasetRele.FieldByName(QStringLiteral("DeptNo")).AsString().trimmed(), day("StartYearMonth"), day("EndYearMonth"));
    if ((runDeptDialog ? runDeptDialog(dialog) : dialog.exec()) != QDialog::Accepted) return;
    // The department is not passed on: a change covers the centre and the period of an existing
    // link.
    write([&] { rule()->ChangeDeptLink(link, dialog.Centre(), dialog.Start(), dialog.End()); });
}

void TTCB026Form::DelReleDept()
{
    if (!datasetRele.Active() || datasetRele.IsEmpty() || datasetRele.FieldByName(QStringLiteral("DutyCenterNo")).AsString().trimmed().isEmpty()) return;
    const QString question = GetPhrase(2149).arg(datasetRele.FieldByName(QStringLiteral("DeptNm")).AsString().trimmed(),
                                                 datasetResult.FieldByName(QStringLiteral("DutyCenterName")).AsString().trimmed());
    // Anything but OK leaves the link alone. The question names the department and the centre, so
    // the user sees which link would go.
    if (MessageBox(this, question, GetPhrase(7008) + QStringLiteral("2149"), MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
    const int link = datasetRele.FieldByName(QStringLiteral("ID")).AsInteger();
    write([&] { rule()->DeleteDeptLink(link); });
}

void TTCB026Form::SetReleCom()
{
    const QString centre = CurrentCentre();
    if (centre.isEmpty() || !datasetReleCom.Active()) return;
    QStringList old;
    for (datasetReleCom.First(); !datasetReleCom.Eof(); datasetReleCom.Next())
        old << datasetReleCom.FieldByName(QStringLiteral("ComNo")).AsString().trimmed();
    // The present companies are set in the box first, so the user changes the existing choice and
    // does not start from nothing.
    ComNm->SetValues(old.join(u','));
    // The comma expression makes the built-in dialog count as answered, whatever it returns. If
    // the choice is unchanged, the comparison below ends the method without a write.
    const bool chosen = runComChooser ? runComChooser(*ComNm) : (ComNm->ShowMultiSelectDialog(true), true);
    if (!chosen) return;
    QStringList now;
    // With several companies chosen the box holds a marker as its value and the keys are in
    // ChosenKeys; otherwise the value is itself the one key. An empty box leaves the new list
    // empty.
    if (ComNm->Value() == TvqLookUpComboBox2::MultiChoiceKey) now = ComNm->ChosenKeys();
    else if (!ComNm->Value().trimmed().isEmpty()) now << ComNm->Value().trimmed();
    // Sorted copies are compared, so order alone is no change: 02,01 against 01,02 writes nothing.
    QStringList a = old, b = now;
    a.sort();
    b.sort();
    if (a == b) return;
    write([&] { rule()->SetComLinks(centre, now); });
}

} // namespace orvia::modules::cash

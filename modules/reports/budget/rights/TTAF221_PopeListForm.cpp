/*
 * Shows the rights applications as a modal list and opens or deletes the selected one.
 * ShowApplications stores the applicant and report, fills the list through Reopen and then runs
 * the window. Reopen copies the query's rows into the in-memory Applications set, which feeds the
 * grid, the enabled state of the buttons and the values handed to the application dialog. Actions
 * that may change the stored applications call Reopen afterwards, so the shown rows come from the
 * database and not from local edits.
 */
#include "modules/reports/budget/rights/TTAF221_PopeListForm.h"

#include "modules/reports/budget/rights/ReportRights.h"
#include "modules/reports/budget/rights/TTAF220Report_ApplyPopeFrm.h"
#include "modules/reports/budget/viewers/ViewerRows.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QComboBox>
#include <QPushButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace orvia::modules::budget {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

} // namespace

TTAF221_PopeListForm::TTAF221_PopeListForm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TAF221_PopeListForm"));
    setWindowTitle(QStringLiteral("权限申请列表"));
    auto* layout = new QVBoxLayout(ClientArea());
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("设置状态:"), ClientArea()));
    ComboBoxApplyState = new QComboBox(ClientArea());
    ComboBoxApplyState->setObjectName(QStringLiteral("ComboBoxApplyState"));
    ComboBoxApplyState->addItems({QStringLiteral("<全部>"), QStringLiteral("未设置"), QStringLiteral("已设置")});
    // Set before the change signal is connected below, so choosing the initial state does not run
    // Reopen during construction.
    ComboBoxApplyState->setCurrentIndex(1);
    top->addWidget(ComboBoxApplyState);
    top->addStretch(1);
    layout->addLayout(top);
    GridApply = new TDBGrid(ClientArea());
    GridApply->setObjectName(QStringLiteral("GridApply"));
    GridApply->SetReadOnly(true);
    GridApply->SetRowSelect(true);
    auto* source = new TDataSource(this);
    source->setDataSet(&Applications);
    GridApply->SetDataSource(source);
    layout->addWidget(GridApply);
    btnCancel()->setText(QStringLiteral("退出"));
    connect(btnCancel(), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    connect(ComboBoxApplyState, &QComboBox::currentIndexChanged, this, [this] { Reopen(); });

    m_actions = new TActionList(this, QStringLiteral("ActionList1"));
    // Shared by the three actions that work on the current record; applying needs no record and
    // therefore has no such condition.
    const auto row = [this] { return Applications.Active() && !Applications.IsEmpty(); };
    const auto selected = [this](const char* name) { return Applications.FieldByName(QString::fromLatin1(name)).AsString().trimmed(); };
    // A new application starts from the stored applicant and report with mode 2 and no application
    // number. The list is read again only when the dialog ends with mrOk.
    AddActionButton(*m_actions, QStringLiteral("ActApplyPope"), QStringLiteral("权限申请"), QStringLiteral("权限申请"), [this] {
        if (openApplication(QStringLiteral("报表权限申请"), {m_applicant}, {m_report}, 2, {}) == mrOk) Reopen();
    });
    // Mode 3 opens the stored application for viewing, so its result is ignored and the list is
    // not reloaded.
    AddActionButton(*m_actions, QStringLiteral("ActiViewPope"), QStringLiteral("查看权限"), QStringLiteral("查看权限"), [this, selected] {
        openApplication(QStringLiteral("查看权限"), ViewersOfList(selected("PopeUsedManList")), ViewersOfList(selected("ApplyReportList")), 3,
                        selected("ApplyNo"));
    })->OnUpdate = [row](TAction* a) { a->setEnabled(row()); };
    // Mode 4 passes the same stored lists and number as viewing, but mrOk triggers a reload
    // because the state shown in the row may have changed.
    AddActionButton(*m_actions, QStringLiteral("ActSetPope"), QStringLiteral("设置权限"), QStringLiteral("设置权限"), [this, selected] {
        if (openApplication(QStringLiteral("设置权限"), ViewersOfList(selected("PopeUsedManList")), ViewersOfList(selected("ApplyReportList")), 4,
                            selected("ApplyNo")) == mrOk)
            Reopen();
    })->OnUpdate = [row](TAction* a) { a->setEnabled(row()); };
    AddActionButton(*m_actions, QStringLiteral("ActDelete"), QStringLiteral("删除"), QStringLiteral("删除"), [this] { deleteApplication(); })->OnUpdate =
        [row](TAction* a) { a->setEnabled(row()); };
}

TAction* TTAF221_PopeListForm::Action(const QString& name) const { return m_actions->findAction(name); }

void TTAF221_PopeListForm::FormCreate()
{
    TvqDialog::FormCreate();
    // Counted once over the whole table, regardless of the state box; Reopen does not refresh it.
    auto n = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT COUNT(*) FROM TCC038"));
    m_count = n->Fields(0).AsInteger();
}

// Rebuilds the field layout as well as the rows on each call. The state filter is applied here
// while copying, not in the query.
void TTAF221_PopeListForm::Reopen()
{
    if (!DataModule()) return;
    // Index 0 becomes an empty string, which means no filter. The other captions are compared
    // literally with the texts the query's CASE produces, so both places must keep the same
    // wording.
    const QString state = ComboBoxApplyState->currentIndex() == 0 ? QString() : ComboBoxApplyState->currentText();
    // The outer join keeps applications whose applicant has no match in VAQ; their ApplyMan is
    // null. A null TransactState falls into ELSE and counts as "未设置".
    auto rows = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT TCC038.ID, ApplyNo, ApplyName, VAQ.EmpNm AS ApplyMan, ApplyReportList, PopeUsedManList, ApplyTime, "
                                               "CASE WHEN TransactState = 1 THEN '已设置' ELSE '未设置' END AS TransactState "
                                               "FROM TCC038 LEFT OUTER JOIN VAQ ON TCC038.ApplyMan = CONVERT(varchar(20), VAQ.LoginID) ORDER BY TCC038.ID"));
    // The set is reused between calls, so it is closed and its old fields are removed, last one
    // first, before the same names are defined again.
    Applications.Close();
    while (Applications.FieldCount() > 0) Applications.RemoveField(Applications.Fields(Applications.FieldCount() - 1));
    TFieldDefs& defs = Applications.FieldDefs();
    defs.Clear();
    // This order is a contract with AppendRecord below, which passes its values by position.
    for (const char* f : {"ApplyNo", "ApplyName", "ApplyMan", "ApplyTime", "TransactState", "ApplyReportList", "PopeUsedManList"})
        defs.Add(QString::fromLatin1(f), ftString, 4000);
    Applications.CreateDataSet();
    for (auto [f, label] : {std::pair{"ApplyName", "申请名称"}, {"ApplyMan", "申请人"}, {"ApplyTime", "申请日期"}, {"TransactState", "设置状态"}})
        Applications.FieldByName(QString::fromLatin1(f)).SetDisplayLabel(QString::fromUtf8(label));
    // These three fields stay in the record because the actions read them. Labels and visibility
    // are set before the grid columns are rebuilt from the fields.
    for (const char* hidden : {"ApplyNo", "ApplyReportList", "PopeUsedManList"}) Applications.FieldByName(QString::fromLatin1(hidden)).SetVisible(false);
    GridApply->Columns().RebuildFromFields(Applications);
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString shownState = rows->FieldByName(field("TransactState")).AsString();
        if (!state.isEmpty() && shownState != state) continue;
        Applications.AppendRecord({rows->FieldByName(field("ApplyNo")).Value(), rows->FieldByName(field("ApplyName")).Value(),
                                   rows->FieldByName(field("ApplyMan")).Value(), rows->FieldByName(field("ApplyTime")).Value(), Variant(shownState),
                                   rows->FieldByName(field("ApplyReportList")).Value(), rows->FieldByName(field("PopeUsedManList")).Value()});
    }
    // Returns to the first record after appending, then re-evaluates the actions, so that an empty
    // result disables view, set and delete.
    Applications.First();
    m_actions->UpdateActions();
}

// The applicant and report must be stored before the window runs, since the apply action reads
// them. The modal result is cleared so that a value from an earlier showing does not carry over. A
// set runModal replaces ShowModal.
void TTAF221_PopeListForm::ShowApplications(const QString& applicant, const QString& reportNo)
{
    Initialize();
    m_applicant = applicant;
    m_report = reportNo;
    Reopen();
    setModalResult(mrNone);
    if (runModal) runModal(*this);
    else ShowModal();
}

// The hook runs after the data module and title are set, so it can override both, and before the
// application is opened. The result is the dialog's modal result, which callers compare with mrOk.
int TTAF221_PopeListForm::openApplication(const QString& caption, const QStringList& operators, const QStringList& reports, int mode,
                                          const QString& applyNo)
{
    TTAF220Report_ApplyPopeFrm dialog(this);
    dialog.setDataModule(DataModule());
    dialog.setWindowTitle(caption);
    if (prepareApplication) prepareApplication(dialog);
    // Entries are trimmed and blank ones dropped: " 12 ", "" and "15" become "12" and "15", while
    // a blank applicant gives an empty list.
    QStringList ops, reps;
    for (const QString& o : operators)
        if (!o.trimmed().isEmpty()) ops << o.trimmed();
    for (const QString& r : reports)
        if (!r.trimmed().isEmpty()) reps << r.trimmed();
    return dialog.OpenApplication(ops, reps, mode, applyNo);
}

void TTAF221_PopeListForm::deleteApplication()
{
    if (!Applications.Active() || Applications.IsEmpty()) return;
    // This test uses the state from the last Reopen, so it spares the user a pointless question;
    // the procedure behind DeleteApplication still decides on the server.
    if (Applications.FieldByName(field("TransactState")).AsString() == u"已设置") {
        messageBox(this, QStringLiteral("该申请已设置，不能删除！"), captionHint(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The second button is the default, so pressing Enter straight away cancels the deletion.
    if (messageBox(this, QStringLiteral("您确实想删除数据吗？"), captionHint(), MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2) != IDOK) return;
    ReportRights(DataModule()->DBConn).DeleteApplication(Applications.FieldByName(field("ApplyNo")).AsString().trimmed());
    Reopen();
}

} // namespace orvia::modules::budget

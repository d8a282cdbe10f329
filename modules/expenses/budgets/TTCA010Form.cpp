#include "modules/expenses/budgets/TTCA010Form.h"

#include <QMenu>

#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/expenses/budgets/TTCA010Rule.h"
#include "modules/expenses/budgets/adjustments/TTCA010ImportDialog.h"
#include "modules/expenses/budgets/subjects/TMultiSubjectSelForm.h"
#include "modules/expenses/budgets/subjects/TTCA002CheckFiliationForm.h"
#include "modules/expenses/common/FieldValues.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "framework/data/bills/BillSql.h"
#include "platform/ui/Action.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QMenu>
#include <QStringList>
#include <QLineEdit>
#include <QTabWidget>

namespace orvia::modules::budgets {

TBillFormDescriptor TTCA010Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = TTCA010Rule::Kind();
    d.BillNoField = QStringLiteral("BlNo");
    // The number within its budget (AdjSn) is drawn by the server.
    d.Master = {QStringLiteral("TCA010"), QStringLiteral("SELECT * FROM TCA010"),
                QStringLiteral("BlKindNo,BlNo,RecDt,BudgetAdjManNo,BlProcStateNo,BlActStateNo,ShiftToBN,Memo"), QStringLiteral("BlNo")};
    d.Detail = {QStringLiteral("TCA011"), QStringLiteral("SELECT * FROM TCA011"),
                QStringLiteral("BlNo,RowNo,RowMark,AdjSum,ShiftToBN,PayOutChargeSubjectNo,Memo"), QStringLiteral("RowNo")};
    d.Result = {QStringLiteral("VCA010"), QStringLiteral("SELECT * FROM VCA010"), {}, QStringLiteral("BlNo")};
    d.MasterEdits = {{QStringLiteral("BlNo"), QStringLiteral("调整单号"), true},
                     {QStringLiteral("ShiftToBN"), QStringLiteral("预算单号")},
                     {QStringLiteral("RecDt"), QStringLiteral("调整日期"), true},
                     {QStringLiteral("BudgetAdjManNo"), QStringLiteral("调整人"), true},
                     {QStringLiteral("AdjSn"), QStringLiteral("调整序号"), true},
                     {QStringLiteral("Memo"), QStringLiteral("备注")}};
    d.Lookups = {{QStringLiteral("BudgetAdjManNo"), QStringLiteral("TAF074")}, {QStringLiteral("PayOutChargeSubjectNo"), QStringLiteral("TAC001_2")}};
    d.DetailColumns = {{QStringLiteral("RowNo"), 40, TCellEditorKind::Auto, true, false, QStringLiteral("行号")},
                       {QStringLiteral("PayOutChargeSubjectNo"), 180, TCellEditorKind::Auto, false, false, QStringLiteral("预算科目")},
                       {QStringLiteral("AdjSum"), 110, TCellEditorKind::Number, false, true, QStringLiteral("调整金额")},
                       {QStringLiteral("Memo"), 200, TCellEditorKind::Auto, false, false, QStringLiteral("备注")}};
    d.FooterFields = {QStringLiteral("AdjSum")};
    d.MoneyFields = {QStringLiteral("AdjSum")};
    d.PrintTemplate = TTCA010Rule::Kind();
    d.Rule = RuleOf<TTCA010Rule>();
    return d;
}

TTCA010Form::TTCA010Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TCA010Form"));
    setWindowTitle(QStringLiteral("支出预算调整"));
    if (QTabWidget* pages = PgCtlDetail(); pages && pages->count() > 0) pages->setTabText(0, QStringLiteral("调整明细"));
    if (QTabWidget* pages = PageControl1(); pages && pages->count() > 0) pages->setTabText(0, QStringLiteral("调整明细"));
    auto* query = new QFormLayout(panQuery());
    m_qNo = purchasing::AddTextRow(*query, QStringLiteral("调整单号:"), QStringLiteral("QBlNo"));
    m_qBudget = purchasing::AddTextRow(*query, QStringLiteral("预算单号:"), QStringLiteral("QShiftToBN"));
    // An adjustment is always of a budget: "新增" of the new-bill menu starts from one.
    TAction* fromBudget = NewMenuActionList()->addAction(QStringLiteral("ActFromTCA002"), QStringLiteral("新增"));
    fromBudget->OnExecute = [this](TAction*) {
        if (m_linked.isEmpty()) AppendFromBudgetList();
        else if (const QString refusal = AdjustFromBudget(m_linked); !refusal.isEmpty()) AppMessageBox(refusal, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    };
    if (QMenu* menu = NewMenu()) menu->addAction(fromBudget);
    ActionList()->addAction(QStringLiteral("actSelSubjects"), QStringLiteral("选择调整科目"))->OnExecute = [this](TAction*) { ChooseAdjustSubjects(); };
    TAction* budgetBox = ActionList()->addAction(QStringLiteral("BudgetBlNoCustomDlg"), QStringLiteral("选择预算单"));
    budgetBox->setToolTip(QStringLiteral("选择需要调整的预算单"));
    budgetBox->OnExecute = [this](TAction*) { ChangeBudget(); };
}

void TTCA010Form::SetPope()
{
    TvqQueryInputForm::SetPope();
    TAction* append = Action(QStringLiteral("actAppend"));
    m_appendAllowed = append->isVisible();
    Action(QStringLiteral("ActFromTCA002"))->setVisible(*m_appendAllowed);
    append->setVisible(false);
    bool anyNew = false;
    for (QAction* item : NewMenu()->actions()) anyNew = anyNew || (item->isVisible() && !item->isSeparator());
    Action(QStringLiteral("actAppendButton"))->setVisible(anyNew);
}

bool TTCA010Form::runAppend()
{
    TAction* append = Action(QStringLiteral("actAppend"));
    const bool shown = append->isVisible();
    append->setVisible(m_appendAllowed.value_or(shown));
    const bool started = append->Execute();
    append->setVisible(shown);
    return started;
}

void TTCA010Form::ChooseAdjustSubjects()
{
    if ((GetFormState() != FormStates::Append && GetFormState() != FormStates::Edit) || !DataModule()) return;
    TADOConnection& conn = DataModule()->DBConn;
    const QString budget = expenses::textOf(datasetMaster, "ShiftToBN");
    auto head = bills::openRows(conn, QStringLiteral("SELECT BudgetKindNo FROM TCA002 WHERE BlNo = :B"), {{QStringLiteral("B"), Variant(budget)}});
    const QString kind = head->IsEmpty() ? QString() : expenses::textOf(*head, "BudgetKindNo");
    // The budget's subjects linked to its kind in the kind's order, its others in line order, then the kind's remaining ones.
    auto ordered = bills::openRows(conn,
                                   QStringLiteral("SELECT L.BudgetSubjectNo AS ID, CASE WHEN K.ID IS NULL THEN 2000000 + COALESCE(L.RowNo, 0) "
                                                  "ELSE 1000000 + COALESCE(K.ListSn, 0) END AS ListSn FROM TCA003 L LEFT OUTER JOIN TAC002 K "
                                                  "ON K.BudgetKindNo = :K AND K.BudgetSubjectNo = L.BudgetSubjectNo WHERE L.BlNo = :B "
                                                  "UNION ALL SELECT K.BudgetSubjectNo, 3000000 + COALESCE(K.ListSn, 0) FROM TAC002 K WHERE K.BudgetKindNo = :K "
                                                  "AND NOT EXISTS (SELECT 1 FROM TCA003 O WHERE O.BlNo = :B AND O.BudgetSubjectNo = K.BudgetSubjectNo) "
                                                  "ORDER BY 2"),
                                   {{QStringLiteral("B"), Variant(budget)}, {QStringLiteral("K"), Variant(kind)}});
    const std::vector<SubjectRow> all = loadSubjects(conn, false);
    std::vector<SubjectRow> candidates;
    for (ordered->First(); !ordered->Eof(); ordered->Next()) {
        const QString id = expenses::textOf(*ordered, "ID");
        for (const SubjectRow& row : all)
            if (row.id.compare(id, Qt::CaseInsensitive) == 0) candidates.push_back(row);
    }
    QStringList current;
    if (datasetDetail.State() != dsBrowse) datasetDetail.Post();
    TDataSet copy;
    copy.Clone(datasetDetail);
    for (copy.First(); !copy.Eof(); copy.Next())
        if (const QString s = expenses::textOf(copy, "PayOutChargeSubjectNo"); !s.isEmpty()) current << s;
    TMultiSubjectSelForm chooser(conn, this);
    chooser.setWindowTitle(QStringLiteral("选择调整科目"));
    chooser.SetKindMode(0);
    chooser.SetBudgetKind(kind, {kind});
    chooser.SetCandidates(std::move(candidates));
    chooser.SetSelectedIds(current);
    if ((runSubjectChooser ? runSubjectChooser(chooser) : chooser.ShowModal()) != mrOk) return;
    if (const QStringList chosen = chooser.GetSelectedIds(); chosen.join(u',') != current.join(u',')) ApplySubjectSelection(chosen);
}

void TTCA010Form::ApplySubjectSelection(const QStringList& subjects)
{
    TADODataSet& lines = datasetDetail;
    if (!lines.Active()) return;
    if (lines.State() != dsBrowse) lines.Post();
    const auto listed = [&](const QString& s) { return subjects.contains(s.trimmed(), Qt::CaseInsensitive); };
    for (bool dropped = true; dropped;) {
        dropped = false;
        for (lines.First(); !lines.Eof() && !dropped; lines.Next())
            if (!listed(expenses::textOf(lines, "PayOutChargeSubjectNo"))) {
                lines.Delete();
                dropped = true;
            }
    }
    QStringList present;
    int row = 0;
    for (lines.First(); !lines.Eof(); lines.Next()) {
        present << expenses::textOf(lines, "PayOutChargeSubjectNo").toLower();
        row = std::max(row, lines.FieldByName(QStringLiteral("RowNo")).AsInteger());
    }
    for (const QString& subject : subjects) {
        if (present.contains(subject.trimmed().toLower())) continue;
        present << subject.trimmed().toLower();
        lines.Append();
        lines.FieldByName(QStringLiteral("RowNo")).SetValue(Variant(++row));
        lines.FieldByName(QStringLiteral("RowMark")).SetValue(Variant(row));
        lines.FieldByName(QStringLiteral("ShiftToBN")).SetValue(datasetMaster.FieldByName(QStringLiteral("ShiftToBN")).Value());
        lines.FieldByName(QStringLiteral("PayOutChargeSubjectNo")).SetValue(subject.trimmed());
        lines.FieldByName(QStringLiteral("AdjSum")).SetValue(Variant(Currency()));
        lines.Post();
    }
    lines.First();
}

QString TTCA010Form::ShowBudgetAdjustments(const QString& budgetNo)
{
    if (!DataModule() || budgetNo.trimmed().isEmpty()) return {};
    TADOConnection& conn = DataModule()->DBConn;
    auto budget = bills::openRows(conn, QStringLiteral("SELECT BlProcStateNo, ParentBudgetNo FROM TCA002 WHERE BlNo = :B"), {{QStringLiteral("B"), Variant(budgetNo)}});
    if (budget->IsEmpty()) return {};
    if (expenses::textOf(*budget, "BlProcStateNo").toUpper() != u"REA") return QStringLiteral("只能对已生效的预算单进行预算调整！");
    if (!expenses::textOf(*budget, "ParentBudgetNo").isEmpty()) return QStringLiteral("该单据为分解预算，无对应的调整单据！");
    const bool any = !bills::openRows(conn, QStringLiteral("SELECT BlNo FROM TCA010 WHERE ShiftToBN = :B"), {{QStringLiteral("B"), Variant(budgetNo)}})->IsEmpty();
    if (BudgetAdjustmentMode == 0 && !any) return QStringLiteral("该单据无对应的调整单据！");
    m_linked = budgetNo;
    // Read-only, the window lists; managing, it adds, edits and deletes the budget's adjustments.
    for (const char* name : {"actAppend", "actEdit", "actDelete", "ActFromTCA002", "actSelSubjects", "BudgetBlNoCustomDlg"})
        if (TAction* a = Action(QString::fromLatin1(name))) a->setVisible(BudgetAdjustmentMode != 0 && a->isVisible());
    TSqlCondition c;
    c.sql(QStringLiteral("ShiftToBN = ")).value(budgetNo);
    // The operator's data rights hold here as in every list.
    RunQuery(c, false, true);
    if (runLinkedWindow) runLinkedWindow(*this);
    else ShowModal();
    return {};
}

bool TTCA010Form::AppendFromBudgetList()
{
    if (!DataModule()) return false;
    if (!runAppend() || FormState != FormStates::Append) return false;
    if (!runBudgetChoice()) {
        Cancel(false);
        return false;
    }
    return true;
}

bool TTCA010Form::ChangeBudget()
{
    if (!DataModule() || FormState != FormStates::Append) return false;
    if (!runBudgetChoice()) return false;
    // The rows of the former budget go; a subject comes over once.
    const QString chosen = expenses::textOf(datasetMaster, "ShiftToBN");
    QStringList kept;
    for (bool dropped = true; dropped;) {
        dropped = false;
        kept.clear();
        for (datasetDetail.First(); !datasetDetail.Eof(); datasetDetail.Next()) {
            const QString subject = expenses::textOf(datasetDetail, "PayOutChargeSubjectNo").toLower();
            if (expenses::textOf(datasetDetail, "ShiftToBN") != chosen || kept.contains(subject)) {
                datasetDetail.Delete();
                dropped = true;
                break;
            }
            kept << subject;
        }
    }
    numberRows();
    return true;
}

bool TTCA010Form::runBudgetChoice()
{
    if (!m_import) m_import = new TTCA010ImportDialog(this);
    int answer = mrNone;
    {
        // The list keeps still while the dialog runs: a move in it would load another bill over the new one.
        auto quietList = datasetResult.AfterScroll.suspend();
        m_import->SetTarget(datasetMaster, datasetDetail, *GetRule());
        m_import->runFiliationWindow = runFiliationWindow;
        m_import->PrepareImport();
        answer = runImportDialog ? runImportDialog(*m_import) : m_import->ShowModal();
    }
    if (answer != mrOk) return false;
    numberRows();
    return true;
}

void TTCA010Form::numberRows()
{
    if (datasetDetail.State() != dsBrowse) datasetDetail.Post();
    int row = 0;
    for (datasetDetail.First(); !datasetDetail.Eof(); datasetDetail.Next()) {
        datasetDetail.Edit();
        datasetDetail.FieldByName(QStringLiteral("RowNo")).SetValue(Variant(++row));
        datasetDetail.FieldByName(QStringLiteral("RowMark")).SetValue(Variant(row));
        datasetDetail.Post();
    }
    datasetDetail.First();
}

TSqlCondition TTCA010Form::GetStartCondition() const
{
    TSqlCondition c;
    c.sql(QStringLiteral(" 1=1 "));
    if (!m_qNo->text().trimmed().isEmpty()) purchasing::AddContainsTerm(c, QStringLiteral("BlNo"), m_qNo->text());
    else purchasing::AddContainsTerm(c, QStringLiteral("ShiftToBN"), m_qBudget->text());
    return c;
}

QString TTCA010Form::AdjustFromBudget(const QString& budgetNo)
{
    if (!DataModule()) return {};
    TADOConnection& conn = DataModule()->DBConn;
    auto budget = bills::openRows(conn, QStringLiteral("SELECT BlProcStateNo, BlActStateNo, ParentBudgetNo FROM TCA002 WHERE BlNo = :B"),
                                  {{QStringLiteral("B"), Variant(budgetNo)}});
    if (budget->IsEmpty()) return QStringLiteral("找不到该单据关联的预算单信息,不能执行此操作！");
    if (expenses::textOf(*budget, "BlProcStateNo").toUpper() != u"REA") return QStringLiteral("只能对已生效的预算单进行调整！");
    if (expenses::textOf(*budget, "BlActStateNo").compare(u"Pause", Qt::CaseInsensitive) == 0) return QStringLiteral("只能对未关闭的预算单进行调整！");
    if (!expenses::textOf(*budget, "ParentBudgetNo").isEmpty()) return QStringLiteral("只能对顶级预算单进行调整！");
    if (!runAppend()) return {};
    TDataSet& m = datasetMaster;
    if (m.State() == dsBrowse) m.Edit();
    m.FieldByName(QStringLiteral("ShiftToBN")).SetValue(budgetNo);
    auto subjects = bills::openRows(conn, QStringLiteral("SELECT BudgetSubjectNo FROM TCA003 WHERE BlNo = :B ORDER BY RowNo"),
                                    {{QStringLiteral("B"), Variant(budgetNo)}});
    for (subjects->First(); !subjects->Eof(); subjects->Next()) {
        datasetDetail.Append();
        datasetDetail.FieldByName(QStringLiteral("PayOutChargeSubjectNo")).SetValue(subjects->Fields(0).Value());
        datasetDetail.FieldByName(QStringLiteral("AdjSum")).SetValue(Variant(Currency()));
        datasetDetail.Post();
    }
    datasetDetail.First();
    return {};
}

bool TTCA010Form::CheckBeforePost()
{
    if (!TvqQueryInputForm::CheckBeforePost()) return false;
    // A new adjustment may not bring a subject together with an ancestor or descendant of one its budget holds.
    if (FormState != FormStates::Append || !DataModule()) return true;
    if (datasetDetail.State() == dsEdit || datasetDetail.State() == dsInsert) datasetDetail.Post();
    QStringList subjects;
    TDataSet copy;
    copy.Clone(datasetDetail);
    for (copy.First(); !copy.Eof(); copy.Next())
        if (const QString s = expenses::textOf(copy, "PayOutChargeSubjectNo"); !s.isEmpty()) subjects << s;
    return CheckSubjectFiliation(DataModule()->DBConn, expenses::textOf(datasetMaster, "ShiftToBN"), subjects,
                                 QStringLiteral("当前细表的科目与预算单明细科目存在上下级关系！请重新选择调整科目。"), this, runFiliationWindow);
}

void TTCA010Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    TDataSet& m = datasetMaster;
    if (m.State() == dsBrowse) m.Edit();
    const DateTime now = GetServerDateTime(DataModule() ? &DataModule()->DBConn : nullptr);
    m.FieldByName(QStringLiteral("RecDt")).SetValue(Variant(DateTime::fromQDate(now.toQDateTime().date())));
    if (const TvqDM* dm = DataModule()) m.FieldByName(QStringLiteral("BudgetAdjManNo")).SetValue(dm->LoginInfo.HandlerNo.trimmed());
    m.FieldByName(QStringLiteral("BlKindNo")).SetValue(TTCA010Rule::Kind());
    m.FieldByName(QStringLiteral("BlProcStateNo")).SetValue(QStringLiteral("REA"));
    m.FieldByName(QStringLiteral("BlActStateNo")).SetValue(QStringLiteral("Active"));
}

} // namespace orvia::modules::budgets

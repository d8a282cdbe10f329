/*
 * Keeps the items of one report as a tree and saves them through TTAF221_1Rule. The state the
 * pieces share is m_report: the tree's SQL, the list's condition, the number written into a new
 * record and the rule's ReportNo are taken from it, so SetCurrentReport has to run before the tree
 * or the list is read. An item at the top has no parent in the table but hangs under the top node
 * on screen, and BeforePost and AfterMoveNode translate that on the way back. A derived window
 * starts its work through AddWork, which turns exceptions into a message box.
 */
#include "modules/reports/budget/setup/TBudgetItemTreeForm.h"

#include "modules/reports/budget/items/TTAF221_1Rule.h"
#include "modules/reports/budget/items/TTAF221_BatchSetExprForm.h"
#include "modules/reports/budget/registration/TTAF220Form.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/query/TVQTaxiDialog.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/db/sql/SqlLiteral.h"

namespace orvia::modules::budget {

namespace {

// Starts from the rule's own description, so form and rule agree on it, and sets just the tree's
// fields on top.
TBillFormDescriptor itemDescriptor()
{
    TBillFormDescriptor d = TTAF221_1Rule::Describe();
    d.TreeFields = {QStringLiteral("ParentNo"), QStringLiteral("NoPath"), QStringLiteral("ReportProjName"), QStringLiteral("NamePath"),
                    QStringLiteral("Level"), QStringLiteral("ListSn")};
    return d;
}

} // namespace

TBudgetItemTreeForm::TBudgetItemTreeForm(QWidget* parent) : TvqBaseCustomizeTreeForm(itemDescriptor(), parent)
{
    ShowContinueBox = true;
    MasterEdit(QStringLiteral("ReportProjName"), QStringLiteral("项目名称:"));
    // The sort window (caption phrase 1098) over the entries "text\tkey"; OK gives them back in their new order.
    runOrderDialog = [this](QStringList& entries) {
        TVQTaxiDialog dialog(GetPhrase(1098), 300, this);
        dialog.setDataModule(DataModule());
        QStringList texts, keys;
        for (const QString& e : entries) {
            // The first tab divides an entry: "Rent\tRN3" gives the text "Rent" and the key "RN3".
            // Further tabs would stay in the key.
            texts << e.section(u'\t', 0, 0);
            keys << e.section(u'\t', 1);
        }
        dialog.SetItems(texts, keys);
        // Cancel returns before entries is touched, so the caller keeps the old order.
        if (dialog.ShowModal() != mrOk) return false;
        const QStringList ordered = dialog.Keys(), shown = dialog.Texts();
        entries.clear();
        for (int i = 0; i < ordered.size(); ++i) entries << shown.value(i) + u'\t' + ordered[i];
        return true;
    };
}

QString TBudgetItemTreeForm::GetTreeSQL() const
{
    // The report's items; an item without parent hangs under "全部".
    return QStringLiteral("SELECT ReportNo, ReportProjNo, ReportProjName, CASE WHEN ISNULL(ParentNo, '') = '' THEN '-1' ELSE ParentNo END AS ParentNo, "
                          "NoPath, ListSn, 1 AS StopUseState FROM TAF221 WHERE ReportNo = %1")
        .arg(sql::quotedLiteral(m_report));
}

TSqlCondition TBudgetItemTreeForm::GetQueryCondition() const
{
    TSqlCondition c;
    c.sql(QStringLiteral("ReportNo = ")).value(Variant(m_report));
    return c;
}

std::unique_ptr<TRule> TBudgetItemTreeForm::CreateRule()
{
    // SetCurrentReport skips a rule that does not exist yet, so a new rule is given the number
    // here.
    auto rule = std::make_unique<TTAF221_1Rule>(DataModule()->DBConn, &datasetMaster, &datasetResult);
    rule->ReportNo = m_report;
    return rule;
}

// Null when the form has no rule or one of another type.
TTAF221_1Rule* TBudgetItemTreeForm::ItemRule() { return dynamic_cast<TTAF221_1Rule*>(GetRule()); }

void TBudgetItemTreeForm::SetCurrentReport(const QString& reportNo)
{
    m_report = reportNo.trimmed();
    if (TTAF221_1Rule* rule = ItemRule()) rule->ReportNo = m_report;
}

void TBudgetItemTreeForm::InitNewRecord()
{
    // The base fills the record first, so nothing it sets can replace the report number.
    TvqBaseCustomizeTreeForm::InitNewRecord();
    datasetMaster.FieldByName(QStringLiteral("ReportNo")).SetValue(Variant(m_report));
}

void TBudgetItemTreeForm::BeforePost()
{
    // "全部" is no item: an item placed there has no parent.
    TField& parent = datasetMaster.FieldByName(QStringLiteral("ParentNo"));
    if (parent.AsString().trimmed() == TopKey) parent.SetValue(Variant::null());
    TvqBaseCustomizeTreeForm::BeforePost();
}

void TBudgetItemTreeForm::AfterMoveNode(const QString& movedKey, const QString& newParentKey, int)
{
    if (TTAF221_1Rule* rule = ItemRule()) {
        rule->ReportNo = m_report;
        // A drop on the top node, or one without a parent key, reaches the rule as "no parent"
        // instead of as a key.
        rule->MoveItem(movedKey, newParentKey.isEmpty() || newParentKey == TopKey ? std::nullopt : std::optional<QString>(newParentKey));
    }
}

TTAF220Form* TBudgetItemTreeForm::RegistrationForm()
{
    // Made once as a child widget of size 0, so its list and actions work without a window being
    // seen. The pointer is a QPointer: should the form be destroyed, it turns null and the next
    // call makes a new one.
    if (!m_registration) {
        m_registration = new TTAF220Form(this);
        m_registration->setWindowFlags(Qt::Widget);
        m_registration->setDataModule(DataModule());
        m_registration->setFixedSize(0, 0);
        m_registration->Initialize();
        m_registration->OnReportChanged = [this](const QString& reportNo) { ReportChanged(reportNo); };
        m_registration->show();
        m_registration->Query(QStringLiteral("1=1"));
    }
    return m_registration;
}

TAction* TBudgetItemTreeForm::AddWork(const char* name, const QString& caption, std::function<void()> work)
{
    // An action already known by this name is reused, so whatever refers to it gets the new
    // caption and work.
    TAction* a = Action(QString::fromLatin1(name));
    if (!a) a = ActionList()->addAction(QString::fromLatin1(name), caption);
    a->setText(caption);
    a->OnExecute = [this, work = std::move(work)](TAction*) {
        try {
            work();
        } catch (const std::exception& e) {
            // The program's own Exception carries its message as a QString; for others what() is
            // read as UTF-8.
            const auto* own = dynamic_cast<const Exception*>(&e);
            MessageBox(this, own ? own->message() : QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONERROR);
        }
    };
    return a;
}

std::optional<FormulaEditResult> TBudgetItemTreeForm::RunFormulaEditor(const FormulaEditor& own, const FormulaEditRequest& request)
{
    const FormulaEditor& editor = own ? own : GetFormulaEditor();
    if (!editor) throw Exception(QStringLiteral("没有可用的公式编辑器。"));
    return editor(this, *DataModule(), request);
}

bool TBudgetItemTreeForm::RunBatchEntry(const std::function<bool()>& own)
{
    // Without a report the answer is the same as after Cancel, so callers do not refresh.
    if (m_report.isEmpty()) return false;
    if (own) return own();
    TTAF221_BatchSetExprForm form(*ItemRule(), this);
    form.setDataModule(DataModule());
    form.Initialize();
    form.LoadCells(m_report);
    return form.ShowModal() == mrOk;
}

QString TBudgetItemTreeForm::ReportName(const QString& reportNo)
{
    auto r = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT ReportName FROM TAF220 WHERE ReportNo = :R"),
                             {{QStringLiteral("R"), Variant(reportNo)}});
    // An unknown number gives no row, hence the test before field 0 is read.
    return r->Eof() ? QString() : r->Fields(0).AsString().trimmed();
}

} // namespace orvia::modules::budget

/*
 * Lists the cash subjects from the view VAF134_XJ and changes CashMark, which is stored in TAF134.
 * The user either chooses subjects in a picker, whose work is done by the shared PickSubjectMarks,
 * or takes the mark off the current row through SetCashSubject. Both ways run under the same
 * object number and query the list again after a change.
 */
#include "modules/ledger/chart/TTAF134_XJForm.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TOperationScope.h"
#include "framework/forms/formula/TSelectDialog.h"
#include "modules/ledger/chart/SubjectMarks.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"


namespace orvia::modules::ledger {

namespace {

constexpr int CashSubjectObject = 3467;

} // namespace

TBillFormDescriptor TTAF134_XJForm::Describe()
{
    TBillFormDescriptor d;
    d.KeyField = d.BillNoField = QStringLiteral("SubjectNo");
    d.Master = {QStringLiteral("TAF134"), QStringLiteral("SELECT * FROM VAF134_XJ"), QStringLiteral("SubjectNo,CashMark"), QStringLiteral("SubjectNo")};
    d.Result = {QStringLiteral("VAF134_XJ"), QStringLiteral("SELECT * FROM VAF134_XJ"), {}, QStringLiteral("SubjectCode")};
    return d;
}

TTAF134_XJForm::TTAF134_XJForm(QWidget* parent)
    : LedgerCodeTableForm(Describe(),
                          {{QStringLiteral("SubjectCode"), QStringLiteral("科目编码")}, {QStringLiteral("SubjectName"), QStringLiteral("科目名称")},
                           {QStringLiteral("NamePath"), QStringLiteral("科目全称")}},
                          parent)
{
    setObjectName(QStringLiteral("TAF134_XJForm"));
    setWindowTitle(QStringLiteral("现金科目"));
    // The actions run long after this constructor has returned, so the handler below captures this
    // helper by copy and not by reference.
    const auto refuse = [this](const Exception& e) { MessageBox(GetMessageParent(), e.message(), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION); };
    ActionList()->addAction(QStringLiteral("actModifyOperant"), QStringLiteral("设置现金科目"))->OnExecute = [this](TAction*) { PickCashSubjects(); };
    ActionList()->addAction(QStringLiteral("ActCancelCash"), QStringLiteral("取消现金科目"))->OnExecute = [this, refuse](TAction*) {
        if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
        try {
            SetCashSubject(datasetResult.FieldByName(QStringLiteral("SubjectCode")).AsString(), false);
        } catch (const Exception& e) {
            refuse(e);
        }
    };
}

// Defined here because the header only declares TSelectDialog, and the unique_ptr needs the
// complete type to delete it.
TTAF134_XJForm::~TTAF134_XJForm() = default;

bool TTAF134_XJForm::PickCashSubjects()
{
    // The picker is created at the first use and then kept for later calls.
    if (!m_picker) m_picker = std::make_unique<TSelectDialog>();
    if (!PickSubjectMarks(*this, *m_picker, SubjectMark::Cash, CashSubjectObject, runPicker)) return false;
    // The condition holds for each row, so the whole list is loaded again. A picker that changed
    // nothing returns before this.
    Query(QStringLiteral("1=1"));
    return true;
}

void TTAF134_XJForm::SetCashSubject(const QString& subjectCode, bool on)
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    // The subject as stored decides: a leaf in use takes the mark; the mark goes off as nothing.
    auto subject = bills::openRows(dm->DBConn, QStringLiteral("SELECT SubjectNo, LastLevel, StartState FROM VAF134 WHERE UPPER(SubjectCode) = UPPER(:Code)"),
                                   {{QStringLiteral("Code"), Variant(subjectCode.trimmed())}});
    // The code is matched trimmed and without regard to case; the update below then goes by the
    // SubjectNo of the row found.
    if (subject->IsEmpty()) throw EDatabaseError(QStringLiteral("请输入正确的会计科目编码！"));
    // The test applies only to setting the mark, so a subject that has since been stopped or
    // gained subjects below it can still lose it.
    if (on && (subject->Fields(1).AsInteger() != 1 || subject->Fields(2).AsInteger() != 1))
        throw EDatabaseError(QStringLiteral("只有启用的末级科目才能设为现金科目！"));
    TOperationScope tx(dm->DBConn, TOperation::OfObject(CashSubjectObject, 203));
    bills::execute(dm->DBConn, QStringLiteral("UPDATE TAF134 SET CashMark = :Mark WHERE SubjectNo = :No"),
                   {{QStringLiteral("Mark"), on ? Variant(1) : Variant::null()}, {QStringLiteral("No"), subject->Fields(0).Value()}});
    tx.commit();
    // Queried after the commit, so the list shows the mark as stored.
    Query(QStringLiteral("1=1"));
}

} // namespace orvia::modules::ledger

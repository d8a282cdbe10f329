/*
 * Edits the administrative areas as a tree kept in the single table TAD004, which serves as
 * master, result list and lookup of the parent area alike. Describe supplies the descriptor the
 * base form is built from, the constructor adds the edits, and CreateRule ties the two datasets to
 * the tree rule. Stopping an area is handled here as a sequence of its own: ask, confirm, write,
 * then read the list again.
 */
#include "modules/customers/areas/TTAD004Form.h"

#include "framework/data/datamodules/TvqDM.h"
#include "modules/customers/common/CustomerFormParts.h"
#include "modules/customers/common/CustomerRoutines.h"
#include "modules/customers/common/TCustomerTreeRule.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/MessageBox.h"

namespace orvia::modules::customers {

// Static because the constructor passes the result to the base class before this form exists.
TBillFormDescriptor TTAD004Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = QStringLiteral("TAD004");
    d.KeyField = d.BillNoField = QStringLiteral("AdminAreaNo");
    d.Master = {QStringLiteral("TAD004"), QStringLiteral("SELECT * FROM TAD004"),
                QStringLiteral("AdminAreaNo,AdminAreaStandardNo,AdminAreaName,AdminAreaCode,ParentAreaNo,NoPath,NamePath,StopUseState,"
                               "SectionNo,ListSn"),
                QStringLiteral("AdminAreaNo")};
    d.Result = {QStringLiteral("TAD004"), QStringLiteral("SELECT * FROM TAD004"), {}, QStringLiteral("NoPath")};
    d.Lookups = {{QStringLiteral("ParentAreaNo"), QStringLiteral("TAD004")}};
    // The entries go by position: the empty string holds the fifth place so that ListSn stays in
    // the sixth.
    d.TreeFields = {QStringLiteral("ParentAreaNo"), QStringLiteral("NoPath"), QStringLiteral("AdminAreaName"), QStringLiteral("NamePath"),
                    QString(), QStringLiteral("ListSn")};
    // The third entry is the name of the edit the condition is read from; it has to match the
    // names given to AddConditionEdits at the end of the constructor.
    d.QueryConditions = {{QStringLiteral("AdminAreaNo"), QStringLiteral("like"), QStringLiteral("edtQAdminAreaNo")},
                         {QStringLiteral("AdminAreaName"), QStringLiteral("like"), QStringLiteral("edtQAdminAreaName")}};
    return d;
}

TTAD004Form::TTAD004Form(QWidget* parent)
    : TCustomerTreeForm(Describe(), QStringLiteral("TAD004"), QStringLiteral("TAD004"),
                        {{"AdminAreaNo", "地域编码"}, {"AdminAreaName", "地域名称"}, {"AdminAreaCode", "地域助记码"},
                         {"AdminAreaStandardNo", "地域标准代码"}, {"SectionNo", "区号"}, {"ParentAreaNo", "上级地域"},
                         {"StopUseState", "启用"}},
                        parent)
{
    setObjectName(QStringLiteral("TAD004Form"));
    setWindowTitle(QStringLiteral("行政区域编码设置"));
    m_codes << QStringLiteral("TAD004_1") << QStringLiteral("TAD004_2") << QStringLiteral("TAD004_CL");
    // Read-only, so the user never types or changes an area's number here; the other fields stay
    // open to editing.
    MasterEdit(QStringLiteral("AdminAreaNo"), QStringLiteral("地域编码"))->setReadOnly(true);
    MasterEdit(QStringLiteral("AdminAreaName"), QStringLiteral("地域名称"));
    MasterEdit(QStringLiteral("AdminAreaCode"), QStringLiteral("地域助记码"));
    MasterEdit(QStringLiteral("AdminAreaStandardNo"), QStringLiteral("地域标准代码"));
    MasterEdit(QStringLiteral("SectionNo"), QStringLiteral("区号"));
    AddConditionEdits(*this, {{"edtQAdminAreaNo", "地域编码"}, {"edtQAdminAreaName", "地域名称"}});
}

// The rule receives the addresses of the form's own datasets, so it must not outlive the form. The
// tree columns go by position, and the area name fills two of the places.
std::unique_ptr<TRule> TTAD004Form::CreateRule()
{
    TTreeColumns columns{QStringLiteral("TAD004"), QStringLiteral("AdminAreaNo"), QStringLiteral("AdminAreaName"), QStringLiteral("ParentAreaNo"),
                   QStringLiteral("NoPath"), QStringLiteral("NamePath"), QStringLiteral("AdminAreaName"), QStringLiteral("TAD004"), {}, {}};
    return std::make_unique<TCustomerTreeRule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetResult, std::move(columns));
}

// Asks for a refusal before the confirmation, so the user is not made to confirm something already
// ruled out. The write can still fail, because the area may come into use while the question is
// open; that failure arrives as an exception and is shown the same way.
void TTAD004Form::SetStopUse()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    // Copied out of the row because the number is needed again after the list has been requeried.
    const QString area = fieldText(datasetResult, QStringLiteral("AdminAreaNo"));
    TADOConnection& c = DataModule()->DBConn;
    LastRefusal.clear();
    if (const QString refusal = askCustomerRecord(c, QStringLiteral("TAD004"), area, QStringLiteral("STOP")); !refusal.isEmpty()) {
        ShowRefusal(refusal);
        return;
    }
    // The second button is the default, so pressing Enter cancels instead of stopping the area.
    if (MessageBox(this, GetStopUseConfirmText(), GetPhrase(7008), MB_OKCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON2) != IDOK) return;
    try {
        writeUseState(c, GetBlKindNo(), QStringLiteral("TAD004"), QStringLiteral("AdminAreaNo"), area, false, QStringLiteral("TAD004"));
    } catch (const Exception& e) {
        ShowRefusal(e.message());
    }
    // Reached after a failed write too: the list is read again either way and shows what is
    // stored, with the cursor back on the same area.
    NotifyCodesChanged();
    RequeryAndLocate(Variant(area));
}

} // namespace orvia::modules::customers

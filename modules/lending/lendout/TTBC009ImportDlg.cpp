#include "modules/lending/lendout/TTBC009ImportDlg.h"

#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "platform/core/Exceptions.h"

#include <QLineEdit>

namespace orvia::modules::lending {

TTBC009ImportDlg::TTBC009ImportDlg(QWidget* parent) : TTBC003ImportDlg(parent)
{
    setObjectName(QStringLiteral("ImportTBC009FromTBB001Dlg"));
    // A lend-out line keeps no remark of its own.
    DetailSourceFields.remove(QStringLiteral(",Memo"));
    DetailTargetFields.remove(QStringLiteral(",Memo"));
}

TSqlCondition TTBC009ImportDlg::GetWhereParams()
{
    TSqlCondition c(QStringLiteral("JcO"));
    c.sql(QStringLiteral("BlKindNo = 'TBB001'"));
    if (const QString number = Conditions.number->text(); !number.trimmed().isEmpty())
        return c.sql(QStringLiteral(" AND BlNo LIKE ")).value(number);
    if (Conditions.DaysReversed()) throw Exception(purchasing::TPickQueryPanel::DaysReversedText());
    Conditions.AddTerms(c, QStringLiteral("EmpNo"), *DataConnection());
    purchasing::AddChoiceTerm(c, QStringLiteral("CAUnitNo"), QCAUnitNo);
    if (const QString contract = QContractNo->text().trimmed(); !contract.isEmpty())
        c.sql(QStringLiteral(" AND ContractNo = ")).value(contract);
    return c;
}

} // namespace orvia::modules::lending

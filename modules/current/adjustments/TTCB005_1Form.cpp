/*
 * Narrows the adjustment bill to a plain split, in which the parts keep the entry's party and
 * differ in amount and other type. Everything else, from choosing the entry to confirming the
 * bill, is inherited from TTCB005Form.
 */
#include "modules/current/adjustments/TTCB005_1Form.h"

#include "platform/ui/MessageBox.h"

namespace orvia::modules::current {

TBillFormDescriptor TTCB005_1Form::Describe()
{
    TBillFormDescriptor d = TTCB005Form::Describe(QStringLiteral("TCB005_1"));
    // The inherited master fields stay as declared; the bill number alone gets another caption.
    for (TMasterEditDecl& e : d.MasterEdits)
        if (e.Field == u"AdjustBlNo") e.Caption = QStringLiteral("拆分单号:");
    // Every part is the entry's party and type: only its other type and amount are the user's.
    d.DetailColumns = {{QStringLiteral("SquareManNo"), 150, TCellEditorKind::Lookup, true},
                       {QStringLiteral("OtherGathPayClsNo"), 150, TCellEditorKind::Lookup},
                       {QStringLiteral("SquareSum"), 150, TCellEditorKind::Number, false, true}};
    return d;
}

TTCB005_1Form::TTCB005_1Form(QWidget* parent) : TTCB005Form(Describe(), parent)
{
    setObjectName(QStringLiteral("TCB005_1Form"));
    setWindowTitle(QStringLiteral("往来拆分单"));
}

// The party is carried over as well, because its column is not the user's to fill in here.
QStringList TTCB005_1Form::FurtherPartFields() const
{
    return TTCB005Form::FurtherPartFields() << QStringLiteral("SquareManNo");
}

bool TTCB005_1Form::CheckBeforePost()
{
    if (!TTCB005Form::CheckBeforePost()) return false;
    // A single part of the full amount passes the inherited sum check but splits nothing, so at
    // least two parts are required.
    if (datasetDetail.RecordCount() <= 1) {
        MessageBox(this, QStringLiteral("您还未拆分单据。"), GetPhrase(7008) + QStringLiteral("(7008)"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return true;
}

} // namespace orvia::modules::current

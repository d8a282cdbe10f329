/*
 * Sets up the shared relevancy dialog to link one accounting subject to first-level expense
 * subjects: it passes the source query, the captions and the link table's columns, and leaves
 * loading and saving to the base class.
 */
#include "modules/ledger/chart/TTAF134RelevancyForm.h"

#include <QLabel>

namespace orvia::modules::ledger {

TTAF134RelevancyForm::TTAF134RelevancyForm(TADOConnection& connection, int objectNo, const QString& subjectNo, QWidget* parent)
    : TRelevancyForm(connection, objectNo, 203, parent)
{
    setObjectName(QStringLiteral("TTAF134RelevancyForm"));
    setWindowTitle(QStringLiteral("会计科目关联费用科目"));
    LabelCaption()->setText(windowTitle());
    // A top-level row may hold null or an empty string as its parent, so both are tested.
    ItemSource = QStringLiteral("SELECT * FROM TAC001 WHERE (ParentNo IS NULL OR ParentNo = '') AND StopUseState = 1");
    SetCaptions(QStringLiteral("待关联的费用一级科目"), QStringLiteral("已关联的费用一级科目"),
                {QStringLiteral("费用科目编码"), QStringLiteral("费用科目简称"), QStringLiteral("费用科目名称")});
    SetRelation(QStringLiteral("TAC027"), QStringLiteral("AcctSubjectNo"), QStringLiteral("ChargeSubjectNo"), QStringLiteral("ChargeSubjectCode"),
                QStringLiteral("ChargeSubjectName"), subjectNo);
}

} // namespace orvia::modules::ledger

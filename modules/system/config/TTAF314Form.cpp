/*
 * Sets up the code table of importance degrees by describing it to the base form. Describe names
 * the tables, key, sequence and search condition, and the constructor passes that to
 * TConfigCodeTableForm before adding captions, edits and the search box. Records are edited in
 * TAF314, while the result list reads VAF314.
 */
#include "modules/system/config/TTAF314Form.h"

#include "platform/ui/DBControls.h"

#include <QLineEdit>

namespace orvia::modules::system {

TBillFormDescriptor TTAF314Form::Describe()
{
    TBillFormDescriptor d;
    d.KeyField = d.BillNoField = QStringLiteral("ImportDegreeNo");
    d.SequenceKey = QStringLiteral("TAF314");
    d.Master = {QStringLiteral("TAF314"), QStringLiteral("SELECT * FROM TAF314"),
                QStringLiteral("ImportDegreeNo,ImportDegreeName,ListSn"), QStringLiteral("ListSn")};
    d.Result = {QStringLiteral("VAF314"), QStringLiteral("SELECT * FROM VAF314"), {}, QStringLiteral("ListSn")};
    // The third entry is the object name of the search box, so it must stay the same as the name
    // given to AddConditionBox in the constructor.
    d.QueryConditions = {{QStringLiteral("ImportDegreeName"), QStringLiteral("like"), QStringLiteral("QImportDegreeName")}};
    return d;
}

TTAF314Form::TTAF314Form(QWidget* parent)
    : TConfigCodeTableForm(Describe(), {QStringLiteral("ImportDegreeName"), QStringLiteral("ImportDegreeName,ListSn"), false, false},
                           parent)
{
    setObjectName(QStringLiteral("TAF314Form"));
    setWindowTitle(QStringLiteral("重要程度编码设置"));
    DictionaryName = QStringLiteral("VAF314");
    Labels = {{QStringLiteral("ImportDegreeNo"), QStringLiteral("重要程度编码")},
              {QStringLiteral("ImportDegreeName"), QStringLiteral("重要程度名称")},
              {QStringLiteral("ListSn"), QStringLiteral("显示序号")}};
    // The number comes from the sequence TAF314, so the user can't type it.
    MasterEdit(QStringLiteral("ImportDegreeNo"), QStringLiteral("重要程度编码"))->setReadOnly(true);
    MasterEdit(QStringLiteral("ImportDegreeName"), QStringLiteral("重要程度名称"));
    MasterEdit(QStringLiteral("ListSn"), QStringLiteral("显示序号"));
    QImportDegreeName = AddConditionBox(QStringLiteral("QImportDegreeName"), QStringLiteral("重要程度名称:"));
}

} // namespace orvia::modules::system

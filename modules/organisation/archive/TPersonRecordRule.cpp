#include "modules/organisation/archive/TPersonRecordRule.h"

#include "modules/organisation/archive/TPersonRecordForm.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/checks/RecordChecks.h"
#include "platform/db/Field.h"

namespace orvia::modules::organisation {

TPersonRecordRule::TPersonRecordRule(TADOConnection& connection, const TPersonRecordKind& kind, TADODataSet& master,
                                     TADODataSet& list)
    : TRule(&connection, std::make_unique<TBillNumber>(&connection, QString::fromLatin1(kind.code), 1)), m_kind(kind)
{
    const QString code = QString::fromLatin1(kind.code);
    SetBlKindNo(code);
    TDatasetInfo m;
    m.DataSet = &master;
    m.Kind = DatasetKind::Master;
    m.TableName = code;
    m.KeyField = m.NumberField = QStringLiteral("ID");
    m.FieldList = QString::fromLatin1(kind.written);
    m.SelectSQL = QStringLiteral("SELECT * FROM ") + code;
    AddDataSet(code, m);
    TDatasetInfo l;
    l.DataSet = &list;
    l.Kind = DatasetKind::List;
    l.TableName = QString::fromLatin1(kind.view);
    l.KeyField = l.NumberField = QStringLiteral("ID");
    l.FieldList = QStringLiteral("*");
    l.SelectSQL = QStringLiteral("SELECT * FROM ") + l.TableName;
    AddDataSet(QString(code + QStringLiteral("RESULT")), l);
}

void TPersonRecordRule::BeforeSave()
{
    TRule::BeforeSave();
    if (SaveMode == SaveModes::Delete) return;
    TDataSet& row = *GetDatasetInfo(DatasetKind::Master)->DataSet;
    QString required = QString::fromLatin1(m_kind.required);
    if (const TField* certificate = row.FindField(QStringLiteral("IfKnowledgeCertificate"));
        certificate && !certificate->IsNull() && certificate->AsBoolean())
        required += QStringLiteral(",CertificateName");
    checks::CheckRequiredFields(row, required);
}

} // namespace orvia::modules::organisation

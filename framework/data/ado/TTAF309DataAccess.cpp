#include "framework/data/ado/TTAF309DataAccess.h"

#include "platform/db/Field.h"

#include <QUuid>

namespace orvia {

namespace {

const QString FilesQuery = QStringLiteral(
    "SELECT FileResourceNo, FileName, FileType, RelevancyNo, RelevancyObjectKind, FileText FROM TAF309");

} // namespace

TTAF309DataAccess::TTAF309DataAccess() { m_rows.SetLockType(ltBatchOptimistic); }

void TTAF309DataAccess::SetConnection(TADOConnection* connection) { m_rows.SetConnection(connection); }

void TTAF309DataAccess::Open(const QString& condition, const bills::SqlArgs& args)
{
    m_condition = condition.trimmed().isEmpty() ? QStringLiteral("1=2") : condition.trimmed();
    m_args = m_condition == u"1=2" ? bills::SqlArgs() : args;
    Reopen();
}

void TTAF309DataAccess::Reopen()
{
    m_rows.Close();
    m_rows.SetCommandText(FilesQuery + QStringLiteral(" WHERE ") + m_condition + QStringLiteral(" ORDER BY FileName"));
    for (const auto& [name, value] : m_args) m_rows.Parameters().ParamByName(name).SetValue(value);
    m_rows.Open();
}

void TTAF309DataAccess::AppendFile()
{
    m_rows.Append();
    m_rows.FieldByName(QStringLiteral("FileResourceNo")).SetValue(Variant(QUuid::createUuid().toString(QUuid::Id128)));
    if (!m_relevancyNo.isEmpty()) m_rows.FieldByName(QStringLiteral("RelevancyNo")).SetValue(Variant(m_relevancyNo));
    if (!m_relevancyKind.isEmpty()) m_rows.FieldByName(QStringLiteral("RelevancyObjectKind")).SetValue(Variant(m_relevancyKind));
}

void TTAF309DataAccess::DeleteFile(const QString& key)
{
    if (!m_rows.Active() || m_rows.IsEmpty()) return;
    if (!key.isEmpty() && !m_rows.Locate(QStringLiteral("FileResourceNo"), Variant(key))) return;
    m_rows.Delete();
}

void TTAF309DataAccess::setOnCurrent(const char* field, const QString& value)
{
    if (m_rows.State() == dsBrowse) m_rows.Edit();
    m_rows.FieldByName(QString::fromLatin1(field)).SetValue(Variant(value));
}

void TTAF309DataAccess::SetFileName(const QString& name) { setOnCurrent("FileName", name); }
void TTAF309DataAccess::SetFileType(const QString& type) { setOnCurrent("FileType", type.left(20)); }

void TTAF309DataAccess::SetRelevancyNo(const QString& no)
{
    m_relevancyNo = no;
    // Only a row being added takes it: a stored file never moves to another object this way.
    if (m_rows.State() == dsInsert) setOnCurrent("RelevancyNo", no);
}

void TTAF309DataAccess::SetRelevancyObjectKind(const QString& kind)
{
    m_relevancyKind = kind;
    if (m_rows.State() == dsInsert) setOnCurrent("RelevancyObjectKind", kind);
}

TField& TTAF309DataAccess::FileTextField() { return m_rows.FieldByName(QStringLiteral("FileText")); }

void TTAF309DataAccess::ApplyUpdates()
{
    if (m_rows.State() != dsBrowse) m_rows.Post();
    try {
        m_rows.UpdateBatch();
    } catch (...) {
        // None of them is stored: the list shows what the account set holds.
        m_rows.CancelBatch();
        throw;
    }
}

} // namespace orvia

/*
 * Decides whether an asset or equipment code may be stored, and tells whether units are registered
 * under it. BeforeSave first tidies the typed texts, then tests required fields, the two marks,
 * uniqueness, what registered units lock, and the ranges; the first failure throws, so the
 * inherited save step is not reached. Locked values are compared with the row read again from
 * TAD040, because the dataset already holds the edited ones. SkipChecks leaves only the inherited
 * step.
 */
#include "modules/assets/codes/TTAD040Rule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::assets {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

// The statement must take one parameter named No and select a count first; COUNT(*) gives a row
// even when nothing matches, so Fields(0) is read without an empty test.
bool any(TADOConnection& connection, const QString& sql, const QString& value)
{
    return bills::openRows(connection, sql, {{QStringLiteral("No"), Variant(value)}})->Fields(0).AsInteger() > 0;
}

} // namespace

bool TTAD040Rule::HasUnits(TADOConnection& connection, const QString& codeNo)
{
    return any(connection, QStringLiteral("SELECT COUNT(*) FROM TCD004 WHERE BankrollNo = :No"), codeNo)
           || any(connection, QStringLiteral("SELECT COUNT(*) FROM TCF002 WHERE BankrollEquipmentNo = :No"), codeNo);
}

// Trimmed like the edited value in BeforeSave, so that padding in the column does not look like a
// changed method.
QString TTAD040Rule::GetStoredDepreciMeans(const QString& codeNo)
{
    auto stored = bills::openRows(*Connection(), QStringLiteral("SELECT DepreciMeansID FROM TAD040 WHERE EquipmentNo = :No"),
                                  {{QStringLiteral("No"), Variant(codeNo)}});
    return stored->IsEmpty() ? QString() : stored->Fields(0).AsString().trimmed();
}

void TTAD040Rule::BeforeSave()
{
    if (!SkipChecks && (SaveMode == SaveModes::Append || SaveMode == SaveModes::Modify)) {
        TDataSet& code = *GetDatasetInfo(DatasetKind::Master)->DataSet;
        for (const char* name : {"EquipmentName", "EquipmentCode", "BankrollEquipmentNoPrefix"}) {
            TField& f = code.FieldByName(field(name));
            // A text of blanks only becomes null, so the required check below sees it as missing;
            // a null field is left alone.
            if (const QString trimmed = f.AsString().trimmed(); !f.IsNull() && trimmed != f.AsString()) {
                // The record enters edit only when a text really changes.
                if (code.State() == dsBrowse) code.Edit();
                f.SetValue(trimmed.isEmpty() ? Variant() : Variant(trimmed));
            }
        }
        checks::CheckRequiredFields(code, QStringLiteral("EquipmentName,EquipmentCode,SnDigit,BankrollEquipmentNoPrefix"));
        const bool asset = code.FieldByName(field("BankrollMark")).AsBoolean();
        if (!asset && !code.FieldByName(field("EquipmentMark")).AsBoolean())
            throw EDatabaseError(QStringLiteral("\"长期资产\"和\"设备标识\"不能同时为空！"));
        refuseTaken(code, "BankrollEquipmentNoPrefix", QStringLiteral("编号前缀不能重复！"));
        refuseTaken(code, "EquipmentName", QStringLiteral("名称不能重复！"));
        refuseTaken(code, "EquipmentCode", QStringLiteral("助记码不能重复！"));
        const QString no = code.FieldByName(field("EquipmentNo")).AsString().trimmed();
        const QString prefix = code.FieldByName(field("BankrollEquipmentNoPrefix")).AsString();
        // The count is taken for a changed record only; for a new one the prefix and method are
        // still free.
        const bool registered = SaveMode == SaveModes::Modify && HasUnits(*Connection(), no);
        if (registered) {
            auto stored = bills::openRows(*Connection(), QStringLiteral("SELECT BankrollEquipmentNoPrefix FROM TAD040 WHERE EquipmentNo = :No"),
                                          {{QStringLiteral("No"), Variant(no)}});
            if (!stored->IsEmpty() && stored->Fields(0).AsString().trimmed() != prefix)
                throw EDatabaseError(QStringLiteral("编号前缀已被引用不能修改！"));
        }
        if (prefix.size() > 10) throw EDatabaseError(QStringLiteral("编码前缀长度不能大于10！"));
        // Together with the next line this keeps the serial width within 1 to 10: 10 passes, 11
        // and 0 are refused.
        if (code.FieldByName(field("SnDigit")).AsInteger() > 10) throw EDatabaseError(QStringLiteral("序号位数不能大于10！"));
        if (code.FieldByName(field("SnDigit")).AsInteger() < 1) throw EDatabaseError(QStringLiteral("序号位数必须大于0！"));
        if (asset) {
            const QString method = code.FieldByName(field("DepreciMeansID")).AsString().trimmed();
            // Method "4" needs neither life nor rate. An empty method also differs from "4", so it
            // is refused here as missing.
            if (method != QLatin1String("4")) checks::CheckRequiredFields(code, QStringLiteral("DepreciMeansID,UsedYear,RemainderRate"));
            // Narrower than HasUnits: only rows in TCD004 lock the method, so a code with rows in
            // TCF002 alone may still change it.
            if (registered && any(*Connection(), QStringLiteral("SELECT COUNT(*) FROM TCD004 WHERE BankrollNo = :No"), no)
                && method != GetStoredDepreciMeans(no))
                throw EDatabaseError(QStringLiteral("当前资产已经存在登记数据，折旧方法不能修改！"));
            const TField& rate = code.FieldByName(field("RemainderRate"));
            // The rate is a fraction with the upper end excluded: 0 and 0.05 pass, 1 is refused. A
            // null rate passes, which a code with method "4" may have.
            if (!rate.IsNull() && (rate.AsFloat() < 0 || rate.AsFloat() >= 1)) throw EDatabaseError(QStringLiteral("残值率必须在0%到100%之间！"));
        }
    }
    TDescribedRule::BeforeSave();
}

// The column name becomes part of the SQL text, so callers pass fixed names, while the value
// travels as a parameter. A record without an ID is compared as ID 0, and a stored one leaves
// itself out by its ID. Stopped codes count too, as the query does not look at the use state.
void TTAD040Rule::refuseTaken(TDataSet& code, const char* column, const QString& refusal)
{
    const TField& id = code.FieldByName(field("ID"));
    auto others = bills::openRows(*Connection(),
                                  QStringLiteral("SELECT COUNT(*) FROM TAD040 WHERE LTRIM(RTRIM(%1)) = :Value AND ID <> :ID").arg(QLatin1String(column)),
                                  {{QStringLiteral("Value"), Variant(code.FieldByName(field(column)).AsString().trimmed())},
                                   {QStringLiteral("ID"), Variant(id.IsNull() ? 0 : id.AsInteger())}});
    if (others->Fields(0).AsInteger() > 0) throw EDatabaseError(refusal);
}

} // namespace orvia::modules::assets

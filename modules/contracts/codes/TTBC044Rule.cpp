/*
 * Checks a contract class before it is saved or deleted and stores its path after the row is
 * posted. BeforeSave works in a fixed order: trim both names, test the required fields, read the
 * category, then search for duplicates within one major kind. The two post hooks write the path
 * from the category's row, and BeforeDeleteBill looks for contracts that name the class. A check
 * that fails raises an exception, which ends the operation before the steps behind it run.
 */
#include "modules/contracts/codes/TTBC044Rule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "modules/contracts/codes/ContractMajorKind.h"
#include "modules/contracts/codes/TContractCodeRule.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::contracts {

// An empty result is a valid state: BeforeSave then takes the kind from the path of the chosen
// category.
void TTBC044Rule::SetMajorKind(const QString& kind) { m_majorKind = CheckedMajorKind(kind); }

// A field the dataset lacks, a null and a blank all come back as an empty string, so callers bind
// the result without testing it first.
QString TTBC044Rule::masterText(const char* field) const
{
    const TField* f = GetDatasetInfo(DatasetKind::Master)->DataSet->FindField(QString::fromLatin1(field));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

// One row is enough to answer, so nothing is counted; the query runs on the caller's connection
// and sees what that connection sees.
bool TTBC044Rule::IsClassUsed(TADOConnection& connection, const QString& classNo)
{
    return !bills::openRows(connection, QStringLiteral("SELECT ContractClsNo FROM TBC046 WHERE ContractClsNo = :No"),
                            {{QStringLiteral("No"), Variant(classNo)}})
                ->IsEmpty();
}

void TTBC044Rule::BeforeSave()
{
    // Other save modes skip these checks and go straight to the base rule.
    if (SaveMode == SaveModes::Append || SaveMode == SaveModes::Modify) {
        TDataSet& cls = *GetDatasetInfo(DatasetKind::Master)->DataSet;
        for (const char* name : {"ContractClsName", "ContractClsCode"}) {
            TField& f = cls.FieldByName(QString::fromLatin1(name));
            // Trimming comes before the checks so that "ABC " is compared and stored as "ABC". The
            // field is written only when the text changes, so an unchanged record is not put into
            // edit state for nothing.
            if (const QString trimmed = f.AsString().trimmed(); !f.IsNull() && trimmed != f.AsString()) {
                if (cls.State() == dsBrowse) cls.Edit();
                f.SetValue(Variant(trimmed));
            }
        }
        checks::CheckRequiredFields(cls, QStringLiteral("ContractClsName,ContractClsCode,StartRateMark,ContractMostTypeNo"));
        // Read even when the window has a kind: the row proves that the category exists, and its
        // NoPath supplies the kind when the window has none.
        auto category = bills::openRows(*Connection(), QStringLiteral("SELECT NoPath FROM TBF004 WHERE ContractMostTypeNo = :No"),
                                        {{QStringLiteral("No"), Variant(masterText("ContractMostTypeNo"))}});
        if (category->IsEmpty()) throw EDatabaseError(QStringLiteral("合同大类“%1”不存在！").arg(masterText("ContractMostTypeNo")));
        // Compared within the window's kind, or the kind of the category when opened without one.
        const QString kind = m_majorKind.isEmpty() ? MajorKindOfPath(category->Fields(0).AsString().trimmed()) : m_majorKind;
        if (const QString pattern = MajorKindPathPattern(kind); !pattern.isEmpty())
            for (const char* column : {"ContractClsName", "ContractClsCode"})
                if (!bills::openRows(*Connection(),
                                     QStringLiteral("SELECT C.ContractClsNo FROM TBC044 C INNER JOIN TBF004 T ON T.ContractMostTypeNo = C.ContractMostTypeNo "
                                                    "WHERE T.NoPath LIKE :Pattern AND C.ContractClsNo <> :No AND C.%1 = :Value")
                                         .arg(QLatin1String(column)),
                                     {{QStringLiteral("Pattern"), Variant(pattern)},
                                      {QStringLiteral("No"), Variant(masterText("ContractClsNo"))},
                                      {QStringLiteral("Value"), Variant(masterText(column))}})
                         ->IsEmpty())
                    throw EDatabaseError(TContractCodeRule::LabelOf(cls.FieldByName(QString::fromLatin1(column))) + QStringLiteral("字段值不允许重复！"));
    }
    // The base comes last, so it works on the trimmed values and is not reached when a check
    // raised.
    TDescribedRule::BeforeSave();
}

// With a category path of "1/7/" and the class key "15" the stored path becomes "1/7/15/".
void TTBC044Rule::writePath()
{
    // Queued behind the save's writes: the path follows the category as saved.
    bills::execute(*Connection(),
                   QStringLiteral("UPDATE TBC044 SET NoPath = (SELECT T.NoPath FROM TBF004 T WHERE T.ContractMostTypeNo = TBC044.ContractMostTypeNo) "
                                  "+ ContractClsNo + '/' WHERE ContractClsNo = :No"),
                   {{QStringLiteral("No"), Variant(masterText("ContractClsNo"))}});
}

void TTBC044Rule::AfterAppendPost()
{
    // The base goes first because the UPDATE finds the class by its key and needs the posted row.
    TDescribedRule::AfterAppendPost();
    writePath();
}

void TTBC044Rule::AfterEditPost()
{
    TDescribedRule::AfterEditPost();
    writePath();
}

void TTBC044Rule::BeforeDeleteBill()
{
    TDescribedRule::BeforeDeleteBill();
    if (IsClassUsed(*Connection(), masterText("ContractClsNo"))) throw EDatabaseError(GetPhrase(7630));
}

} // namespace orvia::modules::contracts

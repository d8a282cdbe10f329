/*
 * Prepares an opening asset bill for saving and keeps its asset numbers in step through the server
 * procedure AssetNumbers. The base class runs the hooks: BeforeSave checks the fields and stamps
 * the rows, then the append, edit and delete hooks call number() with mode 1, 2 or 3. An edit also
 * needs the codes stored before the post, so BeforeEditPost fills m_storedCodes and AfterEditPost
 * compares the rows with it.
 */
#include "modules/assets/opening/TTCD001Rule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/forms/TCheckFields.h"
#include "platform/db/Field.h"

#include <QStringList>

namespace orvia::modules::assets {

namespace {

// A field that is absent and one that is null both read as empty, and trimming keeps padding from
// counting as a difference.
QString text(const TDataSet& rows, const QString& field)
{
    const TField* f = rows.FindField(field);
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

} // namespace

const QString& TTCD001Rule::Kind()
{
    static const QString kind = QStringLiteral("TCD001");
    return kind;
}

TTCD001Rule::TTCD001Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                         TADODataSet* list)
    : TDescribedRule(connection, descriptor, master, detail, list)
{
    SetBlKindNo(Kind());
    SetSaveHandle(SaveModes::Append, 201);
    SetSaveHandle(SaveModes::Modify, 203);
    SetSaveHandle(SaveModes::Delete, 204);
}

TADODataSet& TTCD001Rule::Master() const { return *GetDatasetInfo(DatasetKind::Master)->DataSet; }

TADODataSet& TTCD001Rule::Rows() const { return *GetDatasetInfo(DatasetKind::Detail)->DataSet; }

void TTCD001Rule::BeforeSave()
{
    if (SaveMode != SaveModes::Delete) {
        TADODataSet& master = Master();
        if (master.State() == dsBrowse && !master.IsEmpty()) master.Edit();
        TCheckFields check(&master, QString(), &Rows(), Connection());
        check.RequiredMasterFields = QStringLiteral("ComNo,DeptNo,OperationEmpNo,RegDt");
        check.RequiredDetailFields =
            QStringLiteral("BankrollNo,Num,PrimalValue,KeptMonth,StartAddupDepreci,UsedMonth,UsedYear,RemainderRate,DepreciMeansNo");
        check.QuantityField.clear();
        check.TaxRateField.clear();
        check.WriteMode = SaveMode;
        check.Check();
        // The numbering finds the rows by their bill's kind.
        TADODataSet& rows = Rows();
        for (rows.First(); !rows.Eof(); rows.Next()) {
            // Rows that already carry the kind are passed over, so they are not put into edit and
            // posted for nothing.
            if (text(rows, QStringLiteral("BlKindNo")) == Kind()) continue;
            rows.Edit();
            rows.FieldByName(QStringLiteral("BlKindNo")).SetValue(Variant(Kind()));
            rows.Post();
        }
    }
    TDescribedRule::BeforeSave();
}

// seriesChanged is a comma-separated list of RowMark values; it stays empty for modes 1 and 3.
void TTCD001Rule::number(int mode, const QString& seriesChanged)
{
    bills::callProcedure(*Connection(), QStringLiteral("AssetNumbers;1"),
                         {{QStringLiteral("@BlKindNo"), Kind()},
                          {QStringLiteral("@BlNo"), text(Master(), QStringLiteral("BlNo"))},
                          {QStringLiteral("@DetailTable"), QStringLiteral("TCD002")},
                          {QStringLiteral("@Mode"), mode},
                          {QStringLiteral("@SeriesChanged"), seriesChanged},
                          {QStringLiteral("@HandlerNo"), text(Master(), QStringLiteral("RecManNo"))}});
}

// The codes of the rows as stored: a row whose code changes is numbered afresh.
void TTCD001Rule::BeforeEditPost()
{
    TDescribedRule::BeforeEditPost();
    // Codes left from an earlier save would otherwise be compared with this bill's rows.
    m_storedCodes.clear();
    // Read from the table because the detail data set already holds the user's edits.
    auto stored = bills::openRows(*Connection(), QStringLiteral("SELECT RowMark, BankrollNo FROM TCD002 WHERE BlNo = :No"),
                                  {{QStringLiteral("No"), text(Master(), QStringLiteral("BlNo"))}});
    for (stored->First(); !stored->Eof(); stored->Next())
        m_storedCodes.insert(stored->FieldByName(QStringLiteral("RowMark")).AsInteger(), text(*stored, QStringLiteral("BankrollNo")));
}

void TTCD001Rule::AfterAppendPost()
{
    TDescribedRule::AfterAppendPost();
    number(1);
}

void TTCD001Rule::AfterEditPost()
{
    TDescribedRule::AfterEditPost();
    QStringList changed;
    TADODataSet& rows = Rows();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const int mark = rows.FieldByName(QStringLiteral("RowMark")).AsInteger();
        const auto stored = m_storedCodes.constFind(mark);
        // A row with no stored mark is new and is not listed. Case is ignored: "a01" against "A01"
        // is no change, while rows 3 and 7 going from A01 to B02 give "3,7".
        if (stored != m_storedCodes.constEnd() && stored->compare(text(rows, QStringLiteral("BankrollNo")), Qt::CaseInsensitive) != 0)
            changed << QString::number(mark);
    }
    // Called even when no code changed, since a changed quantity also alters the numbers.
    number(2, changed.join(u','));
}

void TTCD001Rule::BeforeDeleteBill()
{
    // Here the numbers go first and the base step follows, the reverse of append and edit.
    number(3);
    TDescribedRule::BeforeDeleteBill();
}

} // namespace orvia::modules::assets

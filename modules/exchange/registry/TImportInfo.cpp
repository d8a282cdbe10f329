/*
 * Builds two in-memory tables: the kinds of records that can be imported and, for each kind, the
 * columns to fill. The constructor defines the columns once; each GetTables call then refills the
 * same two member datasets and hands out pointers to them. Kinds come from literal AddKind calls,
 * while field rows come from the text of ImportFieldRows, split on newlines and bars and matched
 * to FieldColumns by position. m_rowNo counts through one refill, and the index on RowNo keeps the
 * rows in the order of that text.
 */
#include "modules/exchange/registry/TImportInfo.h"

#include "framework/data/datamodules/TvqDM.h"
#include "modules/exchange/registry/ImportFieldRows.h"
#include "platform/db/Field.h"

namespace orvia::modules::exchange {

namespace {

// The order is that of the values in a text row: value 0 goes to BlKindNo, value 9 to
// DependFieldNm. Moving a name shifts the data of the rows.
const char* const FieldColumns[] = {"BlKindNo",    "FieldNm",     "FieldTypeNo", "ViewFieldNm",  "RelaTableNm",
                                    "RelaFieldNm", "RelaValueNm", "DefaultType", "DefaultValue", "DependFieldNm"};
// Runs parallel to FieldColumns: BlKindNo gets 20, FieldNm 50. A name added there needs a width
// here at the same place.
const int FieldSizes[] = {20, 50, 30, 30, 20, 20, 20, 20, 50, 50};

// Keeps a caller's filter across a refill, which must see every row.
class FilterKept {
public:
    explicit FilterKept(TDataSet& dataSet) : m_dataSet(dataSet), m_text(dataSet.Filter()), m_on(dataSet.Filtered())
    {
        // Only the switch goes off here; the saved text and switch go back together in the
        // destructor.
        m_dataSet.SetFiltered(false);
    }
    ~FilterKept()
    {
        m_dataSet.SetFilter(m_text);
        m_dataSet.SetFiltered(m_on);
    }

private:
    TDataSet& m_dataSet;
    QString m_text;
    bool m_on;
};

} // namespace

TImportInfo::TImportInfo() { CreateTables(); }

void TImportInfo::CreateTables()
{
    for (const char* column : {"BlKindNo", "ViewName", "RuleName", "MasterSQL", "DetailSQL", "MasterTable", "DetailTable"}) {
        const QString name = QString::fromLatin1(column);
        // The tests run in order: MasterSQL gets 1000 for its ending, BlKindNo and MasterTable get
        // 20, and ViewName and RuleName fall through to 30.
        const int size = name.endsWith(QLatin1String("SQL")) ? 1000 : name == u"BlKindNo" || name.endsWith(QLatin1String("Table")) ? 20 : 30;
        m_kinds.FieldDefs().Add(name, ftString, size);
    }
    m_kinds.CreateDataSet();
    // Kept out of FieldColumns because AddField numbers it; it is not among the values of a text
    // row.
    m_fields.FieldDefs().Add(QStringLiteral("RowNo"), ftInteger);
    for (size_t i = 0; i < std::size(FieldColumns); ++i)
        m_fields.FieldDefs().Add(QString::fromLatin1(FieldColumns[i]), ftString, FieldSizes[i]);
    m_fields.CreateDataSet();
    m_fields.AddIndex(QStringLiteral("RowNo"), QStringLiteral("RowNo"));
    m_fields.SetIndexName(QStringLiteral("RowNo"));
}

void TImportInfo::GetTables(TClientDataSet*& kinds, TClientDataSet*& fields)
{
    m_rowNo = 0;
    {
        // The inner block ends before First, so the callers' filters are back on by then and the
        // cursors land on rows those filters let through.
        FilterKept keepKinds(m_kinds), keepFields(m_fields);
        m_kinds.EmptyDataSet();
        m_fields.EmptyDataSet();
        FillKinds();
        FillFields();
    }
    m_kinds.First();
    m_fields.First();
    // The tables stay owned by this object, so the pointers are good only as long as it lives.
    kinds = &m_kinds;
    fields = &m_fields;
}

void TImportInfo::AddKind(const QString& kind, const QString& view, const QString& rule, const QString& masterTable,
                          const QString& detailTable, const QString& masterSql, const QString& detailSql)
{
    m_kinds.Append();
    m_kinds.FieldByName(QStringLiteral("BlKindNo")).SetAsString(kind);
    m_kinds.FieldByName(QStringLiteral("ViewName")).SetAsString(view);
    m_kinds.FieldByName(QStringLiteral("RuleName")).SetAsString(rule);
    m_kinds.FieldByName(QStringLiteral("MasterTable")).SetAsString(masterTable);
    m_kinds.FieldByName(QStringLiteral("DetailTable")).SetAsString(detailTable);
    m_kinds.FieldByName(QStringLiteral("MasterSQL")).SetAsString(masterSql);
    m_kinds.FieldByName(QStringLiteral("DetailSQL")).SetAsString(detailSql);
    m_kinds.Post();
}

// A kind code is not always a table: TCB001_1 and TCB001_2 share a view and a select and differ in
// their rule, and TBC003_2 selects from TBC003.
void TImportInfo::FillKinds()
{
    const QString none;
    AddKind("TAF022", "VAF022_Import", "TTAF022Rule", "TAF022", none, "Select * from TAF022", none);
    AddKind("TAF066", "VAF066_Import", "TTAF066Rule", "TAF066", none, "Select * from TAF066", none);
    AddKind("TAF074", "VAF074_Import", "TTAF074Rule", "TAF074", none, "Select * from TAF074", none);
    AddKind("TAF071", "VAF071_Import", "TTAF071Rule", "TAF071", none, "Select * from TAF071", none);
    AddKind("TDF005", "VDF005_6Import", "TTDF005_3Rule", "TDF005", none, "Select * from TDF005", none);
    AddKind("TCB016", "VCB016_Import", "TCB016Rule", "TCB016", none, "Select * from TCB016", none);
    AddKind("TAF068", "VAF068_Import", "TAF068Rule", "TAF068", none, "Select * from TAF068", none);
    AddKind("TAF062", "VAF062_Import", "TAF062Rule", "TAF062", none, "Select * from TAF062", none);
    AddKind("TBC003", "VBC003_Import", "TTBC003InputRule", "TBC003", "TBC004", "select * from TBC003",
            "select TBC004.*,TBC004.Num as BlnNum from TBC004");
    AddKind("TBC003_2", "VBC003_2Import", "TTBC003_2InputRule", "TBC003_2", "TBC004_2", "select * from TBC003",
            "SELECT *, AddupOutInNum as AddupOutInNum2 FROM TBC004");
    AddKind("TBC001", "VBC001_Import", "TTBC001InputRule", "TBC001", "TBC002", "select * from TBC001",
            "SELECT * FROM (SELECT TBC002.*,ISNULL(SUMEligibleNum,0.0) AS SUMEligibleNum, ISNULL(SUMUnEligibleNum,0.0) AS "
            "SUMUnEligibleNum,ISNULL(SUMRejectNum,0.0) AS SUMRejectNum FROM TBC002 LEFT OUTER JOIN (SELECT * FROM VBC014_01 WHERE "
            "RKShiftToBlKindNo = 'TBC001') AS VBC014TEMP ON (TBC002.BlNo = VBC014TEMP.RKShiftToBN AND TBC002.RowMark = "
            "VBC014TEMP.RKShiftToRowMark) WHERE BlKindNo = 'TBC001') AS TCB002_1 ");
    AddKind("TBC001_2", "VBC001_2Import", "TTBC001_2InputRule", "TBC001_2", "TBC002_2", "select * from TBC001",
            "select * , AddupOutInNum as AddupOutInNum2 from TBC002");
    AddKind("TCB001_2", "VCB001_Import", "TTCB001_BankRule", "TCB001", none, "select * from TCB001", none);
    AddKind("TCB001_1", "VCB001_Import", "TTCB001_CashRule", "TCB001", none, "select * from TCB001", none);
    AddKind("TCB002_2", "VCB002_Import", "TTCB002Rule_1", "TCB002", none, "select * from TCB002", none);
    AddKind("TCB002_1", "VCB002_Import", "TTCB002Rule", "TCB002", none, "select * from TCB002", none);
}

void TImportInfo::AddField(const QStringList& values)
{
    m_fields.Append();
    m_fields.FieldByName(QStringLiteral("RowNo")).SetAsInteger(++m_rowNo);
    // Bounded on both sides: a short row leaves its last columns unset, and values past the tenth
    // are dropped.
    for (qsizetype i = 0; i < values.size() && i < qsizetype(std::size(FieldColumns)); ++i)
        m_fields.FieldByName(QString::fromLatin1(FieldColumns[i])).SetAsString(values[i]);
    m_fields.Post();
}

void TImportInfo::FillFields()
{
    const TvqDM* dm = TvqDM::Instance();
    // Without a data module the placeholder is replaced by nothing. It is read at each refill, so
    // a new login shows after the next GetTables.
    const QString handler = dm ? dm->LoginInfo.HandlerNo : QString();
    for (const QString& line : QString::fromUtf8(ImportFieldRows()).split(u'\n', Qt::SkipEmptyParts)) {
        // Empty parts are kept here, unlike blank lines above: "a||b" gives three values, so those
        // after a gap still reach their own columns.
        QStringList values = line.split(u'|');
        for (QString& v : values) v.replace(QStringLiteral("{HandlerNo}"), handler);
        AddField(values);
    }
}

} // namespace orvia::modules::exchange
